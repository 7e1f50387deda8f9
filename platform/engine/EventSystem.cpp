/*
 * Turns raw pointer and key reports into handler calls on game objects. A press raycasts the
 * interface, picks the pressed and draggable objects and stores them in the pointer's data; moves
 * and the release then work from that record, which is why both are ignored for a pointer that is
 * not down. Raycasting walks the object trees, collects the graphics under the point and sorts
 * them topmost first. The polling methods answer from frame stamps kept beside the same record.
 */
#include "platform/engine/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasUpdate.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mask.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/World.h"

namespace platform::engine {

namespace {
// State carried through one tree walk: masks is a stack of the rectangles enclosing the current
// node, and depth numbers the graphics in visiting order.
struct RaycastWalk {
    Vector2 screen;
    std::vector<RaycastResult> hits;
    std::vector<const RectTransform*> masks;
    int depth = 0;
};

// Only the canvas passed in is asked, so a nested canvas needs its own raycaster; one on an outer
// canvas does not serve it.
bool receives_pointer(Canvas* canvas) {
    if (canvas == nullptr) return false;
    const auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
    return raycaster != nullptr && raycaster->IsActiveAndEnabled();
}

void test_graphic(Graphic& graphic, Canvas* canvas, RaycastWalk& walk) {
    // Counted before any test, so graphics that refuse the pointer also use up a number and depth
    // stays the position in the walk.
    const int depth = ++walk.depth;
    if (!graphic.RaycastTarget() || !receives_pointer(canvas)) return;
    if (!CanvasGroup::BlocksRaycastsOf(graphic.gameObject())) return;
    // Converted for each graphic because the mapping depends on its canvas.
    const Vector3 world_point = canvas->ScreenToWorld(walk.screen);
    if (!graphic.rectTransform().ContainsWorldPoint(world_point)) return;
    // The point must lie inside every enclosing mask, so parts that are clipped away cannot be
    // hit.
    for (const RectTransform* mask : walk.masks)
        if (!mask->ContainsWorldPoint(world_point)) return;
    walk.hits.push_back(
        {&graphic.gameObject(), &graphic, canvas, walk.screen, canvas->EffectiveSortingOrder(), depth});
}

// Parents are visited before children and siblings in order, so later graphics get a higher depth.
// The canvas parameter is a local copy: an enabled nested canvas replaces it for this subtree
// only.
void visit(Transform& node, Canvas* canvas, RaycastWalk& walk) {
    GameObject& object = node.gameObject();
    if (!object.IsActiveInHierarchy()) return;
    if (auto* own = object.GetComponent<Canvas>(); own != nullptr && own->IsEnabledSelf()) canvas = own;
    const auto* mask = object.GetComponent<Mask>();
    const bool masking = mask != nullptr && mask->IsActiveAndEnabled();
    if (masking) walk.masks.push_back(&object.EnsureRectTransform());
    for (const auto& component : object.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsActiveAndEnabled())
            test_graphic(*graphic, canvas, walk);
    const std::vector<Transform*> children = node.Children();
    for (Transform* child : children)
        visit(*child, canvas, walk);
    // The only early return comes before the push, so pushes and pops stay paired and siblings do
    // not inherit this mask.
    if (masking) walk.masks.pop_back();
}

float distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

// Null has two meanings here: the press hit no canvas that still exists, or the root canvas is a
// screen overlay, which needs no camera. The root decides, not the nested canvas that was hit.
Camera* PointerEventData::PressEventCamera() const {
    Canvas* canvas = PointerPressRaycast.HitCanvas.Get();
    if (canvas == nullptr) return nullptr;
    Canvas* root = canvas->RootCanvas();
    return root->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? nullptr : root->WorldCamera();
}

EventSystem& EventSystem::Of(World& world) {
    return world.Service<EventSystem>();
}

EventSystem& EventSystem::Current() {
    return Of(*World::Current());
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    CanvasUpdate::Of(world()).Rebuild();
    RaycastWalk walk;
    walk.screen = screen;
    const std::vector<Transform*> roots = world().Roots();
    for (Transform* root : roots)
        visit(*root, nullptr, walk);
    // Sorting order outranks depth. Hits with (order, depth) of (0, 3), (1, 2) and (0, 7) come out
    // as (1, 2), (0, 7), (0, 3), and the front one takes the pointer.
    std::stable_sort(walk.hits.begin(), walk.hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
        return a.Depth > b.Depth;
    });
    return walk.hits;
}

RaycastResult EventSystem::raycast(Vector2 screen) {
    std::vector<RaycastResult> hits = RaycastAll(screen);
    // A miss still records the screen position, with no object or canvas in it.
    return hits.empty() ? RaycastResult{{}, {}, {}, screen, 0, 0} : hits.front();
}

// With multi-touch off, a second pointer is refused while another is down. The same id passes, and
// PointerDown deals with that case.
bool EventSystem::accepts(int pointer_id) const {
    if (Input::MultiTouchEnabled()) return true;
    for (const auto& [id, pointer] : _pointers)
        if (pointer.down && id != pointer_id) return false;
    return true;
}

// Input reported now belongs to the next frame to run (see the class comment).
std::uint64_t EventSystem::event_frame() const {
    // A press reported while the count is 41 is stamped 42, so GetPointerDown answers true
    // throughout frame 42 and no longer in 43.
    return world().FrameCount() + 1;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = _selected.Get();
    if (previous == object) return;
    // Stored before the handlers run, so one that reads the selection sees the new object, and one
    // that selects the same object again returns early above.
    _selected = object;
    ExecuteEvents::Execute<IDeselectHandler>(previous, &IDeselectHandler::OnDeselect);
    ExecuteEvents::Execute<ISelectHandler>(object, &ISelectHandler::OnSelect);
}

void EventSystem::PointerDown(int pointer_id, Vector2 screen) {
    if (!accepts(pointer_id)) return;
    Pointer& pointer = _pointers[pointer_id];
    // A second press without a release first completes the old one at its last position, so its
    // handlers get their up and end-drag calls before the data is reset.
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

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, &IPointerDownHandler::OnPointerDown, data);
    // An object that handles clicks but not presses still becomes the pressed one; otherwise
    // PointerUp would have nothing to click.
    if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    data._press = pressed;
    data._raw_press = over;
    // This may be an ancestor of the pressed object, such as a scroll view around a button.
    // PointerMove treats that case separately.
    data._drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data._drag.IsAlive())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data._drag.Get(), &IInitializePotentialDragHandler::OnInitializePotentialDrag, data);
}

void EventSystem::begin_drag_if_moved(PointerEventData& data) {
    if (data.Dragging || !data._drag.IsAlive()) return;
    // Distance is measured from the press position, so many small moves add up. Reaching the
    // threshold exactly starts the drag.
    if (data.UseDragThreshold && distance(data.Position, data.PressPosition) < DragThreshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(data._drag.Get(), &IBeginDragHandler::OnBeginDrag, data);
    // Set after the handler, so OnBeginDrag still sees Dragging as false.
    data.Dragging = true;
}

void EventSystem::PointerMove(int pointer_id, Vector2 screen) {
    auto it = _pointers.find(pointer_id);
    if (it == _pointers.end() || !it->second.down) return;
    PointerEventData& data = it->second.data;
    data.Delta = screen - data.Position;
    data.Position = screen;
    data.PointerCurrentRaycast = raycast(screen);
    begin_drag_if_moved(data);
    if (!data.Dragging) return;
    // When the drag belongs to another object, the pressed one is released early and loses its
    // click: scrolling a list by one of its buttons does not press the button. If one object
    // handles both, it stays eligible for the click.
    if (data._press.Get() != data._drag.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(data._press.Get(), &IPointerUpHandler::OnPointerUp, data);
        data.EligibleForClick = false;
        data._press = nullptr;
        data._raw_press = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data._drag.Get(), &IDragHandler::OnDrag, data);
}

void EventSystem::PointerUp(int pointer_id, Vector2 screen) {
    auto it = _pointers.find(pointer_id);
    if (it == _pointers.end() || !it->second.down) return;
    // Plays the last stretch as a move, so the drag handler receives the final position. This can
    // even start a drag when the release is the first report past the threshold.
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
    // A click needs the release to land on the same click handler as the press; its child graphics
    // count, since the handler is looked up from the object hit.
    if (pressed != nullptr && data.EligibleForClick &&
        pressed == ExecuteEvents::GetEventHandler<IPointerClickHandler>(over))
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, &IPointerClickHandler::OnPointerClick, data);
    if (data._drag.IsAlive() && data.Dragging) {
        // The drop target is told before the dragged object, so OnDrop runs while the drag has not
        // yet ended.
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, &IDropHandler::OnDrop, data);
        ExecuteEvents::Execute<IEndDragHandler>(data._drag.Get(), &IEndDragHandler::OnEndDrag, data);
    }
    // Cleared only after the handlers have read them. The map entry itself stays, because
    // GetPointerUp and PointerPosition still need its stamp and position.
    data.EligibleForClick = false;
    data.Dragging = false;
    data._press = nullptr;
    data._raw_press = nullptr;
    data._drag = nullptr;
}

// Text and keys go to the selected object, wherever the pointer is.
void EventSystem::TextInput(std::string_view utf8) {
    ExecuteEvents::Execute<IKeyboardHandler>(_selected.Get(), &IKeyboardHandler::OnTextInput, utf8);
}

void EventSystem::KeyDown(Key key) {
    ExecuteEvents::Execute<IKeyboardHandler>(_selected.Get(), &IKeyboardHandler::OnKey, key);
}

bool EventSystem::GetPointerDown(int pointer_id) const {
    auto it = _pointers.find(pointer_id);
    return it != _pointers.end() && it->second.down_frame == world().FrameCount();
}

bool EventSystem::GetPointer(int pointer_id) const {
    auto it = _pointers.find(pointer_id);
    if (it == _pointers.end()) return false;
    // A press and release between two frames still shows as held in the frame that reports them.
    const Pointer& p = it->second;
    // With both stamps at 42 the pointer counts as held in frame 42. Pressed at 40 and released at
    // 42, it does not, as the earlier frames already showed it.
    return p.down || (p.up_frame == world().FrameCount() && p.down_frame == p.up_frame);
}

bool EventSystem::GetPointerUp(int pointer_id) const {
    auto it = _pointers.find(pointer_id);
    return it != _pointers.end() && it->second.up_frame == world().FrameCount();
}

Vector2 EventSystem::PointerPosition(int pointer_id) const {
    auto it = _pointers.find(pointer_id);
    // After a release this keeps giving the last position; an id never pressed gives the zero
    // vector.
    return it == _pointers.end() ? Vector2{} : it->second.data.Position;
}

bool EventSystem::IsPointerOverGameObject(int pointer_id) {
    auto it = _pointers.find(pointer_id);
    // Casts again at the stored position instead of reusing the last hit, so objects that have
    // since appeared or moved count. The cost is a full rebuild and walk per call.
    return it != _pointers.end() && !RaycastAll(it->second.data.Position).empty();
}

}  // namespace platform::engine
