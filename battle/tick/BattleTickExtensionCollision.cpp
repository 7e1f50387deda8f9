/*
 * Gives each unit of one group its collision visit for the frame. style_of_frame decides whether
 * the visit hits and how, and advances the frame counter kept in the checker, so a second visit in
 * one frame would shift the hit frames. The walk then calls hit_target for the one unit the
 * movement points at, or hit_range for the units the cache finds colliding. Both end in
 * BattleExtension::ApplyCollision.
 */
#include <algorithm>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCollision.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/tick/BattleTickExtension.h"

namespace DIDadezazev::Battle {

namespace {

using platform::fix64::Fix64;
using UnitPtr = BattleTickExtension::UnitPtr;

// A missing entry and a stored null both come back as null, so callers need one test.
std::shared_ptr<BattleAffect> affect_of(const BattleUnit& unit, BattleAffectType type) {
    const auto* found = unit.AffectDict.Find(type);
    return found ? *found : nullptr;
}

// Guards the reads of FrameList[0]. The caller returns without advancing the counter, so the error
// is logged again on every visit while the list stays empty.
bool has_frame_list(const BattleCollisionChecker& checker, BattleContext& context) {
    if (!checker.FrameList.empty()) return true;
    context.AddEventLog("BattleCollisionCheckerType.TargetFrame error, framelist was 0");
    return false;
}

// The style this frame's visit hits with; None for no hit. Advances the checker's counter.
BattleCollisionCheckerStyle style_of_frame(const UnitPtr& unit, BattleCollisionChecker& checker,
                                           BattleContext& context) {
    switch (checker.Type) {
        case BattleCollisionCheckerType_EveryFrame:
            return checker.Style;
        case BattleCollisionCheckerType_TargetFrame: {
            if (!has_frame_list(checker, context)) return BattleCollisionCheckerStyle_None;
            // Only the first entry counts, and it is compared before the increment. From
            // FrameIndex 0 with an entry of 3, three visits miss, the fourth hits, and later ones
            // miss because the counter has moved past.
            const bool due = checker.FrameIndex == checker.FrameList[0];
            ++checker.FrameIndex;
            return due ? checker.Style : BattleCollisionCheckerStyle_None;
        }
        case BattleCollisionCheckerType_LoopFrame:
            if (!has_frame_list(checker, context)) return BattleCollisionCheckerStyle_None;
            // The hit visit resets without counting, so the period is the entry plus one: with 3,
            // indexes 0, 1 and 2 miss, 3 hits, and the cycle restarts at 0.
            if (checker.FrameIndex == checker.FrameList[0]) {
                checker.FrameIndex = 0;
                return checker.Style;
            }
            ++checker.FrameIndex;
            return BattleCollisionCheckerStyle_None;
        case BattleCollisionCheckerType_FrameList: {
            // An empty list is no error here: no frame is ever due. Entries may stand in any
            // order.
            const bool due = std::find(checker.FrameList.begin(), checker.FrameList.end(),
                                       checker.FrameIndex) != checker.FrameList.end();
            ++checker.FrameIndex;
            return due ? checker.Style : BattleCollisionCheckerStyle_None;
        }
        case BattleCollisionCheckerType_ArrivedEvent:
            if (!unit->Movement || unit->Movement->Status != BattleMovementStatus_Arrived)
                return BattleCollisionCheckerStyle_None;
            // Marked for removal before the caller applies the hit, and even if that hit then
            // finds no target.
            BattleExtension::SetStatus(unit, BattleUnitStatus_WaitRemoveByArrived, nullptr, context);
            return checker.Style;
        default:
            return BattleCollisionCheckerStyle_None;
    }
}

void hit_target(const UnitPtr& product, BattleContext& context) {
    UnitPtr target;
    if (!context.UnitCache || !product->Movement ||
        !context.UnitCache->TryGetUnit(product->Movement->TargetUnit, target))
        return;
    auto affect = affect_of(*product, BattleAffectType_Hurt);
    if (!affect) affect = affect_of(*product, BattleAffectType_Cure);
    if (affect) BattleExtension::ApplyCollision(product, affect, {target}, context);
}

void hit_range(const UnitPtr& product, BattleContext& context) {
    if (!context.UnitCache || !product->ClassifyFilter) return;
    BattleUnitCache::UnitList found;
    // The choice rests on which affect exists, not on the result: a unit with a hurt affect that
    // finds nobody does not fall back to its cure.
    if (const auto hurt = affect_of(*product, BattleAffectType_Hurt)) {
        if (context.UnitCache->TryCheckCollision(product->ClassifyFilter->Attack, *product, found))
            BattleExtension::ApplyCollision(product, hurt, found, context);
    } else if (const auto cure = affect_of(*product, BattleAffectType_Cure)) {
        if (context.UnitCache->TryCheckCollision(product->ClassifyFilter->Cure, *product, found))
            BattleExtension::ApplyCollision(product, cure, found, context);
    }
}

}  // namespace

void BattleTickExtension::tick_product_collision(const GroupPtr& classify_group, Fix64,
                                                 BattleContext& context) {
    // Hits may add chained products to this group: the length is read again at every step. A
    // product whose life ended in this frame's product pass is still visited and may still hit.
    for (std::size_t i = 0; i < classify_group->UnitList.size(); ++i) {
        // Held by value, since a hit may grow the list while the product is still in use.
        const auto product = classify_group->UnitList[i];
        if (!product || !product->ColliderInfo || !product->ColliderInfo->Checker) continue;
        switch (style_of_frame(product, *product->ColliderInfo->Checker, context)) {
            case BattleCollisionCheckerStyle_Target:
                hit_target(product, context);
                break;
            case BattleCollisionCheckerStyle_Range:
                hit_range(product, context);
                break;
            default:
                break;
        }
    }
}

}  // namespace DIDadezazev::Battle
