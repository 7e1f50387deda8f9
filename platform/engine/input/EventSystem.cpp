/*
 * Turns reported pointer, wheel and keyboard input into handler calls on game objects, and keeps
 * frame stamps for polling. PointerDown fixes the press and drag targets in the pointer's event
 * data, PointerMove and PointerUp work from those, and the release clears them. Moves and releases
 * are ignored unless the pointer is down. Keyboard input follows the selected object instead of
 * the pointer.
 */
#include "platform/engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/input/Input.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {

namespace {
float distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

EventSystem& EventSystem::Of(World& world) {
    return world.Service<EventSystem>();
}

EventSystem& EventSystem::Current() {
    return Of(*World::Current());
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    if (_raycaster == nullptr) return {};
    return _raycaster->RaycastAll(screen);
}

RaycastResult EventSystem::raycast(Vector2 screen) {
    std::vector<RaycastResult> hits = RaycastAll(screen);
    // A miss still carries the screen point, with empty handles for what was hit.
    return hits.empty() ? RaycastResult{{}, {}, {}, screen, 0, 0} : hits.front();
}

bool EventSystem::accepts(int pointer_id) const {
    if (Input::MultiTouchEnabled()) return true;
    for (const auto& [id, pointer] : _pointers)
        if (pointer.down && id != pointer_id) return false;
    return true;
}

// Input reported now belongs to the next frame to run (see the class comment).
std::uint64_t EventSystem::event_frame() const {
    return world().FrameCount() + 1;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = _selected.Get();
    if (previous == object) return;
    // Stored before the handlers run, so they already see the new selection, and one that selects
    // the same object again returns at the check above.
    _selected = object;
    ExecuteEvents::Execute<IDeselectHandler>(previous, &IDeselectHandler::OnDeselect);
    ExecuteEvents::Execute<ISelectHandler>(object, &ISelectHandler::OnSelect);
}

void EventSystem::PointerDown(int pointer_id, Vector2 screen) {
    if (!accepts(pointer_id)) return;
    Pointer& pointer = _pointers[pointer_id];
    // A second press without a release first ends the old one at its last position, so the object
    // pressed before gets its up call. This must come before the data is reset below.
    if (pointer.down) PointerUp(pointer_id, pointer.data.Position);
    pointer.down = true;
    pointer.down_frame = event_frame();
    PointerEventData& data = pointer.data;
    data = PointerEventData{};
    data.PointerId = pointer_id;
    data.Position = data.PressPosition = screen;
    data.EligibleForClick = true;
    data.PointerCurrentRaycast = data.PointerPressRaycast = raycast(screen);
    GameObject* over = data.PointerCurrentRaycast.gameObject();

    // Pressing elsewhere than the selected object (an input field being edited) ends its editing.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != _selected.Get())
        SetSelectedGameObject(nullptr);

    // Runs after the deselection above, so a handler that selects its object on press keeps that
    // selection.
    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, &IPointerDownHandler::OnPointerDown, data);
    // With no down handler, the click handler becomes the pressed object, so that the release has
    // something to match for a click.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    data._press = pressed;
    data._raw_press = over;
    // Looked up apart from the press: for a button inside a scroll area, the button is pressed
    // while the area is the drag target.
    data._drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    // Sent at the press, before any move, so the handler can still turn off UseDragThreshold as
    // Slider does.
    if (data._drag.IsAlive())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data._drag.Get(), &IInitializePotentialDragHandler::OnInitializePotentialDrag, data);
}

void EventSystem::begin_drag_if_moved(PointerEventData& data) {
    if (data.Dragging || !data._drag.IsAlive()) return;
    // Measured from the press point, not from the last move, so small steps add up. With a
    // threshold of 10, a pointer 6 across and 8 up is at exactly 10 and starts the drag.
    if (data.UseDragThreshold && distance(data.Position, data.PressPosition) < DragThreshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(data._drag.Get(), &IBeginDragHandler::OnBeginDrag, data);
    data.Dragging = true;
}

void EventSystem::PointerMove(int pointer_id, Vector2 screen) {
    auto it = _pointers.find(pointer_id);
    if (it == _pointers.end() || !it->second.down) return;
    PointerEventData& data = it->second.data;
    // Taken before Position is overwritten, since it is the step from the last reported point.
    data.Delta = screen - data.Position;
    data.Position = screen;
    data.PointerCurrentRaycast = raycast(screen);
    begin_drag_if_moved(data);
    if (!data.Dragging) return;
    // The drag has taken over from another object, which gets its up call now and can no longer be
    // clicked. When both are the same object, as on a slider, the press stays until the release.
    if (data._press.Get() != data._drag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data._press.Get(), &IPointerUpHandler::OnPointerUp, data);
        data.EligibleForClick = false;
        data._press = nullptr;
        data._raw_press = nullptr;
    }
    // The move that begins a drag also delivers its first OnDrag. Delta then holds only the last
    // step; the whole way since the press is Position minus PressPosition.
    ExecuteEvents::Execute<IDragHandler>(data._drag.Get(), &IDragHandler::OnDrag, data);
}

void EventSystem::PointerUp(int pointer_id, Vector2 screen) {
    auto it = _pointers.find(pointer_id);
    if (it == _pointers.end() || !it->second.down) return;
    // A release at a new point counts as a last move, which may even begin a drag. It has to run
    // while the pointer is still down, or PointerMove would ignore it.
    if (screen != it->second.data.Position) PointerMove(pointer_id, screen);
    Pointer& pointer = it->second;
    pointer.down = false;
    pointer.up_frame = event_frame();
    PointerEventData& data = pointer.data;
    data.Delta = {};
    data.PointerCurrentRaycast = raycast(screen);
    GameObject* over = data.PointerCurrentRaycast.gameObject();

    GameObject* pressed = data._press.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, &IPointerUpHandler::OnPointerUp, data);
    // The click needs the handler under the release point to be the pressed object itself, so
    // pressing one button and releasing over another clicks neither.
    if (pressed != nullptr && data.EligibleForClick &&
        pressed == ExecuteEvents::GetEventHandler<IPointerClickHandler>(over))
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, &IPointerClickHandler::OnPointerClick, data);
    if (data._drag.IsAlive() && data.Dragging) {
        // Drop goes to what lies under the pointer and comes before the end of the drag, while
        // Dragging and the drag target are still set for its handler to read.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, &IDropHandler::OnDrop, data);
        ExecuteEvents::Execute<IEndDragHandler>(data._drag.Get(), &IEndDragHandler::OnEndDrag, data);
    }
    // Only the targets and flags are cleared. The entry stays in the map, so the polling methods
    // can still read its frame stamps and last position.
    data.EligibleForClick = false;
    data.Dragging = false;
    data._press = nullptr;
    data._raw_press = nullptr;
    data._drag = nullptr;
}

void EventSystem::Scroll(Vector2 screen, float clicks) {
    // Uses event data of its own, so turning the wheel leaves a press or drag in progress
    // untouched.
    PointerEventData data;
    data.Position = data.PressPosition = screen;
    data.ScrollDelta = {0.0f, clicks};
    data.PointerCurrentRaycast = raycast(screen);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.PointerCurrentRaycast.gameObject(),
                                                    &IScrollHandler::OnScroll, data);
}

void EventSystem::TextInput(std::string_view utf8) {
    ExecuteEvents::Execute<IKeyboardHandler>(_selected.Get(), &IKeyboardHandler::OnTextInput, utf8);
}

void EventSystem::KeyDown(Key key) {
    ExecuteEvents::Execute<IKeyboardHandler>(_selected.Get(), &IKeyboardHandler::OnKey, key);
}

bool EventSystem::GetPointerDown(int pointer_id) const {
    auto it = _pointers.find(pointer_id);
    // Stamps are one ahead of the count at the time of the report: a press reported at count 41 is
    // stamped 42 and shows while the count is 42.
    return it != _pointers.end() && it->second.down_frame == world().FrameCount();
}

// When the press belongs to an earlier frame than the release, the frame that reports the release
// no longer counts as held.
bool EventSystem::GetPointer(int pointer_id) const {
    auto it = _pointers.find(pointer_id);
    if (it == _pointers.end()) return false;
    // A press and release between two frames still shows as held in the frame that reports them.
    const Pointer& p = it->second;
    return p.down || (p.up_frame == world().FrameCount() && p.down_frame == p.up_frame);
}

bool EventSystem::GetPointerUp(int pointer_id) const {
    auto it = _pointers.find(pointer_id);
    return it != _pointers.end() && it->second.up_frame == world().FrameCount();
}

// The position follows moves only while the pointer is down and keeps the release point
// afterwards; a pointer that has never pressed gives a default vector.
Vector2 EventSystem::PointerPosition(int pointer_id) const {
    auto it = _pointers.find(pointer_id);
    return it == _pointers.end() ? Vector2{} : it->second.data.Position;
}

bool EventSystem::IsPointerOverGameObject(int pointer_id) {
    auto it = _pointers.find(pointer_id);
    // Casts again on each call, so the answer reflects the graphics there now, not those found at
    // the last event.
    return it != _pointers.end() && !RaycastAll(it->second.data.Position).empty();
}

}  // namespace platform::engine
