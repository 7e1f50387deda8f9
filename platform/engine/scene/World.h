#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Routine.h"
#include "platform/engine/scene/WorldService.h"

namespace platform::engine {

// Owns the scene objects and runs frames. One frame: every behaviour's per-frame call in creation
// order (Start first for behaviours that have not started), then the step routines, then the
// engine services (tweens, animators, audio, canvas), then the destroys asked for during the frame.
// A failure escaping a behaviour's callback or a service step is caught there, logged as an error,
// and the frame goes on.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    const std::vector<Transform*>& Roots() const { return _roots; }
    // A path from a root object ("a/b/c"); null when any step is missing.
    GameObject* Find(std::string_view path) const;

    void RunFrame(float dt);
    // The engine's quit callback: OnApplicationQuit on every awoken behaviour, in creation order.
    void Quit();

    RoutineScheduler& Scheduler() { return _scheduler; }

    // The engine service of kind T of this world, made on first use.
    template <class T>
    requires std::is_base_of_v<WorldService, T> T& Service() {
        for (const auto& service : _services)
            if (auto* found = dynamic_cast<T*>(service.get())) return *found;
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        _services.push_back(std::move(made));
        return ref;
    }
    // The world whose scheduler is the current one: the world running a frame or a callback now
    // (outside every frame, the newest scheduler's); null when no world's scheduler is current.
    static World* Current();
    std::uint64_t FrameCount() const { return _frame_count; }
    std::size_t ObjectCount() const { return _objects.size(); }

private:
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    void component_added(Component& component);
    void object_activation_changed(GameObject& object, bool active);
    void notify_live_change(Behaviour& behaviour, bool live);
    void queue_destroy(Object* object);
    void flush_destroys();
    void destroy_object(GameObject& object);
    void destroy_component(Component& component);
    void retire_component(Component& component);
    void awake(Component& component);
    void update_behaviours(float dt);
    void step_services(float dt);
    void invoke_safely(const char* step, const std::function<void()>& call);

    RoutineScheduler _scheduler;
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Behaviour*> _behaviours;
    std::vector<Handle<Object>> _pending_destroys;
    std::vector<std::unique_ptr<WorldService>> _services;
    std::uint64_t _frame_count = 0;
    bool _in_teardown = false;
};

}  // namespace platform::engine
