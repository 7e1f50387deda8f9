/*
 * Answers which battle pass season and which gift pack apply to a player. The season comes from
 * the record or else from the season table and the server clock, while the gift pack follows from
 * which packs are already claimed.
 */
#include <algorithm>

#include "framework/config/records/TarvaneBattlePassSeasonConfig.h"
#include "progression/CommonExtension.h"
#include "progression/ServerEnvironment.h"

namespace DIDadezazev::Progression {

namespace {

bool is_gift_pack(const TarvaneShopConfig& row) {
    return row.ProductType ==
           static_cast<std::int32_t>(Common::ShopProductType::ShopProductType_ArchmageGiftPack);
}

bool is_claimed(const Common::GiftPackData& gift_pack_data, std::int32_t id) {
    const auto* found = gift_pack_data.GiftPackDict.Find(id);
    return found && *found == Common::RewardStatus::RewardStatus_Claim;
}

}  // namespace

// A stored season sticks; otherwise the season whose dates hold now, else the first row.
// An empty season table answers 0.
std::int32_t CommonExtension::GetCurrentSeasonID(const Common::PlayerData& player,
                                                 const Battle::IConfigSource& config_manager) {
    if (player.BattlePassData && player.BattlePassData->CurrentSeasonId > 0)
        return player.BattlePassData->CurrentSeasonId;
    const auto seasons = config_manager.ConfigList<TarvaneBattlePassSeasonConfig>();
    if (seasons.empty()) return 0;
    const auto now = static_cast<std::uint64_t>(ServerEnvironment::TotalSeconds());
    for (const auto& season : seasons) {
        // Both ends count, so a season from 100 to 200 still holds at 200. Where seasons overlap,
        // the earlier row wins.
        if (season->StartTime <= now && now <= season->EndTime) return season->ID;
    }
    return seasons.front()->ID;
}

// Returns the unclaimed pack with the lowest ID, or the one after it when next is set. With packs
// 3, 5 and 8 and 3 claimed, the answer is 5, or 8 with next. It is nullptr when no such pack is
// left.
std::shared_ptr<const TarvaneShopConfig> CommonExtension::GetCurrentGiftPackConfig(
    Common::PlayerData& player, const Battle::IConfigSource& config_manager, bool next) {
    // Creates the data if needed, since is_claimed takes a reference; a pack without an entry
    // there counts as unclaimed.
    if (!player.GiftPackData) player.GiftPackData = std::make_shared<Common::GiftPackData>();
    std::vector<std::shared_ptr<const TarvaneShopConfig>> packs;
    for (const auto& row : config_manager.ConfigList<TarvaneShopConfig>()) {
        if (is_gift_pack(*row)) packs.push_back(row);
    }
    std::stable_sort(packs.begin(), packs.end(), [](const auto& a, const auto& b) { return a->ID < b->ID; });
    bool skip_current = next;
    for (const auto& pack : packs) {
        if (is_claimed(*player.GiftPackData, pack->ID)) continue;
        if (!skip_current) return pack;
        skip_current = false;
    }
    return nullptr;
}

}  // namespace DIDadezazev::Progression
