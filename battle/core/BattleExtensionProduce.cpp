/*
 * Creates battle units and products and gives them their collider, movement, properties and
 * affects. Units run through ProduceUnit into produce_unit, whether requested directly or by a
 * producer whose stored Produce affect says what to spawn. ProduceProduct is the separate route
 * for products, which inherit power, filters and a config reference from whatever launched them. A
 * missing config or a refused type gives an empty list or null.
 */
#include "battle/core/BattleExtensionProduce.h"
#include "battle/common/BattleRecordAccess.h"
#include "battle/common/CommonExtension.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleEnumText.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/core/BattlePropertyConfigExtension.h"
#include "battle/property/BattlePropertyExtension.h"
#include "framework/config/records/ConfigRecords.h"
#include "framework/core/Logger.h"

namespace DIDadezazev::Battle {

namespace BattleExtension {
namespace {
UnitPtr produce_unit(BattleContext& context, Common::BattleCamp produce_battle_camp,
                     BattleUnitType produce_unit_type, const TarvaneBattleUnitConfig& unit_config,
                     std::int32_t level, std::int32_t merge_level, std::int32_t stage, Fix64 hp_factor,
                     Fix64 attack_factor, const UnitPtr& src_unit, std::int32_t link_path_id,
                     const LocationPtr& fixed_location, std::int32_t fixed_location_deploy_id,
                     bool use_src_unit_init_position, std::int32_t formation_count,
                     std::int32_t formation_index, const std::shared_ptr<BattleUnitDropData>& drop_data);
}  // namespace
}  // namespace BattleExtension

namespace {

using Fix64 = platform::fix64::Fix64;
using UnitPtr = BattleExtension::UnitPtr;

constexpr std::int32_t kDefaultDeployLocationId = 10;

// Collider size from a configured pair: a circle keeps half of it (its radius), integer-halved.
std::shared_ptr<BattleVector2> collider_size(BattleColliderType type, const std::vector<std::int32_t>& size) {
    const std::int32_t x = size.size() > 0 ? size[0] : 0;
    const std::int32_t y = size.size() > 1 ? size[1] : 0;
    const bool circle = type == BattleColliderType_Circle;
    auto result = std::make_shared<BattleVector2>();
    // Halving happens on integers before the fixed-point conversion: a circle configured as 5 by 5
    // gets 2, not 2.5. The vector stores the raw fixed-point value.
    result->X = Fix64(circle ? x / 2 : x).Raw();
    result->Y = Fix64(circle ? y / 2 : y).Raw();
    return result;
}

std::shared_ptr<BattleAffect> new_affect(BattleAffectType type) {
    auto affect = std::make_shared<BattleAffect>();
    affect->Type = type;
    return affect;
}

// Describes what a producer spawns; Produce later reads the type and config id back from
// ProduceInfo.
std::shared_ptr<BattleAffect> produce_affect(BattleUnitType type, std::int32_t config_id) {
    auto affect = new_affect(BattleAffectType_Produce);
    affect->ProduceInfo = std::make_shared<BattleProduceInfo>();
    affect->ProduceInfo->Type = type;
    affect->ProduceInfo->ConfigId = config_id;
    return affect;
}

// Derives the cast affects from the unit's properties, so those must be filled in beforehand;
// without them nothing is added. An attack gives a Hurt affect that carries the attack's effects,
// and a curing skill in either slot gives a Cure affect.
void add_cast_affects(BattleUnit& unit) {
    const auto& property = unit.Property;
    if (!property) return;
    if (property->Attack) {
        auto hurt = new_affect(BattleAffectType_Hurt);
        for (const auto& [id, effect] : property->Attack->CarryEffectDict)
            hurt->AttachEffectList.Add(effect);
        unit.AffectDict.Set(BattleAffectType_Hurt, hurt);
    }
    for (const auto& skill : {property->Skill1, property->Skill2}) {
        if (skill && skill->AffectType == BattleAffectType_Cure)
            unit.AffectDict.Set(BattleAffectType_Cure, new_affect(BattleAffectType_Cure));
    }
}

// Copies the configured class sequences into the unit's filter in table order. A class without a
// relation entry keeps the filter it was created with.
void add_classify_filter(BattleUnit& unit, const IConfigSource& config_manager) {
    const auto relation = config_manager.Config<TarvaneBattleClassifyRelationConfig>(unit.ClassifyId);
    if (!relation) return;
    for (const auto id : relation->AttackSequence)
        unit.ClassifyFilter->Attack.Add(static_cast<BattleClassifyID>(id));
    for (const auto id : relation->CureSequence)
        unit.ClassifyFilter->Cure.Add(static_cast<BattleClassifyID>(id));
    for (const auto id : relation->RigidSequence)
        unit.ClassifyFilter->Rigid.Add(static_cast<BattleClassifyID>(id));
}

// Maps a soldier's class to the path group it walks. Classes not listed get None as their key, so
// whether they receive a path depends on a group stored under None.
BattleLinkPathGroup::Types::Type link_path_group_key(BattleClassifyID classify_id) {
    using Type = BattleLinkPathGroup::Types::Type;
    switch (classify_id) {
        case Soldier_Camp_1:
            return Type::P1_To_P2;
        case Soldier_Camp_2:
            return Type::P2_To_P1;
        case LevelSoldier_Camp_1:
            return Type::Level_To_P2;
        case LevelSoldier_Camp_2:
            return Type::Level_To_P1;
        default:
            return Type::None;
    }
}

std::string location_text(const BattleExtension::LocationPtr& location) {
    return location ? location->ToString() : std::string();
}

}  // namespace

// Checks the request and resolves the config, then leaves the building to produce_unit with link
// path 0 and the default deploy location. The list holds one unit on success and is empty on
// failure, so a formation of two takes two calls, told apart by formation_index.
BattleExtension::UnitList BattleExtension::ProduceUnit(
    BattleContext& context, Common::BattleCamp produce_battle_camp, BattleUnitType produce_unit_type,
    std::int32_t config_id, std::int32_t card_level, std::int32_t merge_level, std::int32_t stage,
    Fix64 hp_factor, Fix64 attack_factor, const UnitPtr& src_unit, const LocationPtr& fixed_location,
    bool use_src_unit_init_position, std::int32_t formation_count, std::int32_t formation_index,
    const std::shared_ptr<BattleUnitDropData>& drop_data) {
    // Products have their own config table and creation route in ProduceProduct.
    if (produce_unit_type == Product) {
        context.AddEventLog("ProduceUnit error, produce_info Type is Product.");
        return {};
    }
    const IConfigSource* config = nullptr;
    if (!context.TryGetConfigManager("ProduceUnit", config)) return {};
    const auto unit_config = config->Config<TarvaneBattleUnitConfig>(config_id);
    if (!unit_config) {
        // Cards, waves and producers only name configured units; a gap in the tables is reported.
        context.AddEventLog("ProduceUnit error, not found unit config: {0}", config_id);
        Logger::Error(platform::text::Format("ProduceUnit error, not found unit config: {0}", config_id));
        return {};
    }
    const auto unit =
        produce_unit(context, produce_battle_camp, produce_unit_type, *unit_config, card_level, merge_level,
                     stage, hp_factor, attack_factor, src_unit, 0, fixed_location, kDefaultDeployLocationId,
                     use_src_unit_init_position, formation_count, formation_index, drop_data);
    if (!unit) return {};
    return {unit};
}

namespace BattleExtension {
namespace {
// Builds one unit in a set order: creation, collider, link path, properties, affects, slot. The
// position can be written up to three times: from the path or source unit, shifted for a
// formation, then replaced by the slot position if a fixed location is given.
BattleExtension::UnitPtr produce_unit(BattleContext& context, Common::BattleCamp produce_battle_camp,
                                      BattleUnitType produce_unit_type,
                                      const TarvaneBattleUnitConfig& unit_config, std::int32_t level,
                                      std::int32_t merge_level, std::int32_t stage, Fix64 hp_factor,
                                      Fix64 attack_factor, const UnitPtr& src_unit, std::int32_t link_path_id,
                                      const LocationPtr& fixed_location,
                                      std::int32_t fixed_location_deploy_id, bool use_src_unit_init_position,
                                      std::int32_t formation_count, std::int32_t formation_index,
                                      const std::shared_ptr<BattleUnitDropData>& drop_data) {
    const IConfigSource* config = nullptr;
    if (!context.TryGetConfigManager("produce_unit", config)) return nullptr;
    Battle& battle = *context.Battle;
    const BattleClassifyID classify = Combine(produce_battle_camp, produce_unit_type);
    auto unit = CreateUnit(RequireBattleClassifyGroup(battle, classify), classify, unit_config.ID, level,
                           merge_level, stage, context);
    auto& collider = *unit->ColliderInfo->Collider;
    collider.Type = static_cast<BattleColliderType>(unit_config.ColliderType);
    // The type must be set first, since it decides whether the size is halved.
    collider.Rect->Size = collider_size(collider.Type, unit_config.ColliderSize);

    std::shared_ptr<BattleLinkPath> link_path;
    if (TryFindLinkPath(battle.BattleMap, classify, link_path_id, link_path)) {
        auto& movement = *unit->Movement;
        for (const auto& position : link_path->PositionList)
            movement.DataList.Add(position);
        movement.Type = BattleMovementType_LinkPathPoint;
        movement.DetourInterval = BattlePropertyExtension::Init(std::make_shared<BattleSchedulerProperty>(),
                                                                unit_config.DetourInterval);
        // Continuing from the source takes over both its position and its path index, so the two
        // stay matched. Otherwise the unit begins at the first path point with index 0.
        if (use_src_unit_init_position && src_unit) {
            collider.Rect->Position = copy_of(position_of(src_unit));
            movement.DataIndex = src_unit->Movement ? src_unit->Movement->DataIndex : 0;
        } else {
            collider.Rect->Position =
                copy_of(link_path->PositionList.empty() ? nullptr : link_path->PositionList[0]);
            movement.DataIndex = 0;
        }
        // A pair is spread around the chosen point by twice the stored collider width. A circle
        // configured with 60 stores 30, so the shift is 60, and a point at x 500 gives 440 for
        // index 0 and 560 for the other.
        if (formation_count == 2) {
            const Fix64 shift = Fix64::FromRaw(collider.Rect->Size->X) * Fix64(2);
            const Fix64 x = Fix64::FromRaw(collider.Rect->Position->X);
            collider.Rect->Position->X = (formation_index == 0 ? x - shift : x + shift).Raw();
        }
        SetStatus(unit, BattleUnitStatus_Moving, nullptr, context);
    }

    const bool is_pvp = battle.BattleLevel && battle.BattleLevel->Type == Common::LevelType_PVP;
    // Must come before the switch, which writes LifeDuration into Property and derives the cast
    // affects from it.
    BattlePropertyConfigExtension::InitUnitProperty(unit, *config, hp_factor, attack_factor, is_pvp);
    unit->DropData = drop_data;

    switch (produce_unit_type) {
        // Both producer kinds spawn soldiers under their own config id. The level variant also
        // gets a lifetime here and spawns LevelSoldier instead of Soldier.
        case LevelProducer:
            unit->Property->LifeDuration = BattlePropertyExtension::Init(
                std::make_shared<BattleSchedulerProperty>(), unit_config.LifeDuration);
            unit->AffectDict.Set(BattleAffectType_Produce, produce_affect(LevelSoldier, unit_config.ID));
            break;
        case Producer:
            unit->AffectDict.Set(BattleAffectType_Produce, produce_affect(Soldier, unit_config.ID));
            break;
        default:
            add_cast_affects(*unit);
            add_classify_filter(*unit, *config);
            break;
    }

    // The Deploy location's position is an offset from the slot: a slot at 100, 200 and a deploy
    // at 0, 30 place the unit at 100, 230. If no deploy location is found, the unit stands on the
    // slot itself.
    if (fixed_location) {
        LocationPtr deploy;
        if (FindFixedLocation(battle.BattleMap, produce_battle_camp, BattleFixedLocationType_Deploy,
                              fixed_location_deploy_id, deploy) &&
            deploy->Position && fixed_location->Position) {
            auto position = std::make_shared<BattleVector2>();
            position->X =
                (Fix64::FromRaw(fixed_location->Position->X) + Fix64::FromRaw(deploy->Position->X)).Raw();
            position->Y =
                (Fix64::FromRaw(fixed_location->Position->Y) + Fix64::FromRaw(deploy->Position->Y)).Raw();
            collider.Rect->Position = position;
        } else {
            collider.Rect->Position = copy_of(fixed_location->Position);
        }
        // Links both ways: the unit knows its slot, and the slot lists the unit, which is how
        // merging and TryTriggerProduce find it.
        unit->FixedLocationId = fixed_location->Id;
        fixed_location->UnitList.Add(target_of(unit));
    }

    if (src_unit)
        context.AddInfoLog("ProduceUnit [{0}-{1}]: src_unit={2}-{3}, fixed_location={4}",
                           EnumText(unit->ClassifyId), unit->Id, EnumText(src_unit->ClassifyId), src_unit->Id,
                           location_text(fixed_location));
    else
        context.AddInfoLog("ProduceUnit [{0}-{1}]: src_unit=null, fixed_location={2}",
                           EnumText(unit->ClassifyId), unit->Id, location_text(fixed_location));
    return unit;
}
}  // namespace
}  // namespace BattleExtension

// Spawns what the producer's Produce affect describes, at the producer's level, merge level and
// stage. A null producer or a unit without that affect gives an empty list. So does a chained
// product, whose ProduceInfo holds type Product, since ProduceUnit refuses that type.
BattleExtension::UnitList BattleExtension::Produce(const UnitPtr& producer, BattleContext& context) {
    if (!producer) return {};
    const auto* affect = producer->AffectDict.Find(BattleAffectType_Produce);
    if (!affect || !(*affect)->ProduceInfo) return {};
    const auto& info = *(*affect)->ProduceInfo;
    Common::BattleCamp camp;
    Parse(producer->ClassifyId, camp);
    const auto& reference = *producer->ConfigReference;
    // The producer is passed as source, but its position is not used: the flag is false, so a
    // soldier with a path starts at the first point.
    return ProduceUnit(context, camp, info.Type, info.ConfigId, reference.Level, reference.MergeLevel,
                       reference.Stage, Fix64::One, Fix64::One, producer, nullptr, false, 1, 0, nullptr);
}

// Lets the units on a location produce if either the location's own flag or the caller asks for
// it. The result is true when at least one unit was spawned.
bool BattleExtension::TryTriggerProduce(const LocationPtr& fixed_location, bool enable_produce,
                                        Common::BattleCamp battle_camp, BattleContext& context) {
    if (!fixed_location) return false;
    if (!fixed_location->EnableProduce && !enable_produce) return false;
    bool produced = false;
    for (std::size_t i = 0; i < fixed_location->UnitList.size(); ++i) {
        UnitPtr unit;
        if (!context.UnitCache || !context.UnitCache->TryGetUnit(fixed_location->UnitList[i], unit)) continue;
        if (!Produce(unit, context).empty()) produced = true;
        // Raised for each unit found in the cache, including those that produced nothing.
        context.OnTriggerProduce.Invoke(battle_camp, unit, fixed_location->Id);
    }
    // The flag is used up even if nothing was spawned, so a later call needs it set again or must
    // force production.
    fixed_location->EnableProduce = false;
    return produced;
}

// Launches a product at its source's level, merge level and stage. It needs a product config, a
// source, a source affect and, for movement types that go to a target, that target; otherwise it
// returns null before creating anything.
BattleExtension::UnitPtr BattleExtension::ProduceProduct(
    BattleContext& context, std::int32_t product_id, const std::shared_ptr<BattleProperty>& power_property,
    const std::shared_ptr<BattleAffect>& src_affect, const UnitPtr& src_unit, const UnitPtr& target_unit) {
    const IConfigSource* config_manager = nullptr;
    if (!context.TryGetConfigManager("ProduceProduct", config_manager)) return nullptr;
    const auto config = config_manager->Config<TarvaneBattleProductConfig>(product_id);
    if (!config) {
        Logger::Error(
            platform::text::Format("ProduceProduct error, not found product_config:{0}", product_id));
        return nullptr;
    }
    if (!src_unit || !src_affect) return nullptr;
    const auto movement_type = static_cast<BattleMovementType>(config->MovementType);
    const bool needs_target = movement_type == BattleMovementType_Follow ||
                              movement_type == BattleMovementType_Position ||
                              movement_type == BattleMovementType_FixedTarget;
    // A product that must reach a target is meaningless without one.
    if (needs_target && !target_unit) return nullptr;

    // The last digit of the class id serves as the product's class: a source of class 21 gives 1.
    // A source that is itself a product has an id below 10 and passes it on unchanged.
    const auto camp = static_cast<BattleClassifyID>(static_cast<std::int32_t>(src_unit->ClassifyId) % 10);
    const auto& src_reference = *src_unit->ConfigReference;
    auto product = CreateUnit(RequireBattleClassifyGroup(*context.Battle, camp), camp, product_id,
                              src_reference.Level, src_reference.MergeLevel, src_reference.Stage, context);
    auto& collider = *product->ColliderInfo->Collider;
    collider.Type = static_cast<BattleColliderType>(config->ColliderType);
    collider.Rect->Position = copy_of(position_of(src_unit));
    collider.Rect->Size = collider_size(collider.Type, config->ColliderSize);
    product->ColliderInfo->Checker = std::make_shared<BattleCollisionChecker>();
    product->ColliderInfo->Checker->Type =
        static_cast<BattleCollisionCheckerType>(config->CollisionCheckerType);
    product->ColliderInfo->Checker->Style = static_cast<BattleCollisionCheckerStyle>(config->CheckerStyle);
    for (const auto frame : config->CollisionCheckerFrameList)
        product->ColliderInfo->Checker->FrameList.Add(frame);

    auto& movement = *product->Movement;
    movement.Type = movement_type;
    SetTarget(product->Movement, target_unit);
    const auto life = [&] {
        product->Property->LifeDuration =
            BattlePropertyExtension::Init(std::make_shared<BattleSchedulerProperty>(), config->LifeDuration);
    };
    switch (movement_type) {
        case BattleMovementType_Fixed:
        case BattleMovementType_Direction:
            life();
            break;
        // These two may go without a lifetime: 0 or less in the config leaves it unset. The
        // movement receives the target's position as it is at launch.
        case BattleMovementType_Follow:
        case BattleMovementType_Position:
            if (config->LifeDuration > 0) life();
            movement.DataList.Add(copy_of(position_of(target_unit)));
            break;
        case BattleMovementType_FixedTarget:
            life();
            // Replaces the source position set earlier, so the product starts on the target.
            collider.Rect->Position = copy_of(position_of(target_unit));
            break;
        default:
            break;
    }

    const bool src_is_product = static_cast<std::int32_t>(src_unit->ClassifyId) < 10;
    auto affect = new_affect(src_affect->Type);
    affect->Power = std::make_shared<BattleProperty>();
    // A unit passes on its current value, a product just its base value. The extra percent added
    // below for one product is thus not compounded into the next: a base of 100 with an extra on
    // top passes on 100. Without a power property the base is zero.
    const Fix64 base = !power_property  ? Fix64::Zero
                       : src_is_product ? Fix64::FromRaw(power_property->BaseValue)
                                        : BattlePropertyExtension::GetValue(power_property);
    BattlePropertyExtension::SetBaseValue(affect->Power, base);
    BattlePropertyExtension::AddExtraPercent(affect->Power, 0, config->ExtraPowerFactor);
    for (const auto& effect : src_affect->AttachEffectList)
        affect->AttachEffectList.Add(effect);
    product->AffectDict.Set(affect->Type, affect);

    // Passing a product's SrcConfigReference along keeps the launching unit's reference through a
    // chain of products.
    product->SrcConfigReference =
        copy_of(src_is_product ? src_unit->SrcConfigReference : src_unit->ConfigReference);
    // Products do not go through add_classify_filter, so they take the attack and cure lists from
    // their source.
    if (src_unit->ClassifyFilter) {
        for (const auto id : src_unit->ClassifyFilter->Attack)
            product->ClassifyFilter->Attack.Add(id);
        for (const auto id : src_unit->ClassifyFilter->Cure)
            product->ClassifyFilter->Cure.Add(id);
    }
    product->Property->MoveSpeed =
        BattlePropertyExtension::SetBaseValue(std::make_shared<BattleProperty>(), config->MoveSpeed);
    // This names the direct source, which in a chain is the previous product, unlike
    // SrcConfigReference.
    product->SrcUnit = target_of(src_unit);

    // A follow-up product id of 1 or more prepares the next link of the chain. Its affect keeps
    // the source affect's type but is filed under the Produce key, with its own clone of the
    // power.
    if (config->ProductID >= 1) {
        auto chained = new_affect(src_affect->Type);
        chained->ProduceInfo = std::make_shared<BattleProduceInfo>();
        chained->ProduceInfo->Type = Product;
        chained->ProduceInfo->ConfigId = config->ProductID;
        chained->Power = affect->Power->Clone();
        for (const auto& effect : affect->AttachEffectList)
            chained->AttachEffectList.Add(effect);
        product->AffectDict.Set(BattleAffectType_Produce, chained);
    }

    if (target_unit)
        context.AddInfoLog("ProduceProduct [{0}]: affect_type={1}, src_unit={2}-{3}, target_unit={4}-{5}",
                           product->Id, EnumText(affect->Type), EnumText(src_unit->ClassifyId), src_unit->Id,
                           EnumText(target_unit->ClassifyId), target_unit->Id);
    else
        context.AddInfoLog("ProduceProduct [{0}]: affect_type={1}, src_unit={2}-{3}, target_unit=null",
                           product->Id, EnumText(affect->Type), EnumText(src_unit->ClassifyId), src_unit->Id);
    return product;
}

// Looks up the group for the class first, then the path id inside it. link_path is reset up front,
// so it is null whenever the result is false.
bool BattleExtension::TryFindLinkPath(const std::shared_ptr<BattleMap>& battle_map,
                                      BattleClassifyID classify_id, std::int32_t link_path_id,
                                      std::shared_ptr<BattleLinkPath>& link_path) {
    link_path = nullptr;
    if (!battle_map) return false;
    const auto* group = battle_map->LinkPathGroupDict.Find(link_path_group_key(classify_id));
    if (!group) return false;
    const auto* path = (*group)->LinkPathDict.Find(link_path_id);
    if (!path) return false;
    link_path = *path;
    return true;
}

}  // namespace DIDadezazev::Battle
