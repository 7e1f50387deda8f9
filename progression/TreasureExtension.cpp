/*
 * Rolls treasure chests into reward lists and, for the opening calls that take a player, applies
 * the result. Paid PVE and PVP chests share one path: pick the chest from the map and the open
 * counter, take the price, roll, apply, raise the counter. A chest entry can itself be a chest, so
 * rolling recurses through FillReward, grant_entry and TryOpenTreasureChest with a depth count
 * that stops endless nesting. CalculateTreasureChestContent walks the same tables without drawing,
 * and reward_card deals cards from a pool the caller owns.
 */
#include "progression/TreasureExtension.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/CurrencyExtension.h"
#include "progression/PlayerRecords.h"
#include "progression/SaturatingMath.h"
#include "progression/ServerEnvironment.h"

namespace DIDadezazev::Progression {

namespace {

using platform::text::Format;

// Scale of V3 in chests that roll each entry separately: a V3 of 2500 is hit by draws 0 to 2499,
// one time in four.
constexpr std::int32_t chance_bound = 10000;

// Any RandomType other than Weight makes FillReward roll every entry on its own.
bool is_weight_chest(const TarvaneTreasureChestConfig& chest) {
    return chest.RandomType ==
           static_cast<std::int32_t>(Common::TreasureChestRandomType::TreasureChestRandomType_Weight);
}

std::string rare_type_name(Common::RareType rare_type) {
    switch (rare_type) {
        case Common::RareType::RareType_Ordinarily:
            return "Ordinarily";
        case Common::RareType::RareType_Rare:
            return "Rare";
        case Common::RareType::RareType_Epic:
            return "Epic";
        case Common::RareType::RareType_Legend:
            return "Legend";
        default:
            return std::to_string(static_cast<std::int32_t>(rare_type));
    }
}

std::shared_ptr<Common::RewardData> make_reward(std::int32_t id, std::int32_t count) {
    auto reward = std::make_shared<Common::RewardData>();
    reward->Id = id;
    reward->Count = count;
    return reward;
}

}  // namespace

// Steps from start_id through consecutive ids, one per earlier opening. With start 100 and
// open_times 2 the answer is 102, or 101 if 102 has no row. An open_times of 0 or less gives the
// start chest itself, and null comes back only when the start id has no row.
std::shared_ptr<const TarvaneTreasureChestConfig> TreasureExtension::GetSequenceTreasureChest(
    const Battle::IConfigSource& config_manager, std::int32_t start_id, std::int32_t open_times) {
    auto chest = config_manager.Config<TarvaneTreasureChestConfig>(start_id);
    if (!chest) {
        Logger::Error(
            Format("GetSequenceTreasureChest: not found TarvaneTreasureChestConfig: {0}", start_id));
        return nullptr;
    }
    // The sequence ends at the first missing id; past its end the last chest repeats.
    for (std::int32_t position = 0;
         position < open_times && chest->ID < std::numeric_limits<std::int32_t>::max(); ++position) {
        // The loop condition has excluded the largest int32 id, so this addition cannot overflow.
        auto next = config_manager.Config<TarvaneTreasureChestConfig>(chest->ID + 1);
        if (!next) break;
        chest = std::move(next);
    }
    return chest;
}

// Answers which chest the next paid opening would use. It takes the same two steps as
// open_paid_chest, so what is shown and what is opened agree while the map and the counter stay
// the same.
std::shared_ptr<const TarvaneTreasureChestConfig> TreasureExtension::GetCurrentPVETreasureChest(
    const Common::PlayerData& player, const Battle::IConfigSource& config_manager) {
    const auto paid = paid_chest_of(player, true, config_manager);
    return paid ? GetSequenceTreasureChest(config_manager, paid->start_id, paid->open_times) : nullptr;
}

std::shared_ptr<const TarvaneTreasureChestConfig> TreasureExtension::GetCurrentPVPTreasureChest(
    const Common::PlayerData& player, const Battle::IConfigSource& config_manager) {
    const auto paid = paid_chest_of(player, false, config_manager);
    return paid ? GetSequenceTreasureChest(config_manager, paid->start_id, paid->open_times) : nullptr;
}

// Gathers what differs between the two paid chests: the currency, the first chest id of the
// current map and the number of openings so far. The player is only read, so a missing sub-record
// counts as map 0 or as 0 openings and is not created.
std::optional<TreasureExtension::PaidChest> TreasureExtension::paid_chest_of(
    const Common::PlayerData& player, bool pve, const Battle::IConfigSource& config_manager) {
    const std::int32_t map_id = player.BattleData ? player.BattleData->CurrentMapId : 0;
    const auto map = config_manager.Config<TarvaneBattleMapConfig>(map_id);
    if (!map) {
        Logger::Error(Format("TreasureExtension: not found TarvaneBattleMapConfig: {0}", map_id));
        return std::nullopt;
    }
    if (pve) {
        const Common::PVEData* pve_data = PlayerRecords::FindPveData(player);
        return PaidChest{Common::CurrencyID::CurrencyID_PVEStone, map->PVETreasureChestID,
                         pve_data ? pve_data->PveTreasureChestOpenTimes : 0};
    }
    return PaidChest{Common::CurrencyID::CurrencyID_Diamond, map->PVPTreasureChestID,
                     player.BattleData ? player.BattleData->PvpTreasureChestOpenTimes : 0};
}

bool TreasureExtension::OpenPVETreasureChest(Common::PlayerData& player, std::int32_t reward_multiple,
                                             Battle::IRandom& random,
                                             const Battle::IConfigSource& config_manager,
                                             std::optional<RewardList>& reward_list,
                                             std::optional<RewardList>& cost_list) {
    return open_paid_chest(player, true, reward_multiple, random, config_manager, reward_list, cost_list);
}

bool TreasureExtension::OpenPVPTreasureChest(Common::PlayerData& player, std::int32_t reward_multiple,
                                             Battle::IRandom& random,
                                             const Battle::IConfigSource& config_manager,
                                             std::optional<RewardList>& reward_list,
                                             std::optional<RewardList>& cost_list) {
    return open_paid_chest(player, false, reward_multiple, random, config_manager, reward_list, cost_list);
}

// The chest is chosen before the price is taken; the counter rises after the rewards are applied.
bool TreasureExtension::open_paid_chest(Common::PlayerData& player, bool pve, std::int32_t reward_multiple,
                                        Battle::IRandom& random, const Battle::IConfigSource& config_manager,
                                        std::optional<RewardList>& reward_list,
                                        std::optional<RewardList>& cost_list) {
    // Both outputs are emptied first and filled only at the end, so each false answer leaves them
    // without a value.
    reward_list.reset();
    cost_list.reset();
    const auto paid = paid_chest_of(player, pve, config_manager);
    if (!paid) return false;
    const auto chest = GetSequenceTreasureChest(config_manager, paid->start_id, paid->open_times);
    if (!chest) return false;
    const auto currency = static_cast<std::int32_t>(paid->currency);
    // The last step that can refuse. A short balance is left as it was, and the price must be 1 or
    // more because CostCurrency throws on anything lower.
    if (!CurrencyExtension::CostCurrency(player, currency, chest->ExtraPrice)) return false;

    RewardList rewards;
    // Starts at depth 0. A roll that grants nothing still costs the price, raises the counter and
    // answers true with an empty reward list.
    FillReward(*chest, reward_multiple, random, config_manager, rewards, 0);
    CommonExtension::ApplyReward(player, rewards, config_manager);
    if (pve) {
        // The counter was read as 0 if the sub-record was absent; it is created here so that the
        // first opening is stored as 1.
        Common::PVEData& pve_data = PlayerRecords::EnsurePveData(player);
        pve_data.PveTreasureChestOpenTimes = SaturatingMath::Add(pve_data.PveTreasureChestOpenTimes, 1);
    } else {
        Common::BattleData& battle_data = PlayerRecords::EnsureBattleData(player);
        battle_data.PvpTreasureChestOpenTimes = SaturatingMath::Add(battle_data.PvpTreasureChestOpenTimes, 1);
    }
    RewardList cost;
    // The cost is reported in the same form as a reward: Id is the currency and Count the positive
    // amount taken.
    cost.Add(make_reward(currency, chest->ExtraPrice));
    reward_list = std::move(rewards);
    cost_list = std::move(cost);
    return true;
}

// Opens a chest with no price and no counter. The caller's reward_list is replaced by the roll,
// and the player is touched only when the roll gave something.
void TreasureExtension::OpenTreasureChest(Common::PlayerData& player, std::int32_t treasure_chest_id,
                                          std::int32_t reward_multiple, Battle::IRandom& random,
                                          const Battle::IConfigSource& config_manager,
                                          RewardList& reward_list) {
    if (TryOpenTreasureChest(random, treasure_chest_id, reward_multiple, config_manager, reward_list, 0))
        CommonExtension::ApplyReward(player, reward_list, config_manager);
}

bool TreasureExtension::TryOpenTreasureChest(Battle::IRandom& random, std::int32_t treasure_chest_id,
                                             std::int32_t reward_multiple,
                                             const Battle::IConfigSource& config_manager,
                                             RewardList& reward_list, std::int32_t loop_times) {
    // Emptied so that the return value speaks for this roll alone. False covers both an unknown
    // chest and a roll without rewards; only the unknown chest logs a warning here.
    reward_list.clear();
    const auto chest = config_manager.Config<TarvaneTreasureChestConfig>(treasure_chest_id);
    if (chest)
        FillReward(*chest, reward_multiple, random, config_manager, reward_list, loop_times);
    else
        Logger::Warning(
            Format("OpenTreasureChest Error, Not Found TarvaneTreasureChestConfig: {0}", treasure_chest_id));
    return !reward_list.empty();
}

// Appends to reward_list without clearing it. A weight chest grants at most one of its entries,
// while other chests may grant none, several or all of them.
void TreasureExtension::FillReward(const TarvaneTreasureChestConfig& treasure_chest_config,
                                   std::int32_t reward_multiple, Battle::IRandom& random,
                                   const Battle::IConfigSource& config_manager, RewardList& reward_list,
                                   std::int32_t loop_times) {
    // Each nested chest arrives with loop_times one higher, so a chest that contains itself ends
    // here. The level cut off adds nothing, but rewards already collected further up are kept.
    if (loop_times > MaxLoopTimes) {
        log_loop_error(treasure_chest_config.ID);
        return;
    }
    if (is_weight_chest(treasure_chest_config)) {
        // Summed in 64 bits because several large int32 weights could pass the int32 range.
        std::int64_t total = 0;
        for (const IntV4& entry : treasure_chest_config.RewardList)
            total += entry.V3;
        // Weights summing to 0 (or less) draw with bound 0 and grant nothing.
        const auto bound = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::int32_t>::max()));
        std::int64_t draw = random.Next(bound);
        // Finds the entry whose slice of the total holds the draw. With weights 50, 30 and 20, a
        // draw of 60 fails 60 < 50, becomes 10, and passes 10 < 30, so the second entry is
        // granted. An entry of weight 0 has no slice and is not picked.
        for (const IntV4& entry : treasure_chest_config.RewardList) {
            if (draw < entry.V3) {
                grant_entry(entry, reward_multiple, random, config_manager, reward_list, loop_times);
                return;
            }
            draw -= entry.V3;
        }
        return;
    }
    // Nested chests draw from the same generator between two entries, so changing the order of the
    // entries changes what a given seed yields.
    for (const IntV4& entry : treasure_chest_config.RewardList) {
        if (random.Next(chance_bound) < entry.V3)
            grant_entry(entry, reward_multiple, random, config_manager, reward_list, loop_times);
    }
}

// V4 decides what V1 means: 0 makes it a resource id, anything else the id of another chest. V2 is
// the amount for a multiple of 1.
void TreasureExtension::grant_entry(const IntV4& entry, std::int32_t reward_multiple, Battle::IRandom& random,
                                    const Battle::IConfigSource& config_manager, RewardList& reward_list,
                                    std::int32_t loop_times) {
    // For a nested chest this product becomes its multiple, not a number of rolls. An entry with
    // V2 of 3 under multiple 2 rolls the inner chest once with multiple 6, and an inner entry with
    // V2 of 5 then gives 30.
    const std::int32_t count = SaturatingMath::Multiply(entry.V2, reward_multiple);
    if (entry.V4 == 0) {
        reward_list.Add(make_reward(entry.V1, count));
        return;
    }
    // A separate list is needed because TryOpenTreasureChest clears the one it is given, which
    // would wipe the rewards collected so far.
    RewardList nested;
    if (TryOpenTreasureChest(random, entry.V1, count, config_manager, nested, loop_times + 1))
        reward_list.AddRange(nested);
}

std::vector<IntV3> TreasureExtension::CalculateTreasureChestContent(
    std::int32_t treasure_chest_id, const Battle::IConfigSource& config_manager) {
    return CalculateTreasureChestContent(treasure_chest_id, 1, config_manager);
}

// Lists what a chest can hold rather than what one opening gives. An unknown id gives an empty
// list and logs nothing here.
std::vector<IntV3> TreasureExtension::CalculateTreasureChestContent(
    std::int32_t treasure_chest_id, std::int32_t reward_multiple,
    const Battle::IConfigSource& config_manager) {
    std::vector<IntV3> content;
    const auto chest = config_manager.Config<TarvaneTreasureChestConfig>(treasure_chest_id);
    if (chest) fill_content(*chest, reward_multiple, 0, config_manager, content);
    return content;
}

// Follows nested chests depth first and multiplies amounts as grant_entry does, but ignores the
// weights and chances in V3. A resource reachable by two routes appears twice, since rows are not
// merged.
void TreasureExtension::fill_content(const TarvaneTreasureChestConfig& treasure_chest_config,
                                     std::int32_t multiple, std::int32_t depth,
                                     const Battle::IConfigSource& config_manager,
                                     std::vector<IntV3>& content) {
    // The same depth limit as in FillReward, needed more here because every nested chest is
    // followed, not just those a draw selects.
    if (depth > MaxLoopTimes) {
        log_loop_error(treasure_chest_config.ID);
        return;
    }
    for (const IntV4& entry : treasure_chest_config.RewardList) {
        const std::int32_t count = SaturatingMath::Multiply(entry.V2, multiple);
        if (entry.V4 == 0) {
            // V1 holds the resource id, V2 stays 0 and V3 carries the amount granted when the
            // entry is hit.
            IntV3 item;
            item.V1 = entry.V1;
            item.V2 = 0;
            item.V3 = count;
            content.push_back(item);
            continue;
        }
        const auto nested = config_manager.Config<TarvaneTreasureChestConfig>(entry.V1);
        if (nested) fill_content(*nested, count, depth + 1, config_manager, content);
    }
}

void TreasureExtension::log_loop_error(std::int32_t treasure_chest_id) {
    Logger::Error("LoopTimes >= 10, 可能出现宝箱奖励死循环, 宝箱ID: " + std::to_string(treasure_chest_id));
}

// Splits card_count copies among randomly chosen kinds of one rarity, and the counts add up to
// exactly card_count. Dealt cards are removed from the caller's pool, so a later call with the
// same pool cannot deal them again.
void TreasureExtension::reward_card(const Common::PlayerData& /*player*/, Common::RareType rare_type,
                                    std::int32_t card_count, std::int32_t card_type_count,
                                    CardPool& unlock_card_pool, RewardList& reward_list,
                                    platform::random::Random* random) {
    if (card_count <= 0 || card_type_count <= 0) return;
    const auto found = unlock_card_pool.find(rare_type);
    if (found == unlock_card_pool.end() || found->second.empty()) {
        Logger::Warning(
            Format("OpenCardPackage Error, Not Found Unlock Card, RareType: {0}", rare_type_name(rare_type)));
        return;
    }
    auto& pool = found->second;
    // Holds the fallback generator for the whole function, because source refers to it. It is
    // filled only when the caller passes none, so NewSeed is not consumed otherwise.
    std::optional<platform::random::Random> clock_random;
    if (!random) clock_random = ServerEnvironment::NewRandom();
    platform::random::Random& source = random ? *random : *clock_random;
    // Never more kinds than copies: every dealt card keeps at least one copy.
    const auto kinds = static_cast<std::int32_t>(
        std::min<std::int64_t>({card_type_count, static_cast<std::int64_t>(pool.size()), card_count}));
    std::int32_t remaining = card_count;
    for (std::int32_t dealt = 0; dealt < kinds; ++dealt) {
        const std::int32_t position = source.Next(0, static_cast<std::int32_t>(pool.size()));
        const std::int32_t kinds_after = kinds - dealt - 1;
        // Leaves one copy for each kind still to come, and the last kind takes the rest. With 10
        // copies and 3 kinds the first draw is Next(1, 9), so at most 8 go out and 2 remain.
        const std::int32_t count = kinds_after == 0 ? remaining : source.Next(1, remaining - kinds_after + 1);
        reward_list.Add(make_reward(pool[static_cast<std::size_t>(position)]->ID, count));
        remaining -= count;
        // Removal keeps the kinds distinct. It follows the read of the ID above because the
        // position then refers to another card or the end.
        pool.erase(pool.begin() + position);
    }
}

namespace {

// Lets battle code open chests through the Battle interface. It has no player to work on, so
// rewards are rolled and handed back without being applied.
class DropOpener final : public Battle::BattleTreasureChestOpener {
public:
    bool TryOpen(Battle::IRandom& random, const Battle::IConfigSource& config_manager,
                 std::int32_t treasure_chest_id, std::int32_t reward_multiple,
                 RewardList& reward_list) const override {
        return TreasureExtension::TryOpenTreasureChest(random, treasure_chest_id, reward_multiple,
                                                       config_manager, reward_list, 0);
    }
};

}  // namespace

std::shared_ptr<const Battle::BattleTreasureChestOpener> TreasureExtension::BattleDropOpener() {
    // The opener has no state, so one instance, created on the first call, is shared by all
    // callers.
    static const auto opener = std::make_shared<const DropOpener>();
    return opener;
}

}  // namespace DIDadezazev::Progression
