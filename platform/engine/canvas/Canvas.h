#pragma once

#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Vector2.h"

namespace platform::engine {

class GameObject;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a user-interface tree, or a nested canvas that draws at its own sorting order.
//
// A root canvas in a screen-space mode is fitted to the screen once per frame by the canvas
// update: its rectangle is the screen size divided by the scale factor; in ScreenSpaceOverlay
// world units are screen pixels, in ScreenSpaceCamera it fills the view of its camera (the
// user-interface camera). A WorldSpace canvas is placed like any scene object.
//
// A nested canvas draws with its parent's order unless it overrides the sorting.
class Canvas : public Behaviour {
public:
    Camera* WorldCamera() const { return _world_camera.Get(); }
    void SetWorldCamera(Camera* camera) { _world_camera = camera; }
    RenderMode GetRenderMode() const { return _render_mode; }
    void SetRenderMode(RenderMode mode) { _render_mode = mode; }

    int SortingOrder() const { return _sorting_order; }
    void SetSortingOrder(int order) { _sorting_order = order; }
    bool OverrideSorting() const { return _override_sorting; }
    void SetOverrideSorting(bool value) { _override_sorting = value; }
    float ScaleFactor() const { return _scale_factor; }
    // Values of 0 or less are refused (they would divide the screen by zero).
    void SetScaleFactor(float factor);

    // The nearest enabled canvas above this one's object, or null.
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas* RootCanvas();
    // The order this canvas draws at: its own when it is a root or overrides, else its parent's.
    int EffectiveSortingOrder() const;

    // Screen pixels to this canvas's world space (through the root's camera in camera mode).
    Vector3 ScreenToWorld(Vector2 screen);
    Vector2 WorldToScreen(Vector3 world);
    // Sets the root rectangle, position and scale from the screen (screen-space roots only).
    void FitToScreen();

    // The nearest enabled canvas on this object or above it; null outside any canvas.
    static Canvas* Of(const GameObject& object);

    void Awake() override;

private:
    Camera* event_camera();

    Handle<Camera> _world_camera;
    RenderMode _render_mode = RenderMode::ScreenSpaceCamera;
    int _sorting_order = 0;
    bool _override_sorting = false;
    float _scale_factor = 1.0f;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Chooses the scale factor of the root canvas on its object: either a constant, or the screen
// size against a reference resolution, blended between matching width (0) and height (1).
class CanvasScaler : public Behaviour {
public:
    ScaleMode UiScaleMode = ScaleMode::ConstantPixelSize;
    float ConstantScaleFactor = 1.0f;
    Vector2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.0f;

    float ComputeScaleFactor(Vector2 screen_size) const;
};

// Fades and gates a subtree: alpha multiplies down the tree, a group that does not block raycasts
// makes its subtree invisible to the pointer, a group that is not interactable disables the
// selectables below it. IgnoreParentGroups stops the walk upwards at this group.
class CanvasGroup : public Behaviour {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // The combined effect of the enabled groups on an object and its ancestors.
    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);
    static bool BlocksRaycastsOf(const GameObject& object);
};

// The component through which a canvas receives pointer input: the graphics of a canvas (those
// whose nearest canvas it is) are hit by the pointer only while this is enabled on the canvas.
class GraphicRaycaster : public Behaviour {};

}  // namespace platform::engine
