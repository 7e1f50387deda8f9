/*
 * Connects components to their object and world, and reports a behaviour's live state when its
 * enabled flag changes. Live means enabled, attached and active in the hierarchy.
 */
#include "platform/engine/scene/Component.h"

#include <algorithm>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {

Transform& Component::transform() const {
    return _game_object->transform();
}

World* Component::world_of() const {
    return _game_object ? &_game_object->world() : nullptr;
}

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Live state is sampled on both sides of the write, so toggling the flag under an inactive
    // object stores it without notifying the world.
    const bool was_live = IsActiveAndEnabled();
    _enabled = enabled;
    const bool is_live = IsActiveAndEnabled();
    if (was_live != is_live && _game_object != nullptr)
        _game_object->world().notify_live_change(*this, is_live);
}

bool Behaviour::IsActiveAndEnabled() const {
    return _enabled && _game_object != nullptr && _game_object->IsActiveInHierarchy();
}

Routine Behaviour::StartRoutine(Routine routine) {
    std::erase_if(_routines, [](const Routine& r) { return r.Done(); });
    if (!routine.Done()) _routines.push_back(routine);
    return routine;
}

void Behaviour::StopAllRoutines() {
    // The list is moved out first, so a routine started while cancelling does not disturb this
    // loop.
    std::vector<Routine> routines = std::move(_routines);
    _routines.clear();
    for (Routine& routine : routines)
        routine.Cancel();
}

}  // namespace platform::engine
