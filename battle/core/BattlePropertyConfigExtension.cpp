/*
 * Turns config rows into the numbers of a unit's property record. The card level picks a row of
 * base values, the merge level picks a row of factors added on top, and the stage adds a flat
 * amount to hp and attack. Creating or initialising a property runs init first, for fresh records
 * and fixed values, and then RefreshBaseValue for the values that depend on level; refreshing an
 * existing unit runs only the second step. A missing unit, card or merge row is logged on these
 * paths, and the values it would have set stay as they were.
 */
#include "battle/core/BattlePropertyConfigExtension.h"

#include <cmath>
#include <limits>

#include "battle/config/IConfigSource.h"
#include "battle/core/BattleExtensionAttachEffect.h"
#include "battle/property/BattlePropertyExtension.h"
#include "framework/config/records/TarvaneBattleElementConfig.h"
#include "framework/config/records/TarvaneBattleUnitBattleMergeConfig.h"
#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "framework/config/records/TarvaneBattleUnitUpgradeCardConfig.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev::Battle {

namespace {

using platform::fix64::Fix64;
using Property = BattlePropertyExtension;
using UpgradeRow = TarvaneBattleUnitUpgradeCardConfig;
using MergeRow = TarvaneBattleUnitBattleMergeConfig;

// Callers compute in 64 bits and narrow here, so 2147483647 + 1 gives 2147483647 instead of
// wrapping to a negative number.
std::int32_t saturate_int(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Float to int without undefined behaviour: out-of-range values saturate, NaN gives 0.
std::int64_t whole_of(float value) {
    if (std::isnan(value)) return 0;
    // The limit of 64 bits is about 9.223e18. The bound sits a little below it, so a float that
    // passes both checks fits the cast.
    if (value >= 9.2e18f) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18f) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Makes a new record on each call, so assigning the result replaces a timer together with any
// progress it held.
std::shared_ptr<BattleSchedulerProperty> new_scheduler(float seconds) {
    return Property::Init(std::make_shared<BattleSchedulerProperty>(), seconds);
}

// One cast's columns of the two rows.
struct CastRows {
    // Each plain column is a base value from the card row, and the _factor after it is the merge
    // row's share for the same value.
    std::int32_t power;
    float power_factor;
    std::int32_t range;
    float range_factor;
    float interval;
    float interval_factor;
    float front_swing;
    float front_swing_factor;
    float back_swing;
    float back_swing_factor;
};

// The struct is filled by position, so the order must match CastRows; two swapped columns of the
// same type would still compile. For the attack the power pair goes unread, because refresh_attack
// works out power itself with the stage added.
CastRows attack_rows(const UpgradeRow& up, const MergeRow& mg) {
    return {up.Attack,          mg.Attack,         up.AttackRange,      mg.AttackRange,
            up.AttackInterval,  mg.AttackInterval, up.AttackFrontSwing, mg.AttackFrontSwing,
            up.AttackBackSwing, mg.AttackBackSwing};
}

CastRows skill1_rows(const UpgradeRow& up, const MergeRow& mg) {
    return {up.Skill1,          mg.Skill1,         up.Skill1Range,      mg.Skill1Range,
            up.Skill1Interval,  mg.Skill1Interval, up.Skill1FrontSwing, mg.Skill1FrontSwing,
            up.Skill1BackSwing, mg.Skill1BackSwing};
}

CastRows skill2_rows(const UpgradeRow& up, const MergeRow& mg) {
    return {up.Skill2,          mg.Skill2,         up.Skill2Range,      mg.Skill2Range,
            up.Skill2Interval,  mg.Skill2Interval, up.Skill2FrontSwing, mg.Skill2FrontSwing,
            up.Skill2BackSwing, mg.Skill2BackSwing};
}

using Ext = BattlePropertyConfigExtension;

// The values every cast takes from its rows: range and the three timers (new records).
void refresh_cast_common(BattleUnitCastProperty& cast, const CastRows& rows) {
    // Range must already exist, which ensure_cast sees to. It keeps its record and gets a new
    // base, while the timers are replaced, so a pointer to an old timer no longer follows the
    // cast. An interval of 2.0 with factor -0.25 becomes 1.5.
    Property::SetBaseValue(cast.Range, Ext::merge_value(rows.range, rows.range_factor));
    cast.Interval = new_scheduler(Ext::merge_value(rows.interval, rows.interval_factor));
    cast.FrontSwing = new_scheduler(Ext::merge_value(rows.front_swing, rows.front_swing_factor));
    cast.BackSwing = new_scheduler(Ext::merge_value(rows.back_swing, rows.back_swing_factor));
}

// The slot is taken by reference, so a cast made here is stored in the property itself. An
// existing cast is kept, and only its missing parts are filled in, which lets the callers set base
// values without null checks.
std::shared_ptr<BattleUnitCastProperty> ensure_cast(
    std::shared_ptr<BattleUnitCastProperty>& slot,
    const BattlePropertyConfigExtension::UnitPropertyPtr& property) {
    if (!slot) slot = BattleExtension::CreateCastProperty(property);
    for (auto* part : {&slot->Power, &slot->Range, &slot->TargetCount})
        if (!*part) *part = std::make_shared<BattleProperty>();
    return slot;
}

void refresh_carry_effects(BattleUnitCastProperty& attack, const UpgradeRow& up,
                           const TarvaneBattleUnitConfig& unit_config, const IConfigSource& config_manager) {
    for (const std::int32_t element_id : up.AttackElementIDList) {
        const auto element = config_manager.Config<TarvaneBattleElementConfig>(element_id);
        if (!element) {
            Logger::Warning(platform::text::Format("Not Found TarvaneBattleElementConfig: {0} from {1}",
                                                   element_id, unit_config.ID));
            // One missing element row drops only that effect; the rest of the list is still
            // loaded.
            continue;
        }
        const auto effect = BattleExtension::CreateAttachEffect(*element, config_manager);
        // Keyed by effect id, so refreshing with the same id sets the same entry again. Effects
        // already there under other ids stay.
        attack.CarryEffectDict.Set(effect->Id, effect);
    }
}

void refresh_attack(const Ext::UnitPropertyPtr& property, const UpgradeRow& up, const MergeRow& mg,
                    const TarvaneBattleUnitConfig& unit_config, std::int32_t stage,
                    const IConfigSource& config_manager, Fix64 attack_factor) {
    const auto attack = ensure_cast(property->Attack, property);
    // The stage amount is added after the merge share and is not scaled by it. Attack 100 with
    // factor 0.5, UpgradeAttack 10 and stage 3 gives 100 + 50 + 30 = 180.
    const std::int32_t power =
        saturate_int(static_cast<std::int64_t>(Ext::merge_value(up.Attack, mg.Attack)) +
                     Ext::stage_value(up.UpgradeAttack, stage));
    // attack_factor scales the whole sum, stage part included: 180 with a factor of 1.5 becomes
    // 270.
    Property::SetBaseValue(attack->Power, attack_factor * Fix64(power));
    // Must come before EscapeValue is written, because it replaces attack->Interval with a new
    // record.
    refresh_cast_common(*attack, attack_rows(up, mg));
    // A new or refreshed unit may attack at once.
    attack->Interval->EscapeValue = Property::GetRawValue(attack->Interval->Value);
    Property::SetBaseValue(attack->TargetCount, Ext::merge_value(up.AttackTargetCount, mg.AttackTargetCount));
    attack->ProductId = unit_config.AttackProductID;
    attack->AffectType = BattleAffectType_Hurt;
    refresh_carry_effects(*attack, up, unit_config, config_manager);
}

void refresh_skill(const Ext::UnitPropertyPtr& property, std::shared_ptr<BattleUnitCastProperty>& slot,
                   const CastRows& rows, std::int32_t affect_type, std::int32_t product_id) {
    // A power below 1 means the row gives no skill. The slot is left untouched, so it stays null
    // on a new property.
    if (rows.power < 1) return;
    const auto skill = ensure_cast(slot, property);
    // Unlike the attack, a skill's power takes neither the stage amount nor attack_factor.
    Property::SetBaseValue(skill->Power, Ext::merge_value(rows.power, rows.power_factor));
    refresh_cast_common(*skill, rows);
    skill->ProductId = product_id;
    skill->AffectType = static_cast<BattleAffectType>(affect_type);
}

}  // namespace

// Levels count from 1 and the rows of one unit must have consecutive ids: base 1001 gives 1001 at
// level 1 and 1003 at level 3.
std::int32_t BattlePropertyConfigExtension::convert_config_id(std::int32_t base_id, std::int32_t level) {
    return saturate_int(static_cast<std::int64_t>(base_id) + level - 1);
}

// The factor is a share added to the base, so 0 keeps the base and 1 doubles it. The share is
// rounded down, also below zero: 15 with 0.5 gives 15 + 7 = 22, and 15 with -0.5 gives 15 - 8 = 7.
std::int32_t BattlePropertyConfigExtension::merge_value(std::int32_t base, float factor) {
    // Only the share goes through float, which holds whole numbers exactly up to 16777216. The
    // base is added as an integer, so a factor of 0 returns even a large base unchanged.
    const float product = static_cast<float>(base) * factor;
    return saturate_int(static_cast<std::int64_t>(base) + whole_of(std::floor(product)));
}

// Uses the same added share without rounding, for values in seconds: 2.0 with factor 0.5 gives
// 3.0.
float BattlePropertyConfigExtension::merge_value(float base, float factor) {
    const float product = base * factor;
    return base + product;
}

// Grows linearly from stage 0, which adds nothing: 20 per stage at stage 3 gives 60.
std::int32_t BattlePropertyConfigExtension::stage_value(std::int32_t per_stage_value, std::int32_t stage) {
    return saturate_int(static_cast<std::int64_t>(per_stage_value) * stage);
}

// Builds a property without needing a unit. The result is not null even when the card or merge row
// is missing; it then holds only what init set.
BattlePropertyConfigExtension::UnitPropertyPtr BattlePropertyConfigExtension::CreateUnitProperty(
    const TarvaneBattleUnitConfig& unit_config, std::int32_t card_level, std::int32_t merge_level,
    std::int32_t stage, const IConfigSource& config_manager, Fix64 hp_factor, Fix64 attack_factor,
    bool is_pvp) {
    auto property = std::make_shared<BattleUnitProperty>();
    // Must run before the refresh, since init replaces Hp, Defence and MoveSpeed and would throw
    // away their refreshed values.
    init(property, unit_config, is_pvp);
    RefreshBaseValue(property, unit_config, card_level, merge_level, stage, config_manager, hp_factor,
                     attack_factor);
    return property;
}

void BattlePropertyConfigExtension::InitUnitProperty(const std::shared_ptr<BattleUnit>& unit,
                                                     const IConfigSource& config_manager, Fix64 hp_factor,
                                                     Fix64 attack_factor, bool is_pvp) {
    if (!unit || !unit->ConfigReference) return;
    const auto unit_config = config_manager.Config<TarvaneBattleUnitConfig>(unit->ConfigReference->ConfigId);
    if (!unit_config) {
        Logger::Warning(platform::text::Format("Not Found TarvaneBattleUnitConfig: {0}",
                                               unit->ConfigReference->ConfigId));
        return;
    }
    if (!unit->Property) unit->Property = std::make_shared<BattleUnitProperty>();
    init(unit->Property, *unit_config, is_pvp);
    // Reads the levels and stage from the unit's own ConfigReference, so these must be set before
    // this call.
    RefreshPropertyBaseValue(unit, config_manager, hp_factor, attack_factor);
}

// Recomputes an existing unit's values after its level, merge level or stage changed. Because init
// is not run, DeathEnergy, the deploy and life timers and AttachProperty keep their state.
void BattlePropertyConfigExtension::RefreshPropertyBaseValue(const std::shared_ptr<BattleUnit>& unit,
                                                             const IConfigSource& config_manager,
                                                             Fix64 hp_factor, Fix64 attack_factor) {
    if (!unit || !unit->ConfigReference) return;
    const auto& reference = *unit->ConfigReference;
    const auto unit_config = config_manager.Config<TarvaneBattleUnitConfig>(reference.ConfigId);
    if (!unit_config) {
        Logger::Warning(platform::text::Format("Not Found TarvaneBattleUnitConfig: {0}", reference.ConfigId));
        return;
    }
    if (!unit->Property) unit->Property = std::make_shared<BattleUnitProperty>();
    RefreshBaseValue(unit->Property, *unit_config, reference.Level, reference.MergeLevel, reference.Stage,
                     config_manager, hp_factor, attack_factor);
}

void BattlePropertyConfigExtension::init(const UnitPropertyPtr& property,
                                         const TarvaneBattleUnitConfig& unit_config, bool is_pvp) {
    property->Hp = std::make_shared<BattleRangeProperty>();
    property->Defence = std::make_shared<BattleProperty>();
    property->MoveSpeed = std::make_shared<BattleProperty>();
    property->DeathEnergy = std::make_shared<BattleProperty>();
    Property::SetBaseValue(property->DeathEnergy,
                           is_pvp ? unit_config.PvpDeathEnergy : unit_config.DeathEnergy);
    property->DeployDuration = new_scheduler(unit_config.DeployDuration);
    // For 0 or less no timer is made, so code that reads LifeDuration must expect null.
    if (unit_config.LifeDuration > 0) property->LifeDuration = new_scheduler(unit_config.LifeDuration);
    property->ArrivedHurt = unit_config.ArrivedHurt;
    property->SpecialAdvancedValue = unit_config.SpecialAdvanced;
    for (const std::int32_t id : unit_config.DeathProduce)
        property->DeathProduceList.Add(id);
    property->AttachProperty = std::make_shared<BattleUnitAttachProperty>();
}

void BattlePropertyConfigExtension::RefreshBaseValue(const UnitPropertyPtr& property,
                                                     const TarvaneBattleUnitConfig& unit_config,
                                                     std::int32_t card_level, std::int32_t merge_level,
                                                     std::int32_t stage, const IConfigSource& config_manager,
                                                     Fix64 hp_factor, Fix64 attack_factor) {
    if (!property) return;
    const std::int32_t up_id = convert_config_id(unit_config.UpgradeCardID, card_level);
    const std::int32_t mg_id = convert_config_id(unit_config.BattleMergeID, merge_level);
    const auto up = config_manager.Config<UpgradeRow>(up_id);
    const auto mg = config_manager.Config<MergeRow>(mg_id);
    // Both rows are checked before returning, so one call logs both missing ids. Nothing has been
    // written by then, so the property is never left half refreshed by a missing row.
    if (!up)
        Logger::Warning(platform::text::Format("Not Found TarvaneBattleUnitUpgradeCardConfig: {0} from {1}",
                                               up_id, unit_config.ID));
    if (!mg)
        Logger::Warning(platform::text::Format("Not Found TarvaneBattleUnitBattleMergeConfig: {0} from {1}",
                                               mg_id, unit_config.ID));
    if (!up || !mg) return;

    // Hp 1000 with factor 0.25, UpgradeStageHp 50 and stage 2 gives 1000 + 250 + 100 = 1350; an
    // hp_factor of 2 then makes it 2700.
    const std::int32_t hp = saturate_int(static_cast<std::int64_t>(merge_value(up->Hp, mg->Hp)) +
                                         stage_value(up->UpgradeStageHp, stage));
    if (!property->Hp) property->Hp = std::make_shared<BattleRangeProperty>();
    Property::Init(property->Hp, hp_factor * Fix64(hp));
    if (!property->Defence) property->Defence = std::make_shared<BattleProperty>();
    Property::SetBaseValue(property->Defence, merge_value(up->Defence, mg->Defence));
    if (!property->MoveSpeed) property->MoveSpeed = std::make_shared<BattleProperty>();
    Property::SetBaseValue(property->MoveSpeed, merge_value(up->MoveSpeed, mg->MoveSpeed));
    // A row without an interval leaves the timer as it is, which is null on a new property.
    if (up->ProduceInterval > 0) property->ProduceInterval = new_scheduler(up->ProduceInterval);
    // A unit whose row has no attack gets no Attack cast, so readers must check the slot for null.
    if (up->Attack >= 1)
        refresh_attack(property, *up, *mg, unit_config, stage, config_manager, attack_factor);
    // Called without a check here because refresh_skill tests the power itself.
    refresh_skill(property, property->Skill1, skill1_rows(*up, *mg), up->Skill1AffectType,
                  unit_config.Skill1ProductID);
    refresh_skill(property, property->Skill2, skill2_rows(*up, *mg), up->Skill2AffectType,
                  unit_config.Skill2ProductID);
}

bool BattlePropertyConfigExtension::TryFindUpgradeInfo(const TarvaneResourceConfig& resource_config,
                                                       std::int32_t current_level,
                                                       const IConfigSource& config_manager,
                                                       std::int32_t& upgrade_resource_id,
                                                       std::int32_t& upgrade_cost) {
    // The outputs are cleared first, so a caller that gets false finds 0 in both and not old
    // values.
    upgrade_resource_id = 0;
    upgrade_cost = 0;
    const bool upgradable_type = resource_config.Type == Common::ResourceType_Producer ||
                                 resource_config.Type == Common::ResourceType_Tower;
    // Only producers and towers below their MaxLevel can be upgraded; a resource already at
    // MaxLevel is refused before any row is looked up.
    if (current_level >= resource_config.MaxLevel || !upgradable_type) return false;
    const auto unit_config = config_manager.Config<TarvaneBattleUnitConfig>(resource_config.ReferenceID);
    if (!unit_config) return false;
    // The cost comes from the row of the current level, not the next one: UpgradeCardID 500 at
    // level 2 reads row 501. Missing rows return false here without a log line.
    const auto up =
        config_manager.Config<UpgradeRow>(convert_config_id(unit_config->UpgradeCardID, current_level));
    if (!up) return false;
    upgrade_resource_id = resource_config.ID;
    upgrade_cost = up->UpgradeStageCount;
    return true;
}

}  // namespace DIDadezazev::Battle
