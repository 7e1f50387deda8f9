#pragma once

namespace platform::engine {

class World;

// A per-world engine facility (tween runner, animators, audio, pointer input, canvas update).
// A world makes each kind on first use (World::Service<T>), steps them once per frame after the
// step routines in ascending StepOrder (ties in the order they were made), and destroys them
// after its scene objects.
class WorldService {
public:
    explicit WorldService(World& world) : _world(world) {}
    virtual ~WorldService() = default;
    WorldService(const WorldService&) = delete;
    WorldService& operator=(const WorldService&) = delete;

    World& world() const { return _world; }

    virtual int StepOrder() const { return 0; }
    virtual void FrameStep(float dt) { (void)dt; }

private:
    World& _world;
};

}  // namespace platform::engine
