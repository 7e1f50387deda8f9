#pragma once

#include "platform/engine/canvas/Slider.h"
#include "platform/engine/scene/Handle.h"
#include "prototype/unit/FollowUI.h"

namespace DIDadezazev::Prototype {

class Unit;

// The hit-point bar the unit manager binds to the units it produces; it follows the unit's
// hit-point anchor.
class UnitHp : public FollowUI {
public:
    void Init(Unit* unit);
    void Refresh();

protected:
    void on_create() override;
    void bind(Unit* unit, platform::engine::Transform* follow);

    platform::engine::Handle<platform::engine::Slider> _slider;
    platform::engine::Handle<Unit> _unit;
};

// The same bar for hosts that bind bars themselves; it follows the unit's own transform.
class TarvaneUnitHp : public UnitHp {
public:
    void Init(Unit* unit);
};

}  // namespace DIDadezazev::Prototype
