// Drag-to-merge input and tap-to-inspect.

#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/map/BattleMapComponents.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "battle_client/view/BattleUnitHpDisplay.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/World.h"

namespace DIDadezazev {

using platform::engine::Handle;
using platform::engine::Vector2;
using platform::engine::Vector3;

// Walks the signs in list order and stops at the first whose bounds hold the point, so overlapping
// signs resolve to the earlier one. Entries whose handle is dead or that lack a renderer are
// skipped.
bool BattleDisplayManager::find_deploy_guide_sign(Vector2 p, BattleDeployGuideSignComponent*& sign) const {
    sign = nullptr;
    for (const auto& handle : _deploy_guide_sign_list) {
        BattleDeployGuideSignComponent* candidate = handle.Get();
        if (candidate == nullptr) continue;
        // The signs are hidden under "guide_sign": their bounds serve as pick areas all the same.
        const auto* renderer = candidate->gameObject().GetComponent<platform::engine::SpriteRenderer>();
        if (renderer == nullptr) continue;
        const platform::engine::Bounds bounds = renderer->GetBounds();
        // The point borrows the z of the bounds' centre, so the test is decided by x and y alone.
        if (bounds.Contains({p.x, p.y, bounds.Center.z})) {
            sign = candidate;
            return true;
        }
    }
    return false;
}

// Goes from point to sign, from sign to the player's own fixed location, and from there to the
// view of the first unit in its list. On false, sign may still be set, for instance over an empty
// location, so callers must test the result before they use either output.
bool BattleDisplayManager::find_unit_display(Vector2 p, BattleUnitDisplay*& view,
                                             BattleDeployGuideSignComponent*& sign) const {
    view = nullptr;
    if (!find_deploy_guide_sign(p, sign) || !_context || !_context->Battle) return false;
    std::shared_ptr<Battle::BattleFixedLocation> location;
    if (!Battle::BattleExtension::FindFixedLocation(_context->Battle->BattleMap,
                                                    _environment.Data->BattlePlayerCamp(),
                                                    sign->BattleFixedLocationType, sign->ID, location) ||
        !location || location->UnitList.empty() || !location->UnitList[0])
        return false;
    return TryGetUnitDisplay(*location->UnitList[0], view);
}

// A target must be of the same location type as the sign where the drag began, but with another
// ID. Without a live start sign nothing qualifies.
bool BattleDisplayManager::valid_target(BattleDeployGuideSignComponent* sign) const {
    const BattleDeployGuideSignComponent* start = _merging_sign.Get();
    return sign != nullptr && start != nullptr &&
           sign->BattleFixedLocationType == start->BattleFixedLocationType && sign->ID != start->ID;
}

std::int32_t BattleDisplayManager::merge_level_of(const BattleUnitDisplay& view) const {
    return view.Unit && view.Unit->ConfigReference ? view.Unit->ConfigReference->MergeLevel : 0;
}

std::int32_t BattleDisplayManager::max_merge_level() const {
    // The conditional yields a temporary; binding it to a const reference keeps it alive until the
    // function returns.
    const auto& pool = _context && _context->Battle ? _context->Battle->BattleConfigPool : nullptr;
    return pool && pool->CommonConfig ? pool->CommonConfig->MaxMergeLevel : 0;
}

bool BattleDisplayManager::check_view_unit(Vector2 p) {
    for (auto& [classify, views] : _display_dict)
        for (auto& [id, handle] : views)
            if (BattleUnitDisplay* view = handle.Get(); view && view->Overlap({p.x, p.y, 0.0f})) {
                // The press counts as used once a view is hit, even when no listener is set.
                if (OnOpenUnitInfo) OnOpenUnitInfo(*view);
                return true;
            }
    return false;
}

void BattleDisplayManager::Update(float dt) {
    // The bars follow their views once the views have moved in this frame.
    for (auto& [classify, views] : _display_dict)
        for (auto& [id, handle] : views)
            if (BattleUnitDisplay* view = handle.Get();
                view && view->HpDisplay && view->HpDisplay->gameObject().IsActiveInHierarchy())
                view->HpDisplay->AfterUpdate(dt);
    // The bars above are updated even while input is disabled or there are no services.
    if (!IsEnabled() || services() == nullptr) return;
    platform::engine::Camera* camera = services()->MainCamera();
    if (camera == nullptr) return;
    const auto& events = platform::engine::EventSystem::Of(gameObject().world());
    const Vector2 screen = events.PointerPosition(0);
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    InputStep(events.GetPointerDown(0), events.GetPointer(0), events.GetPointerUp(0), {world.x, world.y});
}

void BattleDisplayManager::InputStep(bool down_now, bool held, bool up_now, Vector2 p) {
    // Inspection comes before the battle checks, so it also works while the battle is paused. A
    // press that hits no unit falls through and may start a drag.
    if (_view_unit && down_now && check_view_unit(p)) return;
    IBattleDisplayDriver* manager = driver();
    if (manager == nullptr || !manager->IsPlaying || !_context || !_context->Battle ||
        _context->Battle->Status != Battle::BattleStatus_Playing)
        return;
    // Reading the handle anew each step means that a view destroyed in mid-drag simply comes back
    // as null, and the steps below then leave it alone.
    BattleUnitDisplay* dragged = _merging_unit_display.Get();
    if (down_now && dragged == nullptr) {
        BattleUnitDisplay* view = nullptr;
        BattleDeployGuideSignComponent* sign = nullptr;
        if (find_unit_display(p, view, sign)) {
            _merging_unit_display = Handle<BattleUnitDisplay>(view);
            view->EnterMerging(p);
            _merging_sign = Handle<BattleDeployGuideSignComponent>(sign);
            // Set at once so that the held branch already runs in the frame of the press. The
            // pointer is then still over the start sign, which valid_target turns down.
            dragged = view;
        }
    }
    if (held && dragged != nullptr) {
        dragged->UpdateMerging(p);
        BattleUnitDisplay* target = nullptr;
        BattleDeployGuideSignComponent* sign = nullptr;
        const bool picked = find_unit_display(p, target, sign) && valid_target(sign);
        BattleUnitDisplay* previewed = _merging_preview_unit_display.Get();
        // With a maximum of 3, two units of level 2 get a preview, while two of level 3 do not,
        // nor do levels 1 and 2.
        if (picked && merge_level_of(*target) == merge_level_of(*dragged) &&
            merge_level_of(*target) < max_merge_level()) {
            // The preview is entered only when the target changes, not again on each frame the
            // pointer rests on it.
            if (target != previewed) {
                if (previewed != nullptr) previewed->ExitMergingPreview();
                _merging_preview_unit_display = Handle<BattleUnitDisplay>(target);
                target->EnterMergingPreview();
                dragged->EnterMergingPreview();
            }
        } else if (picked) {
            if (previewed != nullptr) previewed->ExitMergingPreview();
            _merging_preview_unit_display = {};
        } else {
            if (previewed != nullptr) previewed->ExitMergingPreview();
            _merging_preview_unit_display = {};
            dragged->ExitMergingPreview();
        }
    }
    if (!up_now) return;
    // The preview ends before the merge is decided, and the target's preview is closed even if the
    // dragged view is gone.
    if (BattleUnitDisplay* previewed = _merging_preview_unit_display.Get()) {
        previewed->ExitMergingPreview();
        _merging_preview_unit_display = {};
        if (dragged != nullptr) dragged->ExitMergingPreview();
    }
    if (dragged == nullptr) return;
    BattleUnitDisplay* target = nullptr;
    BattleDeployGuideSignComponent* sign = nullptr;
    bool succeeded = false;
    // The target is looked up afresh at the release point; the preview handle plays no part in the
    // decision.
    if (find_unit_display(p, target, sign) && valid_target(sign) &&
        merge_level_of(*target) == merge_level_of(*dragged)) {
        // valid_target has just found the start sign alive, so its handle can be dereferenced
        // here.
        manager->RequireMerge(_battle_player, sign->BattleFixedLocationType, _merging_sign.Get()->ID,
                              sign->ID);
        succeeded = true;
    }
    // The flag tells the view that a request was filed, not that the units have merged: the driver
    // only queues the operation.
    dragged->ExitMerging(p, succeeded);
    _merging_sign = {};
    _merging_unit_display = {};
}

}  // namespace DIDadezazev
