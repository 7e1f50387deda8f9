#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/CanvasUpdate.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Screen.h"

namespace platform::engine::testing {

// A portrait screen of 1080 x 1920 seen through an orthographic camera whose view is 19.2 units
// high, with a root canvas in camera mode: one canvas unit is one pixel and the canvas centre is
// the screen centre (540, 960).
struct UiScene {
    World world;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;

    UiScene() {
        Screen::SetSize(1080, 1920);
        GameObject& camera_object = world.CreateGameObject("UICamera");
        camera = &camera_object.AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f);
        camera_object.transform().SetPosition({3.0f, -2.0f, -10.0f});
        GameObject& canvas_object = world.CreateGameObject("UIRoot");
        root = &EnsureRectTransform(canvas_object);
        canvas = &canvas_object.AddComponent<Canvas>();
        canvas->SetWorldCamera(camera);
        canvas_object.AddComponent<GraphicRaycaster>();
        CanvasUpdate::Of(world).Rebuild();
    }

    // A centred rectangle at an anchored position under a parent (the canvas by default).
    RectTransform& Node(const std::string& name, Vector2 position, Vector2 size,
                        Transform* parent = nullptr) {
        GameObject& object = world.CreateGameObject(name, parent ? parent : root);
        RectTransform& rect = EnsureRectTransform(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    // The same with an image the pointer can hit.
    Image& Panel(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        return Node(name, position, size, parent).gameObject().AddComponent<Image>();
    }

    // Canvas coordinates (origin at the screen centre) to screen pixels.
    static Vector2 Screen(Vector2 canvas_point) { return {canvas_point.x + 540.0f, canvas_point.y + 960.0f}; }

    EventSystem& Events() { return EventSystem::Of(world); }
    void Click(Vector2 canvas_point, int pointer = 0) {
        Events().PointerDown(pointer, Screen(canvas_point));
        Events().PointerUp(pointer, Screen(canvas_point));
    }
    // Moves like a finger, 5 pixels at a time: the drag begins at the move that reaches the
    // 10-pixel threshold, so what follows the pointer moves 10 pixels less than the pointer.
    void Drag(Vector2 from, Vector2 to, int pointer = 0) {
        Events().PointerDown(pointer, Screen(from));
        const Vector2 way = to - from;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(way.x, way.y) / 5.0f)));
        for (int i = 1; i <= steps; ++i)
            Events().PointerMove(pointer,
                                 Screen(from + way * (static_cast<float>(i) / static_cast<float>(steps))));
        Events().PointerUp(pointer, Screen(to));
    }
};

}  // namespace platform::engine::testing
