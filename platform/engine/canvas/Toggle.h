#pragma once

#include <vector>

#include "platform/engine/canvas/Selectable.h"

namespace platform::engine {

class ToggleGroup;

// An on/off control. Its graphic (the check mark) shows exactly while it is on. In a group at
// most one member is on; a group that does not allow switching off keeps its last member on (a
// click on it then reports "on" again, as the toolkit always has).
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return _is_on; }
    void SetIsOn(bool value) { set(value, true); }
    void SetIsOnWithoutNotify(bool value) { set(value, false); }

    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void set(bool value, bool notify);
    void show_graphic();

    bool _is_on = false;
    Handle<Graphic> _graphic;
    Handle<ToggleGroup> _group;
};

class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff = false;

    // Turns every other member off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // With switching off refused: the first member is on when none is, and only one is on.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void register_toggle(Toggle& toggle);
    void unregister_toggle(Toggle& toggle);
    std::vector<Toggle*> members() const;

    std::vector<Handle<Toggle>> _toggles;
};

}  // namespace platform::engine
