#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/engine/input/IPointerRaycaster.h"
#include "platform/engine/input/PointerEvents.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/WorldService.h"

namespace platform::engine {

// Pointer input of a world. The backend (or a test) reports presses, moves and releases in screen
// pixels (origin lower left); each is routed at once to the topmost raycast target under the
// pointer: canvases by sorting order, then by hierarchy drawing order. Press goes to the nearest
// down handler (else click handler) above the target; a move beyond DragThreshold from the press
// point begins a drag on the nearest drag handler, which cancels the click when the two differ;
// release sends up to the pressed object, click when released over the same handler, then drop
// and end of drag. The wheel goes to the nearest scroll handler under the pointer. With
// multi-touch off (Input::MultiTouchEnabled) only the first pointer down counts until it is
// released.
//
// Per-frame polling for scene input: a press or release reported between two frames (or during a
// frame) counts as "this frame" for the next frame that runs.
class EventSystem : public WorldService {
public:
    explicit EventSystem(World& world) : WorldService(world) {}

    static EventSystem& Of(World& world);
    // The event system of World::Current(); there must be a live world.
    static EventSystem& Current();

    float DragThreshold = 10.0f;

    void PointerDown(int pointer_id, Vector2 screen);
    void PointerMove(int pointer_id, Vector2 screen);
    void PointerUp(int pointer_id, Vector2 screen);
    // The mouse wheel turned by `clicks` with the pointer at the point: goes to the nearest scroll
    // handler above the topmost target there.
    void Scroll(Vector2 screen, float clicks);
    // Text typed on the keyboard (or the on-screen one) and editing keys, for the selected object.
    void TextInput(std::string_view utf8);
    void KeyDown(Key key);

    bool GetPointerDown(int pointer_id = 0) const;
    bool GetPointer(int pointer_id = 0) const;
    bool GetPointerUp(int pointer_id = 0) const;
    Vector2 PointerPosition(int pointer_id = 0) const;
    // Whether a user-interface graphic is under the pointer's last position.
    bool IsPointerOverGameObject(int pointer_id = 0);

    // Every graphic under the screen point that the pointer can hit, topmost first, as the
    // raycaster finds them; none while the world has no raycaster (no canvas).
    std::vector<RaycastResult> RaycastAll(Vector2 screen);
    void SetRaycaster(IPointerRaycaster* raycaster) { _raycaster = raycaster; }

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
        std::uint64_t down_frame = 0;
        std::uint64_t up_frame = 0;
    };

    bool accepts(int pointer_id) const;
    std::uint64_t event_frame() const;
    RaycastResult raycast(Vector2 screen);
    void begin_drag_if_moved(PointerEventData& data);

    std::map<int, Pointer> _pointers;
    Handle<GameObject> _selected;
    IPointerRaycaster* _raycaster = nullptr;
};

}  // namespace platform::engine
