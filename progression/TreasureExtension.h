#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "battle/config/IConfigSource.h"
#include "battle/context/BattleTreasureChestOpener.h"
#include "battle/random/IRandom.h"
#include "framework/config/ValueTypes.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "platform/random/Random.h"
#include "progression/CommonExtension.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Progression {

// Treasure chests: which chest a paid opening uses, how a chest is rolled into rewards, and the
// listing of what a chest can hold. Every fill draws only through the given random source, in a
// fixed order, so a given source always yields the same rewards.
class TreasureExtension {
public:
    using CardPool = std::map<Common::RareType, std::vector<std::shared_ptr<const TarvaneResourceConfig>>>;

    // The row at position min(open_times, length - 1) of the chest rows with consecutive ids from
    // start_id; null when start_id has no row.
    static std::shared_ptr<const TarvaneTreasureChestConfig> GetSequenceTreasureChest(
        const Battle::IConfigSource& config_manager, std::int32_t start_id, std::int32_t open_times);
    // The next paid chest of the current map; null when the map or its first chest has no row.
    static std::shared_ptr<const TarvaneTreasureChestConfig> GetCurrentPVETreasureChest(
        const Common::PlayerData& player, const Battle::IConfigSource& config_manager);
    static std::shared_ptr<const TarvaneTreasureChestConfig> GetCurrentPVPTreasureChest(
        const Common::PlayerData& player, const Battle::IConfigSource& config_manager);

    // A paid opening (PVE stones, resp. diamonds): false with both lists none and nothing changed
    // when the chest is missing or the balance is short.
    static bool OpenPVETreasureChest(Common::PlayerData& player, std::int32_t reward_multiple,
                                     Battle::IRandom& random, const Battle::IConfigSource& config_manager,
                                     std::optional<RewardList>& reward_list,
                                     std::optional<RewardList>& cost_list);
    static bool OpenPVPTreasureChest(Common::PlayerData& player, std::int32_t reward_multiple,
                                     Battle::IRandom& random, const Battle::IConfigSource& config_manager,
                                     std::optional<RewardList>& reward_list,
                                     std::optional<RewardList>& cost_list);
    // Rolls a named chest and applies what it yields; no price, no counter.
    static void OpenTreasureChest(Common::PlayerData& player, std::int32_t treasure_chest_id,
                                  std::int32_t reward_multiple, Battle::IRandom& random,
                                  const Battle::IConfigSource& config_manager, RewardList& reward_list);
    // These rules for the chests that killed units drop, to hand to a battle's context.
    static std::shared_ptr<const Battle::BattleTreasureChestOpener> BattleDropOpener();
    // reward_list becomes a new list rolled from the chest; true when it holds anything.
    static bool TryOpenTreasureChest(Battle::IRandom& random, std::int32_t treasure_chest_id,
                                     std::int32_t reward_multiple,
                                     const Battle::IConfigSource& config_manager, RewardList& reward_list,
                                     std::int32_t loop_times);
    // Appends the chest's rolled rewards; nesting stops past ten levels.
    static void FillReward(const TarvaneTreasureChestConfig& treasure_chest_config,
                           std::int32_t reward_multiple, Battle::IRandom& random,
                           const Battle::IConfigSource& config_manager, RewardList& reward_list,
                           std::int32_t loop_times);
    // Everything a chest can hold, without drawing: {resource id, 0, count}.
    static std::vector<IntV3> CalculateTreasureChestContent(std::int32_t treasure_chest_id,
                                                            const Battle::IConfigSource& config_manager);
    // The same for an opening with a reward multiple: every entry counted, so no roll of the chest
    // gives more of any resource.
    static std::vector<IntV3> CalculateTreasureChestContent(std::int32_t treasure_chest_id,
                                                            std::int32_t reward_multiple,
                                                            const Battle::IConfigSource& config_manager);
    // Deals card_count copies over up to card_type_count different cards of one rarity; the
    // chosen cards are removed from the caller's pool. A null random uses a clock-seeded one.
    static void reward_card(const Common::PlayerData& player, Common::RareType rare_type,
                            std::int32_t card_count, std::int32_t card_type_count, CardPool& unlock_card_pool,
                            RewardList& reward_list, platform::random::Random* random);

    static constexpr std::int32_t MaxLoopTimes = 9;

private:
    struct PaidChest {
        Common::CurrencyID currency;
        std::int32_t start_id;
        std::int32_t open_times;
    };

    static bool open_paid_chest(Common::PlayerData& player, bool pve, std::int32_t reward_multiple,
                                Battle::IRandom& random, const Battle::IConfigSource& config_manager,
                                std::optional<RewardList>& reward_list, std::optional<RewardList>& cost_list);
    static std::optional<PaidChest> paid_chest_of(const Common::PlayerData& player, bool pve,
                                                  const Battle::IConfigSource& config_manager);
    static void grant_entry(const IntV4& entry, std::int32_t reward_multiple, Battle::IRandom& random,
                            const Battle::IConfigSource& config_manager, RewardList& reward_list,
                            std::int32_t loop_times);
    static void fill_content(const TarvaneTreasureChestConfig& treasure_chest_config, std::int32_t multiple,
                             std::int32_t depth, const Battle::IConfigSource& config_manager,
                             std::vector<IntV3>& content);
    static void log_loop_error(std::int32_t treasure_chest_id);
};

}  // namespace DIDadezazev::Progression
