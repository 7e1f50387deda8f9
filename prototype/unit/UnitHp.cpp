/*
 * Ties a hit-point bar to a unit: bind sets what it follows and shows the current value, and the
 * unit calls Refresh after changes.
 */
#include "prototype/unit/UnitHp.h"

#include "framework/root/Framework.h"
#include "prototype/unit/Unit.h"

namespace DIDadezazev::Prototype {

void UnitHp::on_create() {
    _slider = gameObject().GetComponent<platform::engine::Slider>();
}

void UnitHp::Init(Unit* unit) {
    bind(unit, unit ? unit->Data().HpFollowTransform.Get() : nullptr);
}

void TarvaneUnitHp::Init(Unit* unit) {
    bind(unit, unit ? &unit->transform() : nullptr);
}

void UnitHp::bind(Unit* unit, platform::engine::Transform* follow) {
    _unit = unit;
    const DIDadezazev::Framework* framework = Framework();
    // Without a framework both cameras are null. This init places the widget, while Refresh, with
    // a capital, updates the slider and needs _unit set above.
    init(follow, framework ? framework->Context().MainCamera : nullptr,
         framework ? framework->Context().UICamera : nullptr);
    Refresh();
}

void UnitHp::Refresh() {
    Unit* unit = _unit.Get();
    platform::engine::Slider* slider = _slider.Get();
    // Does nothing until on_create has found a slider, or once the unit is gone.
    if (unit == nullptr || slider == nullptr) return;
    slider->SetValue(unit->Data().Hp.Percent());
}

}  // namespace DIDadezazev::Prototype
