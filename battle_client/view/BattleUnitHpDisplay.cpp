/*
 * Drives the bar that follows a unit and refills it from the unit's record. Init finds the child
 * widgets and leaves the bar inactive. Each Sync compares the hit points with the cached value,
 * shows the bar and restarts the hide timer on a change, then rewrites slider, texts and stars.
 * AfterUpdate places the bar and runs that timer. Init has to come before Sync, because it seeds
 * the cache and the timer that Sync relies on.
 */
#include "battle_client/view/BattleUnitHpDisplay.h"

#include <cmath>

#include "battle/common/CommonExtensionScheduler.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Slider.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev {

using Battle::BattlePropertyExtension;
using platform::fix64::Fix64;

namespace {
constexpr float kShowSeconds = 2.5f;

template <class T>
T* component_at(platform::engine::Transform& root, const char* path) {
    platform::engine::Transform* node = root.Find(path);
    return node ? node->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

float CurrentHp(const Battle::BattleUnit& unit, bool& has_hp) {
    has_hp = unit.Property && unit.Property->Hp;
    return has_hp ? BattlePropertyExtension::CurrentValue(unit.Property->Hp) : 0.0f;
}

float HpFraction(const Battle::BattleUnit& unit) {
    // A unit without a hit-point record reads as full, so its bar is not drawn empty.
    if (!unit.Property || !unit.Property->Hp) return 1.0f;
    return BattlePropertyExtension::Percent(unit.Property->Hp);
}

float SchedulerFraction(const std::shared_ptr<Battle::BattleSchedulerProperty>& scheduler, float fallback) {
    if (!scheduler) return fallback;
    const Fix64 period = BattlePropertyExtension::GetValue(scheduler->Value);
    if (period <= Fix64::Zero) return fallback;
    // EscapeValue holds raw fixed-point bits, hence FromRaw instead of a numeric conversion. An
    // elapsed 3 of a period of 12 gives 0.25; the result is not clamped.
    return (Fix64::FromRaw(scheduler->EscapeValue) / period).ToFloat();
}

void BattleUnitHpDisplay::Init(BattleUnitDisplay& unit_display, bool is_reverse,
                               platform::engine::Camera* scene_camera, platform::engine::Camera* ui_camera) {
    if (platform::engine::Transform* tip = unit_display.TipTransform) {
        init(tip, scene_camera, ui_camera);
    } else {
        float half_height = 0.0f;
        if (const auto* rect =
                dynamic_cast<const platform::engine::RectTransform*>(&unit_display.transform()))
            half_height = rect->Size().y * 0.5f;
        init(&unit_display.transform(), scene_camera, ui_camera);
        // init has already placed the bar with the previous offset, so the new one needs the
        // refresh below to take effect. A rect 80 high lifts the bar by 40.
        SetFollowDiff({0.0f, half_height, 0.0f});
        refresh();
    }
    if (is_reverse) transform().SetLocalRotationZ(transform().LocalRotationZ() + 180.0f);
    platform::engine::Transform& self = transform();
    _slider = gameObject().GetComponent<platform::engine::Slider>();
    _element_transform = self.Find("element");
    if (_element_transform != nullptr) {
        _element_transform->gameObject().SetActive(false);
        _element_image = _element_transform->gameObject().GetComponent<platform::engine::Image>();
    }
    if (self.Find("level") != nullptr)
        _level_text = component_at<platform::engine::Text>(self, "level/Level");
    _hp_text = component_at<platform::engine::Text>(self, "hp");
    _star_group = self.Find("star_group");
    // Cleared first so that a repeated Init does not keep stars from the earlier one.
    _star_list.clear();
    if (_star_group != nullptr)
        for (platform::engine::Transform* star : _star_group->Children())
            _star_list.push_back(&star->gameObject());
    Unit = unit_display.Unit;
    const std::int32_t merge_level = Unit && Unit->ConfigReference ? Unit->ConfigReference->MergeLevel : 0;
    if (_level_text != nullptr) _level_text->SetText(std::to_string(merge_level));
    _disappear_scheduler =
        Battle::CommonExtension::Init(std::make_shared<Common::SchedulerFloat>(), kShowSeconds);
    _disappear_scheduler->EscapeValue = _disappear_scheduler->Value;
    gameObject().SetActive(false);
    bool has_hp = false;
    // Seeds the cache, so a first Sync with the same hit points does not open the bar.
    _cached_hp = Unit ? CurrentHp(*Unit, has_hp) : 0.0f;
}

void BattleUnitHpDisplay::Sync(const std::shared_ptr<Battle::BattleUnit>& unit) {
    Unit = unit;
    if (!unit) return;
    bool has_hp = false;
    const float hp = CurrentHp(*unit, has_hp);
    // The absolute difference makes healing show the bar as well as damage. Zeroing the elapsed
    // time starts the full period again, so a unit hit repeatedly keeps its bar up.
    if (std::abs(hp - _cached_hp) > 1e-5f) {
        if (_disappear_scheduler) _disappear_scheduler->EscapeValue = 0.0f;
        gameObject().SetActive(true);
    }
    _cached_hp = hp;
    // A limited life shows the life left; a zero life length counts as no limit (no division).
    const auto& life = unit->Property ? unit->Property->LifeDuration : nullptr;
    if (life && BattlePropertyExtension::GetValue(life->Value) > Fix64::Zero)
        _bar_value = 1.0f - SchedulerFraction(life, 0.0f);
    else
        _bar_value = HpFraction(*unit);
    if (_slider != nullptr) _slider->SetValueWithoutNotify(_bar_value);
    const std::int32_t merge_level = unit->ConfigReference ? unit->ConfigReference->MergeLevel : 0;
    if (_level_text != nullptr) _level_text->SetText(std::to_string(merge_level));
    if (_hp_text != nullptr) _hp_text->SetText(hp_display(hp));
    // Star i is lit while i is below the merge level: level 2 with three stars lights stars 0 and
    // 1.
    for (std::size_t i = 0; i < _star_list.size(); ++i)
        _star_list[i]->SetActive(static_cast<std::int32_t>(i) < merge_level);
}

std::string BattleUnitHpDisplay::hp_display(float value) {
    // Below 1000 the rounded number is shown, from there on rounded thousands: 1499 gives "1K" and
    // 1500 gives "2K".
    if (value < 1000.0f) return std::to_string(static_cast<long long>(std::round(value)));
    return std::to_string(static_cast<long long>(std::round(value / 1000.0f))) + "K";
}

void BattleUnitHpDisplay::AfterUpdate(float dt) {
    refresh();
    if (_disappear_scheduler && Battle::CommonExtension::Tick(_disappear_scheduler, dt))
        gameObject().SetActive(false);
}

}  // namespace DIDadezazev
