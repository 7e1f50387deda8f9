/*
 * Owns the objects and services of a scene and drives them frame by frame. RunFrame updates
 * behaviours, resumes routines, steps services and then carries out the queued destroys, so an
 * object passed to queue_destroy stays through the rest of the frame. Callbacks run through
 * invoke_safely, which makes this world's scheduler current and logs exceptions. Passes over the
 * behaviour list go by index, and a removed behaviour leaves a null in its slot so that the
 * indexes stay valid; the nulls are swept out after the update.
 */
#include "platform/engine/scene/World.h"

#include <algorithm>
#include <exception>

#include "platform/engine/system/Log.h"
#include "platform/engine/system/Time.h"

namespace platform::engine {

namespace {
// Main thread only, like every scene object.
std::vector<World*>& live_worlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

World::World() {
    live_worlds().push_back(this);
}

World::~World() {
    _in_teardown = true;
    // Routine frames go while the objects they may refer to still exist.
    _scheduler.CancelAll();
    // A copy, because destroy_object takes each root out of _roots.
    std::vector<Transform*> roots = _roots;
    for (Transform* root : roots)
        destroy_object(root->gameObject());
    _objects.clear();
    // Services go after the objects, so OnDestroy callbacks run while they still exist.
    _services.clear();
    // Last, so that Current() can still find this world from the callbacks above.
    std::erase(live_worlds(), this);
}

// The world whose frame or callback is running (its scheduler is the current one); null outside
// every world, rather than guessing one.
World* World::Current() {
    const RoutineScheduler* running = &RoutineScheduler::Current();
    for (World* world : live_worlds())
        if (&world->_scheduler == running) return world;
    return nullptr;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    _objects.emplace(&ref, std::move(object));
    // A new object starts as a root, which is where SetParent looks for it to unlink it; passing
    // false keeps its local values.
    _roots.push_back(&ref.transform());
    if (parent != nullptr) ref.transform().SetParent(parent, false);
    return ref;
}

GameObject* World::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view root_name = path.substr(0, slash);
    for (Transform* root : _roots) {
        if (root->gameObject().Name() != root_name) continue;
        if (slash == std::string_view::npos) return &root->gameObject();
        // Several roots may share a name: for "a/b", a second root "a" is tried when the first has
        // no child "b".
        if (Transform* found = root->Find(path.substr(slash + 1))) return &found->gameObject();
    }
    return nullptr;
}

void World::RunFrame(float dt) {
    RoutineScheduler::Scope scope(_scheduler);
    ++_frame_count;
    Time::_delta_time = dt;
    Time::_frame_count = _frame_count;
    // Comes before the updates, so a NextFrame wait begun in Update carries the new number and
    // this frame's Step leaves it alone.
    _scheduler.BeginFrame();
    update_behaviours(dt);
    _scheduler.Step();
    step_services(dt);
    flush_destroys();
}

void World::step_services(float dt) {
    // Services made during this pass are stepped from the next frame on.
    std::vector<WorldService*> order;
    for (const auto& service : _services)
        order.push_back(service.get());
    // Stable, so services of equal StepOrder keep their order in _services.
    std::stable_sort(order.begin(), order.end(),
                     [](WorldService* a, WorldService* b) { return a->StepOrder() < b->StepOrder(); });
    for (WorldService* service : order)
        invoke_safely("FrameStep", [&] { service->FrameStep(dt); });
}

void World::Quit() {
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = _behaviours[i];
        // Disabled behaviours hear this too, as long as they have awoken.
        if (behaviour != nullptr && behaviour->_awoken)
            invoke_safely("OnApplicationQuit", [&] { behaviour->OnApplicationQuit(); });
    }
}

void World::update_behaviours(float dt) {
    // Behaviours added during this pass take part from the next frame on.
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = _behaviours[i];
        if (behaviour == nullptr || !behaviour->_awoken || !behaviour->IsActiveAndEnabled()) continue;
        if (!behaviour->_started) {
            // Set before the call, so a Start that throws is not run again.
            behaviour->_started = true;
            invoke_safely("Start", [&] { behaviour->Start(); });
            // Start may have switched the behaviour off; Update then waits until it is on again.
            if (!behaviour->IsActiveAndEnabled()) continue;
        }
        invoke_safely("Update", [&] { behaviour->Update(dt); });
    }
    std::erase(_behaviours, nullptr);
}

void World::component_added(Component& component) {
    // Listed even when the object is inactive; Awake then waits for the first activation.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) _behaviours.push_back(behaviour);
    if (component.gameObject().IsActiveInHierarchy()) awake(component);
}

void World::awake(Component& component) {
    // Set first, so an activation change inside Awake does not wake the component twice.
    component._awoken = true;
    invoke_safely("Awake", [&] { component.Awake(); });
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour != nullptr && behaviour->IsActiveAndEnabled())
        invoke_safely("OnEnable", [&] { behaviour->OnEnable(); });
}

void World::object_activation_changed(GameObject& object, bool active) {
    // Components added by these callbacks are handled by their own attach.
    const std::size_t count = object._components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object._components[i];
        if (active && !component._awoken) {
            // This calls OnEnable as well where it is due, so the notification below is skipped.
            awake(component);
            continue;
        }
        auto* behaviour = dynamic_cast<Behaviour*>(&component);
        // A disabled behaviour is not live before or after the change, so it hears nothing.
        if (behaviour == nullptr || !behaviour->_enabled || !component._awoken) continue;
        notify_live_change(*behaviour, active);
    }
}

void World::notify_live_change(Behaviour& behaviour, bool live) {
    if (!behaviour._awoken) {
        if (live) awake(behaviour);
        return;
    }
    if (live)
        invoke_safely("OnEnable", [&] { behaviour.OnEnable(); });
    else
        invoke_safely("OnDisable", [&] { behaviour.OnDisable(); });
}

void World::queue_destroy(Object* object) {
    _pending_destroys.emplace_back(object);
}

void World::flush_destroys() {
    // A destroy asked for by an OnDestroy is carried out in the same flush.
    while (!_pending_destroys.empty()) {
        // Taken into a local list, since callbacks may queue more while this loop runs.
        std::vector<Handle<Object>> pending = std::move(_pending_destroys);
        _pending_destroys.clear();
        for (const Handle<Object>& handle : pending) {
            Object* object = handle.Get();
            if (object == nullptr) continue;
            if (auto* game_object = dynamic_cast<GameObject*>(object))
                destroy_object(*game_object);
            else if (auto* component = dynamic_cast<Component*>(object))
                destroy_component(*component);
        }
    }
}

// Runs the goodbye callbacks of one component; its memory goes with its owner's list entry.
void World::retire_component(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour != nullptr) {
        behaviour->StopAllRoutines();
        if (component._awoken && behaviour->IsActiveAndEnabled())
            invoke_safely("OnDisable", [&] { behaviour->OnDisable(); });
        // Nulled, not erased, for the sake of a pass that may be running over the list.
        std::replace(_behaviours.begin(), _behaviours.end(), behaviour, static_cast<Behaviour*>(nullptr));
    }
    if (component._awoken && &component != &component.gameObject().transform())
        invoke_safely("OnDestroy", [&] { component.OnDestroy(); });
}

void World::destroy_component(Component& component) {
    GameObject& owner = component.gameObject();
    if (&component == &owner.transform()) {
        Log::Write(LogChannel::Error, "[E]> Destroy: a Transform goes only with its object");
        return;
    }
    // The callbacks run while the component is still in its owner's list; erase_if then frees it.
    retire_component(component);
    std::erase_if(owner._components,
                  [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void World::destroy_object(GameObject& object) {
    // Children go first, from a copy, as each one takes itself out of the real list.
    std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children)
        destroy_object(child->gameObject());
    const std::size_t count = object._components.size();
    for (std::size_t i = 0; i < count && i < object._components.size(); ++i)
        retire_component(*object._components[i]);
    // Unlinked before the erase below frees the object, since siblings() reads its parent.
    std::erase(object.transform().siblings(), &object.transform());
    _objects.erase(&object);
}

// Routines started by the callback belong to this world, whichever world is the newest.
void World::invoke_safely(const char* step, const std::function<void()>& call) {
    RoutineScheduler::Scope scope(_scheduler);
    try {
        call();
    } catch (const std::exception& e) {
        // An Update that throws "boom" is logged as "[E]> Update exception: boom", and the caller
        // goes on with the next behaviour.
        Log::Write(LogChannel::Error, std::string("[E]> ") + step + " exception: " + e.what());
    } catch (...) {
        Log::Write(LogChannel::Error, std::string("[E]> ") + step + " exception: unknown exception");
    }
}

}  // namespace platform::engine
