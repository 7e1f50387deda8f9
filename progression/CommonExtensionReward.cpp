/*
 * Turns configured or written rewards into RewardData entries and books them on the player. Each
 * way in ends in the ApplyReward overload that takes a RewardList, which adds the entries first
 * and then runs the upgrade and dealing steps over the whole player. The random variant first
 * narrows its records to those the player qualifies for and grants one of them.
 */
#include <charconv>
#include <string>

#include "framework/core/Logger.h"
#include "platform/random/Random.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/SaturatingMath.h"
#include "progression/ServerEnvironment.h"

namespace DIDadezazev::Progression {

namespace {

using platform::text::Format;

// A configured reward grants at least one: 0 and -5 both give 1, while 2 and above are kept.
std::int32_t configured_count(std::int32_t count) {
    return count >= 2 ? count : 1;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal int32 with an optional sign and surrounding white space.
bool try_parse_int32(std::string_view text, std::int32_t& value) {
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    // std::from_chars takes a leading minus but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Requiring the parse to reach the end rejects text such as "12a", and a number beyond int32
    // comes back as an error.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

// An id the player has no entry for counts as locked.
bool is_unlocked(const CommonExtension::ResourceDict& resource_dict, std::int32_t id) {
    const auto* found = resource_dict.Find(id);
    return found && (*found)->Unlock;
}

bool unlocks_on_grant(std::int32_t type) {
    return type == static_cast<std::int32_t>(Common::ResourceType::ResourceType_Producer) ||
           type == static_cast<std::int32_t>(Common::ResourceType::ResourceType_Tower);
}

}  // namespace

Common::RewardData& CommonExtension::Parse(Common::RewardData& reward, const IntV2& content) {
    reward.Id = content.V1;
    reward.Count = configured_count(content.V2);
    return reward;
}

Common::RewardData& CommonExtension::Parse(Common::RewardData& reward, const IntV4& content) {
    reward.Id = content.V1;
    reward.Count = configured_count(content.V2);
    return reward;
}

// Reads "id" or "idxcount": "7x3" gives Id 7 and Count 3, "7" sets the Id and leaves Count alone,
// and further parts are ignored. A part that does not parse is logged and its field keeps its
// earlier value. The count is taken as written, without the minimum of 1 that configured rewards
// get.
Common::RewardData& CommonExtension::Parse(Common::RewardData& reward, std::string_view content) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t separator = content.find('x', start);
        // Runs at least once, so parts[0] exists even for empty content.
        parts.push_back(content.substr(
            start, separator == std::string_view::npos ? std::string_view::npos : separator - start));
        if (separator == std::string_view::npos) break;
        start = separator + 1;
    }
    std::int32_t value = 0;
    if (try_parse_int32(parts[0], value))
        reward.Id = value;
    else
        Logger::Error(Format("RewardData.Parse Error: invalid id: {0}", content));
    if (parts.size() < 2) return reward;
    if (try_parse_int32(parts[1], value))
        reward.Count = value;
    else
        Logger::Error(Format("RewardData.Parse Error: invalid count: {0}", content));
    return reward;
}

RewardList& CommonExtension::Parse(RewardList& reward_list, const std::vector<IntV2>& content_list) {
    // The list is replaced, not extended.
    reward_list.clear();
    for (const IntV2& content : content_list) {
        auto reward = std::make_shared<Common::RewardData>();
        Parse(*reward, content);
        reward_list.Add(reward);
    }
    return reward_list;
}

RewardList CommonExtension::ApplyReward(Common::PlayerData& player, const std::vector<IntV2>& reward_list,
                                        const Battle::IConfigSource& config_manager) {
    RewardList parsed;
    Parse(parsed, reward_list);
    ApplyReward(player, parsed, config_manager);
    return parsed;
}

RewardList& CommonExtension::ApplyReward(Common::PlayerData& player, RewardList& reward_list,
                                         const Battle::IConfigSource& config_manager) {
    for (const auto& reward : reward_list)
        apply_reward_entry(player, *reward, config_manager);
    // Both steps follow the grants, as they read the counts and Unlock flags those set: a card
    // unlocked by this reward can be levelled and dealt in the same call.
    CheckAutoUpgrade(player, config_manager);
    CheckAutoPrepare(player, config_manager, Common::OpenLevel::OpenLevel_All);
    return reward_list;
}

void CommonExtension::apply_reward_entry(Common::PlayerData& player, const Common::RewardData& reward,
                                         const Battle::IConfigSource& config_manager) {
    const auto entry = EnsureGetValue(player.ResourceDict, reward.Id);
    entry->Count = SaturatingMath::Add(entry->Count, reward.Count);
    // The copies are added before this test, so duplicates count too. An unlocked card leaves
    // here, which keeps its level from being set back to BaseLevel.
    if (entry->Unlock) return;
    const auto row = config_manager.Config<TarvaneResourceConfig>(reward.Id);
    if (!row || !unlocks_on_grant(row->Type)) return;
    entry->Unlock = true;
    entry->Level = row->BaseLevel;
}

// The pick comes from a fresh generator of the server's seed source (clock-seeded by default).
RewardList CommonExtension::ApplyRandomReward(Common::PlayerData& player,
                                              const std::vector<IntV4>& random_reward_list,
                                              const Battle::IConfigSource& config_manager) {
    std::vector<const IntV4*> candidates;
    for (const IntV4& record : random_reward_list) {
        // A record drops out if the card its third number names is already unlocked, or if the one
        // its fourth number names is not. Zero or less switches either condition off.
        if (record.V3 > 0 && is_unlocked(player.ResourceDict, record.V3)) continue;
        if (record.V4 <= 0 || is_unlocked(player.ResourceDict, record.V4)) candidates.push_back(&record);
    }
    RewardList applied;
    // With no candidate there is nothing to index, so the empty list is returned and the player
    // stays unchanged.
    if (candidates.empty()) return applied;
    platform::random::Random random = ServerEnvironment::NewRandom();
    const IntV4& chosen =
        *candidates[static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(candidates.size())))];
    auto reward = std::make_shared<Common::RewardData>();
    Parse(*reward, chosen);
    applied.Add(reward);
    ApplyReward(player, applied, config_manager);
    return applied;
}

}  // namespace DIDadezazev::Progression
