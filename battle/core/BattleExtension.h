#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/config/IConfigSource.h"
#include "battle/frame/BattleMergeGroup.h"
#include "platform/fix64/Fix64.h"
#include "platform/random/Random.h"
#include "schemas/Battle.msg.h"
#include "schemas/BattleLevel.msg.h"
#include "schemas/Common.msg.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev {
class TarvaneBattleElementConfig;
class TarvaneBattleUnitConfig;
class TarvaneBattleLevelConfig;
class TarvaneBattleMapConfig;
}  // namespace DIDadezazev

namespace DIDadezazev::Battle {

class BattleContext;
class BattleRandom;
class BattleTreasureChestOpener;
class IRandom;

// The battle rules as static operations over the records of one battle. Rules never throw for
// expected failures: they write an event-log line through the context and return false.
class BattleExtension {
public:
    using Fix64 = platform::fix64::Fix64;
    using PlayerPtr = std::shared_ptr<BattlePlayer>;
    using UnitPtr = std::shared_ptr<BattleUnit>;
    using LocationPtr = std::shared_ptr<BattleFixedLocation>;
    using LocationGroupPtr = std::shared_ptr<BattleFixedLocationGroup>;
    using UnitList = std::vector<UnitPtr>;

    // Logic frame: the tick (unless paused), then the frame's operations, then the frame counter.
    // A decided battle does nothing. dt is the frame length in seconds. The frame operations are
    // defined in battle/tick (BattleExtensionFrame.cpp): the frame drives the tick, which uses
    // the rules declared here.
    static void TickDrive(BattleContext& context, Fix64 dt);
    // Renews the unit index and the frame cache, so queries work before the first frame too.
    static void InitCache(BattleContext& context);
    // Files the operation itself (not a copy) under the player's command of the current frame.
    static void AddOperation(Protocol::GameRecord& game_record, const PlayerPtr& player,
                             const std::shared_ptr<Protocol::Operation>& opt);
    // Applies the operations filed for the current frame; at most one card use takes effect per
    // frame for the whole battle.
    static void ApplyCmd(Protocol::GameRecord& game_record, BattleContext& context);

    // The first player of the list with that battle-player id, player id or camp; null if none.
    static PlayerPtr FindPlayer(const Battle& battle, std::int32_t battle_player_id);
    static PlayerPtr FindPlayer(const Battle& battle, const std::string& player_id);
    static PlayerPtr FindPlayer(const Battle& battle, Common::BattleCamp battle_camp);

    // Fixed locations, found by camp, location type and id; false with null outputs when a level
    // of the location tree is missing. "First" and "in order" follow the map's insertion order.
    static bool FindFixedLocationGroup(const std::shared_ptr<BattleMap>& battle_map,
                                       Common::BattleCamp battle_camp,
                                       BattleFixedLocationType fixed_location_type,
                                       LocationGroupPtr& find_group);
    static bool TryGetFixedLocationGroup(const Battle& battle, Common::BattleCamp camp,
                                         BattleFixedLocationType fixed_location_type,
                                         LocationGroupPtr& fixed_location_group);
    // Ids of 0 or less name no location here (a unit that stands nowhere has id 0).
    static bool FindFixedLocation(const std::shared_ptr<BattleMap>& battle_map,
                                  Common::BattleCamp battle_camp, BattleFixedLocationType fixed_location_type,
                                  std::int32_t fixed_location_id, LocationPtr& fixed_location);
    // Finds any id the map holds, 0 and negative ones included.
    static bool TryGetFixedLocation(const Battle& battle, Common::BattleCamp camp,
                                    BattleFixedLocationType fixed_location_type,
                                    std::int32_t fixed_location_id, LocationPtr& fixed_location);
    // Both locations of one group, or false with both outputs null.
    static bool TryGetFixedLocation(const Battle& battle, Common::BattleCamp camp,
                                    BattleFixedLocationType fixed_location_type,
                                    std::int32_t fixed_location_id, std::int32_t fixed_location_id_2,
                                    LocationPtr& fixed_location, LocationPtr& fixed_location_2);
    static bool FindFirstFixedLocation(const std::shared_ptr<BattleMap>& battle_map,
                                       Common::BattleCamp battle_camp,
                                       BattleFixedLocationType fixed_location_type,
                                       LocationPtr& fixed_location);
    // A random empty location: the k-th empty one in map order for one draw k in [0, count). A
    // full or missing group draws nothing, which keeps every peer's draw count equal.
    static bool TryGetEmptyFixedLocation(const Battle& battle, Common::BattleCamp camp,
                                         BattleFixedLocationType fixed_location_type, BattleRandom& random,
                                         LocationPtr& fixed_location);
    // The same with a generator outside the battle's random source (tools and windows).
    static bool TryGetEmptyFixedLocation(const Battle& battle, Common::BattleCamp camp,
                                         BattleFixedLocationType fixed_location_type,
                                         platform::random::Random& random, LocationPtr& fixed_location);
    // True when no location of the group is empty; a missing group counts as full.
    static bool IsFixedLocationMax(const Battle& battle, Common::BattleCamp camp,
                                   BattleFixedLocationType fixed_location_type, const BattleContext& context,
                                   std::int32_t& empty_count);

    // Attached effects. An effect's id keys the effect on the unit and every modifier it adds, so
    // a unit carries at most one effect per element main id.
    static std::shared_ptr<BattleAttachEffect> CreateAttachEffect(
        const TarvaneBattleElementConfig& element_config, const IConfigSource& config_manager);
    // Replaces an effect with the same id (its modifiers removed first) by a copy of this one.
    static void OnAttach(const UnitPtr& battle_unit,
                         const std::shared_ptr<BattleAttachEffect>& attach_effect);
    static void OnDetach(const UnitPtr& battle_unit, std::int32_t affect_id);
    static bool IsValueContain(BattleUnitSpecialAdvanced special_advance, std::int32_t value);
    static bool IsValueContain(BattleLevelModuleValue module_value, std::int32_t value);

    // A cast with empty power, range and target count and timers that have no period yet.
    static std::shared_ptr<BattleUnitCastProperty> CreateCastProperty(
        const std::shared_ptr<BattleUnitProperty>& property);

    // Cards: buys the hand card at card_index and places it.
    static bool UseCard(const PlayerPtr& battle_player, std::int32_t card_index,
                        BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
                        BattleContext& context);
    // Places a card's unit or applies its effect.
    static bool ApplyCard(const PlayerPtr& battle_player, const std::shared_ptr<BattleCard>& battle_card,
                          BattleFixedLocationType fixed_location_type, std::int32_t fixed_location_id,
                          BattleContext& context);
    // Merges the unit of one location into the unit of another location of the same type.
    static bool ApplyMerge(const PlayerPtr& player, BattleFixedLocationType fixed_location_type,
                           std::int32_t fixed_location_id, std::int32_t target_fixed_location_id,
                           BattleContext& context);

    // Energy earned (counted in total_earn_energy too); saturates instead of overflowing.
    static void EarnEnergy(const PlayerPtr& battle_player, std::int32_t energy);
    // Creates units of a camp and type from configuration; the list of what was produced.
    static UnitList ProduceUnit(BattleContext& context, Common::BattleCamp produce_battle_camp,
                                BattleUnitType produce_unit_type, std::int32_t config_id,
                                std::int32_t card_level, std::int32_t merge_level, std::int32_t stage,
                                Fix64 hp_factor, Fix64 attack_factor, const UnitPtr& src_unit,
                                const LocationPtr& fixed_location, bool use_src_unit_init_position,
                                std::int32_t formation_count, std::int32_t formation_index,
                                const std::shared_ptr<BattleUnitDropData>& drop_data);

    // Classify ids: camp + 10 x unit type.
    static BattleClassifyID Combine(Common::BattleCamp battle_camp, BattleUnitType unit_type);
    static BattleClassifyID Combine(BattleUnitType unit_type, Common::BattleCamp battle_camp);
    static void Parse(BattleClassifyID classify_id, Common::BattleCamp& battle_camp,
                      BattleUnitType& unit_type);
    static void Parse(BattleClassifyID classify_id, Common::BattleCamp& battle_camp);
    static void Parse(BattleClassifyID classify_id, BattleUnitType& unit_type);

    // Unit groups and creation. Ids start at 1 in each group and are never given out twice.
    static std::shared_ptr<BattleClassifyGroup> Find(const Battle& battle, BattleClassifyID classify_id);
    static std::shared_ptr<BattleClassifyGroup> RequireBattleClassifyGroup(Battle& battle,
                                                                           BattleClassifyID classify_id);
    static UnitPtr CreateUnit(const std::shared_ptr<BattleClassifyGroup>& classify_group,
                              BattleClassifyID classify_id, std::int32_t unit_id, std::int32_t level,
                              std::int32_t merge_level, std::int32_t stage, BattleContext& context);
    // The units a producer produces once (its Produce affect names what).
    static UnitList Produce(const UnitPtr& producer, BattleContext& context);
    static bool TryTriggerProduce(const LocationPtr& fixed_location, bool enable_produce,
                                  Common::BattleCamp battle_camp, BattleContext& context);
    // A product released by src_unit carrying the cast's power; null when the row is missing.
    static UnitPtr ProduceProduct(BattleContext& context, std::int32_t product_id,
                                  const std::shared_ptr<BattleProperty>& power_property,
                                  const std::shared_ptr<BattleAffect>& src_affect, const UnitPtr& src_unit,
                                  const UnitPtr& target_unit);
    static bool TryFindLinkPath(const std::shared_ptr<BattleMap>& battle_map, BattleClassifyID classify_id,
                                std::int32_t link_path_id, std::shared_ptr<BattleLinkPath>& link_path);
    static void SetStatus(const UnitPtr& battle_unit, BattleUnitStatus battle_unit_status,
                          const std::shared_ptr<BattleUnitCastProperty>& cast_property,
                          BattleContext& context);
    // Inline: the removal pass asks it of every unit every frame.
    static bool IsAlive(const UnitPtr& battle_unit) {
        return battle_unit && battle_unit->Status < BattleUnitStatus_WaitRemoveByArrived;
    }
    static void SetTarget(const std::shared_ptr<BattleMovement>& movement, const UnitPtr& unit);
    static void SetLockTarget(const UnitPtr& unit,
                              const std::shared_ptr<BattleUnitCastProperty>& cast_property,
                              const UnitPtr& target_unit);

    // Card pools, hands and draws.
    static void InitCurrentCard(const PlayerPtr& battle_player, Common::LevelType level_type,
                                BattleContext& context);
    static std::shared_ptr<BattleCard> random_card(const PlayerPtr& battle_player,
                                                   const std::shared_ptr<BattleCardTypePool>& card_type_pool,
                                                   BattleContext& context,
                                                   const std::vector<std::int32_t>* except_reference_id_set);
    static std::shared_ptr<BattleCard> random_card(const std::vector<std::shared_ptr<BattleCard>>& card_list,
                                                   std::int32_t total_weight, BattleContext& context);
    static std::shared_ptr<BattleCurrentCard> GenerateSingleCard(
        const PlayerPtr& battle_player, const std::shared_ptr<BattleCurrentCard>& old_card,
        BattleContext& context);
    static std::int32_t CardCount(const PlayerPtr& battle_player, Common::ResourceType resource_type);
    static bool FindCard(const PlayerPtr& battle_player, std::int32_t resource_config_id,
                         std::shared_ptr<BattleCard>& card);
    static bool FindCard(const PlayerPtr& battle_player, std::int32_t resource_config_id,
                         std::shared_ptr<BattleCard>& card, std::int32_t& card_index);
    static std::int32_t CalculateCardPrice(const PlayerPtr& battle_player,
                                           const std::shared_ptr<BattleCard>& card);
    static void increase_use_count(const PlayerPtr& battle_player, Common::ResourceType resource_type,
                                   const ::DIDadezazev::Battle::BattleLevel& battle_level);
    static std::shared_ptr<BattleCardTypePool> FindCardTypePool(const PlayerPtr& battle_player,
                                                                Common::ResourceType resource_type);

    // Merging, conversion and gobbling.
    static void Upgrade(const UnitPtr& unit, std::int32_t increase_level, BattleContext& context);
    static std::int32_t MaxMergeLevel(Common::BattleCamp battle_camp, BattleUnitType unit_type,
                                      const BattleContext& context);
    static bool TryGetEnableMergeLocation(const PlayerPtr& battle_player,
                                          BattleFixedLocationType fixed_location_type,
                                          const BattleContext& context,
                                          std::vector<BattleMergeGroup>& merge_group_list);
    static std::vector<std::int32_t> CalculateEnableGobbleUnit(const Battle& battle,
                                                               Common::BattleCamp battle_camp,
                                                               const BattleContext& context);
    static bool apply_conversion(const PlayerPtr& battle_player, const LocationPtr& fixed_location,
                                 BattleContext& context);
    static bool apply_gobble(const PlayerPtr& battle_player, BattleFixedLocationType fixed_location_type,
                             std::int32_t fixed_location_id, BattleContext& context);

    // Battle creation (the lobby server's rules; clients only receive copies). A configuration
    // that cannot make a playable battle (no map row, no camp-1 locations, no unlocked start
    // wave, missing players, a wave chain that loops) answers null with an event-log line. Seeds
    // and monster-collection draws come from clock-seeded generators, or from seed_random.
    using PlayerDataList = std::vector<std::shared_ptr<Common::PlayerData>>;
    using EventLog = std::function<void(const std::string&)>;
    // The chest opener goes to the battle's context (see BattleContext).
    static std::shared_ptr<BattleContext> GenerateBattleContext(
        std::shared_ptr<const IConfigSource> config_manager,
        std::shared_ptr<const BattleTreasureChestOpener> treasure_chest_opener,
        const TarvaneBattleMapConfig& map_config, const TarvaneBattleLevelConfig& level_config,
        const PlayerDataList& player_data_list, const EventLog& event_log = {});
    static std::shared_ptr<BattleContext> GenerateBattleContext(
        std::shared_ptr<const IConfigSource> config_manager,
        std::shared_ptr<const BattleTreasureChestOpener> treasure_chest_opener,
        const TarvaneBattleMapConfig& map_config, const TarvaneBattleLevelConfig& level_config,
        const PlayerDataList& player_data_list, IRandom& seed_random, const EventLog& event_log = {});
    // Resolves a product's hit on its targets (at least one): damage against defence with death
    // and kill credit, or healing; attached effects; the attacker's statistics; a chained product
    // toward the first target; then the hit event.
    static void ApplyCollision(const UnitPtr& unit, const std::shared_ptr<BattleAffect>& affect,
                               const UnitList& target_unit_list, BattleContext& context);

    // Starts wave for the player: its first unit is due at once.
    static void InitWave(const PlayerPtr& battle_player, const std::shared_ptr<BattleWave>& wave,
                         const Battle& battle);

    // The player's score at the time limit.
    static Fix64 CalculateScore(const BattlePlayerInfoData& info_data, const BattleContext& context);

private:
    static UnitPtr produce_unit(BattleContext& context, Common::BattleCamp produce_battle_camp,
                                BattleUnitType produce_unit_type, const TarvaneBattleUnitConfig& unit_config,
                                std::int32_t level, std::int32_t merge_level, std::int32_t stage,
                                Fix64 hp_factor, Fix64 attack_factor, const UnitPtr& src_unit,
                                std::int32_t link_path_id, const LocationPtr& fixed_location,
                                std::int32_t fixed_location_deploy_id, bool use_src_unit_init_position,
                                std::int32_t formation_count, std::int32_t formation_index,
                                const std::shared_ptr<BattleUnitDropData>& drop_data);
    static bool apply_location_card(const PlayerPtr& battle_player,
                                    const std::shared_ptr<BattleCard>& battle_card,
                                    BattleFixedLocationType fixed_location_type, BattleContext& context);
    static void fill_effect_value(BattleAttachEffect& attach_effect,
                                  const TarvaneBattleElementConfig& element_config);
    static bool try_get_effect_target(const UnitPtr& battle_unit, const BattleAttachEffectValue& value,
                                      std::shared_ptr<BattleProperty>& target);
};

}  // namespace DIDadezazev::Battle
