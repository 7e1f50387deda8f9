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

template <class T>
void GuideDirectMaskUI::MaskHandler::pass_event(PointerEventData& event_data,
                                                void (T::*action)(PointerEventData&), bool is_down) {
    (void)is_down;
    if (UIRoot == nullptr) return;
    const Vector2 screen = event_screen_point(event_data);
    // Handlers may open, close or move windows: walk a snapshot and skip what has gone.
    std::vector<platform::engine::Handle<RectTransform>> rects;
    collect_rects(*UIRoot, rects);
    for (const auto& handle : rects) {
        RectTransform* rect = handle.Get();
        if (rect == nullptr || !contains(*rect, screen)) continue;
        if (PassIgnoreSet.contains(&rect->gameObject())) continue;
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

void GuideDirectMaskUI::Direct(RectTransform* target, const std::string& info) {
    _target = platform::engine::Handle<RectTransform>(target);
    _info = info;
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

void GuideDirectMaskUI::refresh() {
    const RectTransform* target = _target.Get();
    if (target == nullptr) return;
    if (_info_root != nullptr) follow(*_info_root, *target);
    if (_finger != nullptr) GuideHand::PointAt(*_finger, *target, UIManager());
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
    RefreshGuideInfo(_info_rt, _info_text, _info, target->GetRect().Size().y * 0.5f);
}

}  // namespace DIDadezazev
