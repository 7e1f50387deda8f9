#pragma once

#include <vector>

#include "platform/engine/scene/Object.h"
#include "platform/engine/scene/Routine.h"

namespace platform::engine {

class GameObject;
class Transform;

// A part of a scene object. The object owns its components; the back-pointer is set before Awake.
// Awake runs once, when the component first finds its object active in the hierarchy; OnDestroy
// runs when the deferred destroy is carried out (only for components that were awoken).
class Component : public Object {
public:
    GameObject& gameObject() const { return *_game_object; }
    Transform& transform() const;

    virtual void Awake() {}
    virtual void OnDestroy() {}

protected:
    World* world_of() const override;

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* _game_object = nullptr;
    bool _awoken = false;
};

// A component with an enabled flag that takes part in the frame: Start before its first Update,
// Update once per frame while enabled and active, OnEnable/OnDisable on every change of that state.
// Routines started through StartRoutine are cancelled when the behaviour is destroyed, so none of
// them resumes on a dead owner.
class Behaviour : public Component {
public:
    bool IsEnabledSelf() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Start() {}
    virtual void Update(float dt) { (void)dt; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnApplicationQuit() {}

    // Ties an already started routine to this behaviour and hands it back.
    Routine StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class World;
    bool _enabled = true;
    bool _started = false;
    std::vector<Routine> _routines;
};

}  // namespace platform::engine
