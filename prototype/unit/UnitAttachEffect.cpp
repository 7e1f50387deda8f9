/*
 * Applies a configured set of modifiers to a host unit's properties and takes them off again. Init
 * must run before the rest, since it supplies the config and the host. Attaching and detaching
 * share one walk that pairs each property with its value list, and a switch on the style picks the
 * modifier table. Tick only measures time and lowers a flag; the owning unit sees the flag,
 * detaches the effect and drops it.
 */
#include "prototype/unit/UnitAttachEffect.h"

#include "prototype/unit/Unit.h"

namespace DIDadezazev::Prototype {

using Style = UnitAttachEffectValueStyle;

void UnitAttachEffect::Init(std::shared_ptr<UnitAttachEffectConfig> config, Unit* host_unit) {
    // Clears elapsed time and the attaching flag too, so an effect object can be initialised
    // again.
    _data = {};
    // A null config becomes a default one with id 0 and duration 0, so the later methods can use
    // Config without a check.
    _data.Config = config ? std::move(config) : std::make_shared<UnitAttachEffectConfig>();
    _data.HostUnit = host_unit;
}

// Walks the configured lists in their fixed order; a host that is gone is left alone.
template <class F>
void UnitAttachEffect::for_each_property(F&& apply) {
    Unit* host = _data.HostUnit.Get();
    if (host == nullptr) return;
    UnitData& d = host->Data();
    const UnitAttachEffectConfig& c = *_data.Config;
    // The callback must be generic, because the lists hold both float and bool values.
    apply(d.Attack, c.Attack);
    apply(d.Defence, c.Defence);
    apply(d.AttackInterval, c.AttackInterval);
    apply(d.AttackRange, c.AttackRange);
    apply(d.MoveSpeed, c.MoveSpeed);
    apply(d.IgnoreScan, c.IgnoreScan);
    apply(d.CureFriend, c.CureFriend);
    apply(d.ProduceInterval, c.ProduceInterval);
}

void UnitAttachEffect::OnAttach() {
    for_each_property([this](auto& property, const auto& values) {
        for (const auto& value : values)
            attach_property(property, value);
    });
}

void UnitAttachEffect::OnDetach() {
    for_each_property([this](auto& property, const auto& values) {
        for (const auto& value : values)
            detach_property(property, value);
    });
}

void UnitAttachEffect::Tick(float dt) {
    const float duration = _data.Config->Duration;
    if (duration < 0.0f) return;
    _data.EscapeTime += dt;
    // A duration of 0 ends on the first Tick; one of 2 ends on the tick that brings the elapsed
    // time to 2 or more.
    if (_data.EscapeTime >= duration) _data.InAttaching = false;
}

template <class T>
void UnitAttachEffect::attach_property(UnitProperty<T>& property, const UnitAttachEffectValue<T>& value) {
    const int id = _data.Config->ID;
    switch (value.Style) {
        case Style::Modify:
            // Modify overwrites the base without keeping the old one, and of several in one list
            // the last stands. It is also the one style that changes a bool property's result.
            property.SetBaseValue(value.Value);
            break;
        case Style::AttachFixedExtraValue:
            property.AddExtraFixedValue(id, value.Value);
            break;
        case Style::AttachPercentExtraValue:
            property.AddExtraPercentValue(id, value.Value);
            break;
        case Style::AttachFixedBaseValue:
            property.AddBaseFixedValue(id, value.Value);
            break;
        case Style::AttachPercentBaseValue:
            property.AddBasePercentValue(id, value.Value);
            break;
        case Style::None:
            break;
    }
}

// A base value set by Modify outlives the effect.
template <class T>
void UnitAttachEffect::detach_property(UnitProperty<T>& property, const UnitAttachEffectValue<T>& value) {
    const int id = _data.Config->ID;
    // Removal needs only the style and the id, as the amount is not looked at. The cases must
    // mirror those in attach_property, or a modifier would stay behind after the effect ends.
    switch (value.Style) {
        case Style::AttachFixedExtraValue:
            property.RemoveExtraFixedValue(id);
            break;
        case Style::AttachPercentExtraValue:
            property.RemoveExtraPercentValue(id);
            break;
        case Style::AttachFixedBaseValue:
            property.RemoveBaseFixedValue(id);
            break;
        case Style::AttachPercentBaseValue:
            property.RemoveBasePercentValue(id);
            break;
        case Style::Modify:
        case Style::None:
            break;
    }
}

}  // namespace DIDadezazev::Prototype
