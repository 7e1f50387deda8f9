/*
 * Switches toggles on and off and keeps the members of a group in step. A change enters through
 * Toggle::set, which may have the group turn the other members off, and those calls come back
 * through set on each of them. Toggles belong to the group's list only while enabled, so a
 * disabled one changes without regard to its group.
 */
#include "platform/engine/canvas/Toggle.h"

#include <algorithm>

namespace platform::engine {

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _graphic = graphic;
    show_graphic();
}

void Toggle::show_graphic() {
    if (Graphic* graphic = _graphic.Get()) graphic->SetFadeAlpha(_is_on ? 1.0f : 0.0f);
}

void Toggle::set(bool value, bool notify) {
    if (_is_on == value) return;
    // Stored before the group is asked: the members it turns off call AnyTogglesOn in their own
    // set, and must find this one on or they would switch themselves back on.
    _is_on = value;
    ToggleGroup* group = _group.Get();
    if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        if (_is_on || (!group->AnyTogglesOn() && !group->AllowSwitchOff)) {
            _is_on = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    show_graphic();
    if (notify) onValueChanged.Invoke(_is_on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->unregister_toggle(*this);
    _group = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (group == nullptr || !IsActiveAndEnabled()) return;
    group->register_toggle(*this);
    if (_is_on) group->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_is_on);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = _group.Get()) group->register_toggle(*this);
    show_graphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = _group.Get()) group->unregister_toggle(*this);
}

std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> live;
    for (const Handle<Toggle>& handle : _toggles)
        if (Toggle* toggle = handle.Get()) live.push_back(toggle);
    return live;
}

void ToggleGroup::register_toggle(Toggle& toggle) {
    // SetGroup and OnEnable can both register the same toggle, so duplicates are refused here.
    if (std::find(_toggles.begin(), _toggles.end(), Handle<Toggle>(&toggle)) == _toggles.end())
        _toggles.emplace_back(&toggle);
}

void ToggleGroup::unregister_toggle(Toggle& toggle) {
    std::erase(_toggles, Handle<Toggle>(&toggle));
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Loops over the copy that members returns, so a listener that adds or removes a toggle does
    // not disturb the iteration.
    for (Toggle* other : members())
        if (other != &toggle) notify ? other->SetIsOn(false) : other->SetIsOnWithoutNotify(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    const std::vector<Toggle*> live = members();
    return std::any_of(live.begin(), live.end(), [](Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on = members();
    std::erase_if(on, [](Toggle* t) { return !t->IsOn(); });
    return on;
}

void ToggleGroup::EnsureValidState() {
    const std::vector<Toggle*> live = members();
    if (!AllowSwitchOff && !AnyTogglesOn() && !live.empty()) live.front()->SetIsOn(true);
    const std::vector<Toggle*> on = ActiveToggles();
    // Starts at 1 to keep the earliest registered toggle that is on. With A off and B and C on, B
    // stays and C goes off.
    for (std::size_t i = 1; i < on.size(); ++i)
        on[i]->SetIsOn(false);
}

}  // namespace platform::engine
