#include "lobby/guide/GuideDirectUI.h"

#include <algorithm>
#include <cmath>

#include "battle_client/view/BattleUnitDisplay.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/ui/widgets/GuideHand.h"
#include "framework/utils/Utils.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

using platform::engine::RectTransform;
using platform::engine::Vector2;
using platform::engine::Vector3;

namespace {
constexpr float kFadeInSeconds = 0.25f;
constexpr float kFadeOutSeconds = 0.15f;
constexpr float kPauseSeconds = 1.0f;
constexpr float kSlideSpeed = 3.2f;
constexpr float kInfoMinTextWidth = 120.0f;
constexpr float kInfoMaxTextWidth = 900.0f;
constexpr float kInfoMinTextHeight = 44.0f;
constexpr float kInfoPaddingX = 28.0f;
constexpr float kInfoPaddingY = 20.0f;
constexpr float kInfoAboveCrossing = 12.0f;
// Of the screen's width, on each side.
constexpr float kInfoScreenMargin = 0.02f;
}  // namespace

namespace {
// Shifts the box sideways so that it lies inside the top rectangle above it (the interface root),
// a small margin clear of its edges: a box flush with the screen's edge reads as cut off.
void keep_on_screen(RectTransform& box) {
    const RectTransform* root = nullptr;
    for (platform::engine::Transform* t = box.Parent(); t != nullptr; t = t->Parent())
        if (auto* rect = dynamic_cast<const RectTransform*>(t)) root = rect;
    if (root == nullptr) return;
    const auto bounds = root->GetWorldCorners();
    const auto corners = box.GetWorldCorners();
    const float margin = (bounds[2].x - bounds[0].x) * kInfoScreenMargin;
    const float left = bounds[0].x + margin;
    const float right = bounds[2].x - margin;
    float shift = 0.0f;
    if (corners[2].x - corners[0].x > right - left)
        shift = (left + right) * 0.5f - (corners[0].x + corners[2].x) * 0.5f;
    else if (corners[0].x < left)
        shift = left - corners[0].x;
    else if (corners[2].x > right)
        shift = right - corners[2].x;
    if (shift == 0.0f) return;
    const Vector3 position = box.Position();
    box.SetPosition({position.x + shift, position.y, position.z});
}
}  // namespace

void RefreshGuideInfo(RectTransform* info, platform::engine::Text* info_text, const std::string& text,
                      float offset_height) {
    if (info == nullptr) return;
    if (text.empty()) {
        info->gameObject().SetActive(false);
        return;
    }
    info->gameObject().SetActive(true);
    info->SetAnchoredPosition({0.0f, offset_height});
    if (info_text != nullptr) {
        info_text->SetText(text);
        if (auto* label = dynamic_cast<RectTransform*>(&info_text->transform())) {
            // The box follows the label, the label its text (one line, up to the widest box).
            const Vector2 preferred = info_text->PreferredSize();
            const Vector2 size{std::clamp(preferred.x, kInfoMinTextWidth, kInfoMaxTextWidth),
                               std::max(preferred.y, kInfoMinTextHeight)};
            label->SetSizeDelta(size);
            platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*label);
            info->SetSizeDelta({size.x + 2.0f * kInfoPaddingX, size.y + 2.0f * kInfoPaddingY});
        }
    }
    platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*info);
    keep_on_screen(*info);
}

void GuideDirectUI::on_create() {
    _finger = find_component<platform::engine::Image>("Finger");
    platform::engine::Transform* info = transform().Find("Info");
    _info = dynamic_cast<RectTransform*>(info);
    if (_info == nullptr) Logger::Error("GuideDirectUI: no rectangle \"Info\" under " + gameObject().Name());
    _info_text = find_component<platform::engine::Text>("Background/InfoText", _info);
    if (_info != nullptr) _info->gameObject().SetActive(false);
}

void GuideDirectUI::refresh_info(const std::string& info, float offset_height) {
    RefreshGuideInfo(_info, _info_text, info, offset_height);
}

void GuideDirectUI::Direct(RectTransform* target, const std::string& info) {
    if (target == nullptr) return;
    transform().SetPosition(target->Position());
    if (_finger != nullptr) GuideHand::PointAt(*_finger, *target, UIManager());
    refresh_info(info, target->GetRect().Size().y * 0.5f);
}

Vector3 GuideDirectUI::to_ui_world(Vector3 world) const {
    const DIDadezazev::Framework* framework = Framework();
    if (framework == nullptr) return world;
    return Utils::ConvertPosition(world.x, world.y, world.z, framework->Context().MainCamera,
                                  framework->Context().UICamera);
}

void GuideDirectUI::Direct(const BattleUnitDisplay* view, const std::string& info) {
    if (view == nullptr) return;
    transform().SetPosition(to_ui_world(view->transform().Position()));
    if (_finger != nullptr) GuideHand::PointUpAt(*_finger, transform().Position(), UIManager());
    refresh_info(info, UnitInfoOffset);
}

void GuideMergeUI::Init(const BattleUnitDisplay* source, const BattleUnitDisplay* target,
                        const std::string& info) {
    if (source == nullptr || target == nullptr) return;
    const Vector3 s = to_ui_world(source->transform().Position());
    const Vector3 t = to_ui_world(target->transform().Position());
    transform().SetPosition({(s.x + t.x) * 0.5f, (s.y + t.y) * 0.5f, (s.z + t.z) * 0.5f});
    // The box goes above the higher of the two units, not above their midpoint: placed there it
    // would lie over the upper unit whenever the two stand in different rows. It goes no lower
    // than the crossing between the two boards (the battle's y = 0), so twins in a lower row
    // do not put it over the player's top row of slots.
    const float higher =
        std::max(transform().InverseTransformPoint(s).y, transform().InverseTransformPoint(t).y);
    const platform::engine::Transform* field = source->transform().Parent();
    const Vector3 crossing = to_ui_world(field ? field->TransformPoint({}) : Vector3{});
    const float above_crossing = transform().InverseTransformPoint(crossing).y + kInfoAboveCrossing;
    refresh_info(info, std::max({0.0f, higher + UnitInfoOffset, above_crossing}));
    if (_finger == nullptr) return;
    platform::engine::Transform& finger = _finger->transform();
    GuideHand::PointUpAt(*_finger, s, UIManager());
    // Only the alpha is animated: the template's colour tells the finger from a blank image.
    _finger->SetColor(_finger->GetColor().WithAlpha(0.0f));
    const float dx = t.x - s.x;
    const float dy = t.y - s.y;
    const float slide_seconds = std::sqrt(dx * dx + dy * dy) / kSlideSpeed;
    _hint.Kill();
    platform::engine::Sequence hint = platform::engine::Tweens::NewSequence();
    hint.Append(platform::engine::Tweens::Fade(*_finger, 1.0f, kFadeInSeconds))
        .Append(platform::engine::Tweens::Move(finger, t, slide_seconds))
        .Append(platform::engine::Tweens::Fade(*_finger, 0.0f, kFadeOutSeconds))
        .AppendInterval(kPauseSeconds);
    hint.SetLoops(-1).SetTarget(&gameObject());
    _hint = hint;
}

void GuideMergeUI::on_destroy() {
    _hint.Kill();
}

bool HasGuideMergeUI(const platform::engine::Transform* layer_root) {
    if (layer_root == nullptr) return false;
    for (const platform::engine::Transform* child : layer_root->Children()) {
        if (child->gameObject().GetComponent<GuideMergeUI>() != nullptr) return true;
        if (HasGuideMergeUI(child)) return true;
    }
    return false;
}

}  // namespace DIDadezazev
