#include "lobby/guide/GuideDirectMaskUI.h"

#include <vector>

#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/ui/widgets/GuideHand.h"
#include "framework/utils/ComponentUtils.h"
#include "lobby/guide/GuideDirectUI.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/Camera.h"

namespace DIDadezazev {

using platform::engine::PointerEventData;
using platform::engine::RectTransform;
using platform::engine::Vector2;
using platform::engine::Vector3;

namespace {
// The active rectangles of the subtree, the root first, depth first.
void collect_rects(RectTransform& rect, std::vector<platform::engine::Handle<RectTransform>>& found) {
    if (!rect.gameObject().IsActiveInHierarchy()) return;
    found.emplace_back(&rect);
    for (platform::engine::Transform* child : rect.Children())
        if (auto* child_rect = dynamic_cast<RectTransform*>(child)) collect_rects(*child_rect, found);
}

Vector2 event_screen_point(const PointerEventData& event_data) {
    return event_data.PointerCurrentRaycast.IsValid() ? event_data.PointerCurrentRaycast.ScreenPosition
                                                      : event_data.Position;
}

float ratio(float numerator, float denominator) {
    return denominator != 0.0f ? numerator / denominator : 1.0f;
}
}  // namespace

// ---- MaskHandler ----

bool GuideDirectMaskUI::MaskHandler::contains(const RectTransform& rect, Vector2 screen) const {
    const Vector3 world = UICamera != nullptr ? UICamera->ScreenToWorldPoint({screen.x, screen.y, 0.0f})
                                              : Vector3{screen.x, screen.y, 0.0f};
    return rect.ContainsWorldPoint(world);
}

bool GuideDirectMaskUI::MaskHandler::InPassFilter(Vector2 screen) const {
    return PassFilter != nullptr && PassFilter->gameObject().IsActiveInHierarchy() &&
           contains(*PassFilter, screen);
}

bool GuideDirectMaskUI::MaskHandler::is_own(const platform::engine::GameObject& object) const {
    if (PassIgnoreSet.contains(&object)) return true;
    for (const platform::engine::Transform* t = &object.transform(); t != nullptr; t = t->Parent())
        if (t == &transform()) return true;
    return false;
}

// A window's own canvas: the nearest canvas above the object that sorts itself (each window's
// does), below the interface root; null for an object that no window holds.
const platform::engine::Canvas* GuideDirectMaskUI::MaskHandler::window_of(
    const platform::engine::GameObject& object) const {
    for (const platform::engine::Transform* t = &object.transform(); t != nullptr && t != UIRoot;
         t = t->Parent())
        if (const auto* canvas = t->gameObject().GetComponent<platform::engine::Canvas>();
            canvas != nullptr && canvas->OverrideSorting())
            return canvas;
    return nullptr;
}

// The window that a tap at the point reaches under the mask: that of the topmost pointer target
// there that is not the mask's own. False when nothing under the mask takes the pointer.
bool GuideDirectMaskUI::MaskHandler::try_reached_window(Vector2 screen,
                                                        const platform::engine::Canvas*& window) {
    for (const auto& hit : platform::engine::EventSystem::Of(gameObject().world()).RaycastAll(screen))
        if (const platform::engine::GameObject* object = hit.gameObject();
            object != nullptr && !is_own(*object)) {
            window = window_of(*object);
            return true;
        }
    return false;
}

bool GuideDirectMaskUI::MaskHandler::CanReach(const RectTransform& target) {
    if (!target.gameObject().IsActiveInHierarchy()) return false;
    platform::engine::Canvas* canvas = platform::engine::Canvas::Of(target.gameObject());
    const platform::engine::Canvas* own = window_of(target.gameObject());
    if (canvas == nullptr || own == nullptr) return true;
    const auto corners = target.GetWorldCorners();
    const Vector2 centre = canvas->WorldToScreen(
        {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, corners[0].z});
    const platform::engine::Canvas* reached = nullptr;
    // A window still opening takes no pointer yet, so the one below answers: only a window that
    // sorts above the target's covers it.
    return !try_reached_window(centre, reached) || reached == nullptr || reached == own ||
           reached->SortingOrder() <= own->SortingOrder();
}

template <class T>
void GuideDirectMaskUI::MaskHandler::pass_event(PointerEventData& event_data,
                                                void (T::*action)(PointerEventData&), bool is_down) {
    (void)is_down;
    if (UIRoot == nullptr) return;
    const Vector2 screen = event_screen_point(event_data);
    // Only the window a tap there would reach without the mask gets the event: a window that
    // another one covers (the lobby under a chest window) must not take a tap meant for the top.
    const platform::engine::Canvas* reached = nullptr;
    const bool restricted = try_reached_window(screen, reached);
    // Handlers may open, close or move windows: walk a snapshot and skip what has gone.
    std::vector<platform::engine::Handle<RectTransform>> rects;
    collect_rects(*UIRoot, rects);
    for (const auto& handle : rects) {
        RectTransform* rect = handle.Get();
        if (rect == nullptr || !contains(*rect, screen)) continue;
        if (PassIgnoreSet.contains(&rect->gameObject())) continue;
        if (restricted && window_of(rect->gameObject()) != reached) continue;
        platform::engine::ExecuteEvents::Execute<T>(&rect->gameObject(), action, event_data);
    }
}

void GuideDirectMaskUI::MaskHandler::OnPointerDown(PointerEventData& event_data) {
    if (InPassFilter(event_screen_point(event_data)))
        pass_event<platform::engine::IPointerDownHandler>(
            event_data, &platform::engine::IPointerDownHandler::OnPointerDown, true);
}

void GuideDirectMaskUI::MaskHandler::OnPointerUp(PointerEventData& event_data) {
    if (InPassFilter(event_screen_point(event_data)))
        pass_event<platform::engine::IPointerUpHandler>(
            event_data, &platform::engine::IPointerUpHandler::OnPointerUp, false);
}

void GuideDirectMaskUI::MaskHandler::OnPointerClick(PointerEventData& event_data) {
    if (InPassFilter(event_screen_point(event_data)))
        pass_event<platform::engine::IPointerClickHandler>(
            event_data, &platform::engine::IPointerClickHandler::OnPointerClick, false);
}

// ---- the window ----

void GuideDirectMaskUI::on_create() {
    Property().UseCommonAnimation = false;
    _finger = find_component<platform::engine::Image>("InfoRoot/Finger");
    _info_root = dynamic_cast<RectTransform*>(transform().Find("InfoRoot"));
    _info_rt = dynamic_cast<RectTransform*>(transform().Find("InfoRoot/Info"));
    _info_text = _info_rt ? find_component<platform::engine::Text>("Background/InfoText", _info_rt) : nullptr;
    _mask_root = dynamic_cast<RectTransform*>(transform().Find("MaskRoot"));
    _mask_circle = dynamic_cast<RectTransform*>(transform().Find("MaskRoot/Circle"));
    if (_info_root == nullptr || _info_rt == nullptr || _mask_root == nullptr || _mask_circle == nullptr)
        Logger::Error(
            "GuideDirectMaskUI: the template lacks InfoRoot, InfoRoot/Info, MaskRoot or MaskRoot/Circle");
    if (_info_rt != nullptr) _info_rt->gameObject().SetActive(false);
    if (_mask_root == nullptr) return;
    _handler = &GetOrCreateComponent<MaskHandler>(_mask_root->gameObject());
    _handler->PassIgnoreSet.clear();
    _handler->PassIgnoreSet.insert(&_mask_root->gameObject());
    if (platform::engine::Transform* mask = _mask_root->Find("Mask"))
        _handler->PassIgnoreSet.insert(&mask->gameObject());
    _handler->PassFilter = _mask_circle;
    if (const DIDadezazev::Framework* framework = Framework()) {
        _handler->UICamera = framework->Context().UICamera;
        platform::engine::Canvas* root = framework->Context().UIContext.UIRoot;
        _handler->UIRoot = root ? dynamic_cast<RectTransform*>(&root->transform()) : nullptr;
    }
}

void GuideDirectMaskUI::Direct(RectTransform* target, const std::string& info, InfoSide side) {
    _target = platform::engine::Handle<RectTransform>(target);
    _info = info;
    _info_side = side;
    refresh();
}

void GuideDirectMaskUI::Update(float dt) {
    (void)dt;
    refresh();
}

void GuideDirectMaskUI::follow(RectTransform& moved, const RectTransform& target) const {
    moved.SetPosition(target.Position());
    moved.SetAnchoredPosition(moved.AnchoredPosition() + target.GetRect().Center());
}

void GuideDirectMaskUI::set_blocking(bool blocking) {
    for (RectTransform* part : {_mask_root, _info_root})
        if (part != nullptr && part->gameObject().IsActiveSelf() != blocking)
            part->gameObject().SetActive(blocking);
}

void GuideDirectMaskUI::refresh() {
    const RectTransform* target = _target.Get();
    // A target that is gone, hidden or covered by another window cannot be tapped through the
    // hole: a mask left up would then swallow every tap the player has.
    set_blocking(target != nullptr && (_handler == nullptr || _handler->CanReach(*target)));
    if (target == nullptr) return;
    if (_info_root != nullptr) follow(*_info_root, *target);
    GuideHand::Side hand_side = GuideHand::Side::Above;
    if (_finger != nullptr) hand_side = GuideHand::PointAt(*_finger, *target, UIManager());
    if (_mask_circle != nullptr) {
        follow(*_mask_circle, *target);
        const auto* target_image = target->gameObject().GetComponent<platform::engine::Image>();
        auto* hole_image = _mask_circle->gameObject().GetComponent<platform::engine::Image>();
        if (target_image != nullptr && hole_image != nullptr)
            hole_image->SetSprite(target_image->GetSprite());
        _mask_circle->SetSizeDelta(target->SizeDelta());
        const Vector3 scale = _mask_circle->LocalScale();
        const Vector3 target_scale = target->LossyScale();
        const Vector3 hole_scale = _mask_circle->LossyScale();
        _mask_circle->SetLocalScale({scale.x * ratio(target_scale.x, hole_scale.x),
                                     scale.y * ratio(target_scale.y, hole_scale.y), 0.0f});
    }
    const float half_height = target->GetRect().Size().y * 0.5f;
    if (_info_side == InfoSide::Above || _info_rt == nullptr) {
        if (_info_rt != nullptr) _info_rt->SetPivot({0.5f, 0.0f});
        RefreshGuideInfo(_info_rt, _info_text, _info, half_height);
        return;
    }
    // Hung from its top edge under the target, and under the hand when the hand points up at it.
    _info_rt->SetPivot({0.5f, 1.0f});
    const float hand = hand_side == GuideHand::Side::Below ? GuideHand::Length : 0.0f;
    RefreshGuideInfo(_info_rt, _info_text, _info, -(half_height + hand));
}

}  // namespace DIDadezazev
