/*
 * Fits root canvases to the screen, converts points between screen and world, and answers
 * questions that depend on the chain of parents: nearest canvas, sorting order and group settings.
 * These answers are walked afresh from the transforms on each call, so a change of parent shows at
 * the next query. Conversions go through the root canvas, whose render mode decides whether a
 * camera takes part.
 */
#include "platform/engine/canvas/Canvas.h"

#include <cmath>

#include "platform/engine/canvas/CanvasRaycaster.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Screen.h"

namespace platform::engine {

namespace {
Vector2 screen_size() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// A disabled canvas counts as absent, so the walk in Of passes on to the canvases above it.
Canvas* enabled_canvas_on(const GameObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsEnabledSelf() ? canvas : nullptr;
}

// Visits the enabled groups from the object upwards until one ignores its parents.
template <class Visit>
void for_each_group(const GameObject& object, Visit visit) {
    // The walk also ends when visit returns false. A disabled group is skipped whole, so its
    // IgnoreParentGroups does not stop the walk.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        const auto* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group == nullptr || !group->IsEnabledSelf()) continue;
        if (!visit(*group) || group->IgnoreParentGroups) return;
    }
}
}  // namespace

// User-interface components take their RectTransform when they wake, before anything walks the
// tree holding the plain one. A canvas also gives its world's pointer its raycaster.
void Canvas::Awake() {
    EnsureRectTransform(gameObject());
    World& world = gameObject().world();
    EventSystem::Of(world).SetRaycaster(&CanvasRaycaster::Of(world));
}

void Canvas::SetScaleFactor(float factor) {
    // Zero, negative and NaN factors are ignored, because FitToScreen divides by the factor.
    if (factor > 0.0f) _scale_factor = factor;
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent())
        if (Canvas* canvas = enabled_canvas_on(t->gameObject())) return canvas;
    return nullptr;
}

Canvas* Canvas::ParentCanvas() const {
    // Starts at the parent because Of includes the object it is given; starting at this object
    // would make RootCanvas find the same canvas forever.
    const Transform* parent = transform().Parent();
    return parent ? Of(parent->gameObject()) : nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->ParentCanvas())
        canvas = parent;
    return canvas;
}

int Canvas::EffectiveSortingOrder() const {
    // A canvas without the override takes the order of the canvases above: under a root of order
    // 5, a child set to 9 reports 5.
    if (_override_sorting) return _sorting_order;
    const Canvas* parent = ParentCanvas();
    return parent ? parent->EffectiveSortingOrder() : _sorting_order;
}

Camera* Canvas::event_camera() {
    Canvas* root = RootCanvas();
    // The root's mode counts, not this canvas's own. With a null camera, both conversions pass x
    // and y through unchanged.
    if (root->_render_mode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->WorldCamera();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) {
    if (Camera* camera = event_camera()) return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {screen.x, screen.y, 0.0f};
}

Vector2 Canvas::WorldToScreen(Vector3 world) {
    if (Camera* camera = event_camera()) return Vector2::From(camera->WorldToScreenPoint(world));
    return {world.x, world.y};
}

void Canvas::FitToScreen() {
    if (!IsRootCanvas() || _render_mode == RenderMode::WorldSpace) return;
    // The scaler has to run first, since the size and scale set below are both computed from the
    // factor.
    if (const auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->IsEnabledSelf())
        SetScaleFactor(scaler->ComputeScaleFactor(screen_size()));
    RectTransform& rect = EnsureRectTransform(gameObject());
    const Vector2 screen = screen_size();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // The size is in canvas units: a 1920 x 1080 screen at factor 1.5 gives 1280 x 720, which the
    // overlay scale of 1.5 brings back to full pixels.
    rect.SetSizeDelta(screen * (1.0f / _scale_factor));
    rect.SetLocalRotationZ(0.0f);
    Camera* camera = _render_mode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    if (camera == nullptr) {
        // Overlay (or camera mode without a camera): world units are screen pixels.
        rect.SetPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        rect.SetLocalScale({_scale_factor, _scale_factor, 1.0f});
        return;
    }
    const float height = screen.y > 0.0f ? screen.y : 1.0f;
    // An orthographic view is twice its size high. With size 5, factor 2 and a 1000-pixel screen
    // the scale is 0.02, and the 500-unit rectangle then covers 10 world units, the full view
    // height.
    const float scale = 2.0f * camera->OrthographicSize() * _scale_factor / height;
    const Vector3 centre = camera->transform().Position();
    rect.SetPosition({centre.x, centre.y, 0.0f});
    rect.SetLocalScale({scale, scale, 1.0f});
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (UiScaleMode == ScaleMode::ConstantPixelSize) return ConstantScaleFactor;
    if (screen.x <= 0.0f || screen.y <= 0.0f || ReferenceResolution.x <= 0.0f ||
        ReferenceResolution.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps 2x wider and 2x narrower symmetric.
    const float width_log = std::log2(screen.x / ReferenceResolution.x);
    const float height_log = std::log2(screen.y / ReferenceResolution.y);
    // A match of 0 follows the width and 1 the height. For a 1600 x 600 screen against 800 x 600
    // the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(width_log + (height_log - width_log) * MatchWidthOrHeight);
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    for_each_group(object, [&](const CanvasGroup& group) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25, and no group at all leaves 1.
        alpha *= group.Alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool interactable = true;
    for_each_group(object, [&](const CanvasGroup& group) {
        // Returning the flag ends the walk at the first group that forbids, so a parent that
        // allows cannot overrule it. Without groups the answer stays true.
        interactable = group.Interactable;
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool blocks = true;
    for_each_group(object, [&](const CanvasGroup& group) {
        // Stops at the first group that lets rays through, so one such group at or above the
        // object is enough unless a nearer group ignores its parents.
        blocks = group.BlocksRaycasts;
        return blocks;
    });
    return blocks;
}

}  // namespace platform::engine
