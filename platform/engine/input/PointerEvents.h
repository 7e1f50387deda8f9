#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Vector2.h"

namespace platform::engine {

class Camera;
class Canvas;
class Graphic;

// What the pointer hit: the topmost graphic first. Depth is the hierarchy drawing order
// (later-drawn is higher); SortingOrder the order of the graphic's canvas.
struct RaycastResult {
    Handle<GameObject> Object;
    Handle<Graphic> HitGraphic;
    Handle<Canvas> HitCanvas;
    Vector2 ScreenPosition;
    int SortingOrder = 0;
    int Depth = 0;

    GameObject* gameObject() const { return Object.Get(); }
    bool IsValid() const { return Object.IsAlive(); }
};

// The record of one pointer (a finger or the mouse) that the handlers receive.
class PointerEventData {
public:
    int PointerId = 0;
    Vector2 Position;
    Vector2 PressPosition;
    // Movement since the previous event of this pointer.
    Vector2 Delta;
    // Wheel clicks of a scroll event: positive y moves the content down, as turning a mouse wheel
    // away from the player does.
    Vector2 ScrollDelta;
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    bool EligibleForClick = false;
    bool Dragging = false;
    // Whether the drag begins only after the pointer moved DragThreshold pixels.
    bool UseDragThreshold = true;

private:
    friend class EventSystem;
    Handle<GameObject> _press;
    Handle<GameObject> _raw_press;
    Handle<GameObject> _drag;
};

// Handler interfaces: a component that implements one receives that event when it is on the
// object the event goes to (and, for a behaviour, is active and enabled).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};

// The mouse wheel over an object.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

enum class Key { Backspace, Return, Escape };

// Selection and keyboard: the selected object (an input field being edited) gets the typed text.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(Key key) = 0;
};

// Delivery of events to the handlers on objects.
class ExecuteEvents {
public:
    // Calls every eligible H on the object; true when there was one.
    template <class H, class... Params, class... Args>
    static bool Execute(GameObject* object, void (H::*call)(Params...), Args&&... args) {
        if (object == nullptr || !object->IsActiveInHierarchy()) return false;
        bool handled = false;
        for (H* handler : handlers<H>(*object)) {
            (handler->*call)(std::forward<Args>(args)...);
            handled = true;
        }
        return handled;
    }
    // The object itself or its nearest ancestor with an eligible H; null when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t != nullptr; t = t->Parent())
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }
    // Execute on GetEventHandler's object; returns that object, or null.
    template <class H, class... Params, class... Args>
    static GameObject* ExecuteHierarchy(GameObject* object, void (H::*call)(Params...), Args&&... args) {
        GameObject* target = GetEventHandler<H>(object);
        if (target != nullptr) Execute<H>(target, call, std::forward<Args>(args)...);
        return target;
    }
    template <class H>
    static bool CanHandle(const GameObject& object) {
        return object.IsActiveInHierarchy() && !handlers<H>(object).empty();
    }

private:
    template <class H>
    static std::vector<H*> handlers(const GameObject& object) {
        std::vector<H*> found;
        for (const auto& component : object.Components()) {
            if (component->IsDestroyRequested()) continue;
            auto* handler = dynamic_cast<H*>(component.get());
            if (handler == nullptr) continue;
            const auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
            if (behaviour != nullptr && !behaviour->IsActiveAndEnabled()) continue;
            found.push_back(handler);
        }
        return found;
    }
};

}  // namespace platform::engine
