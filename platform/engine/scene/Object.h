#pragma once

#include <cstdint>
#include <string>

namespace platform::engine {

class World;

// Base of everything a weak handle can point at (scene objects and components). Each live object
// holds one slot of a process-wide table; the slot's generation changes when the object dies, so
// a stale handle answers "gone" instead of reaching freed memory.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t InstanceSlot() const { return _slot; }
    std::uint32_t InstanceGeneration() const { return _generation; }

    // Deferred: the object is destroyed at the end of the current frame of its world.
    static void Destroy(Object* object);
    bool IsDestroyRequested() const { return _destroy_requested; }

    // The live object in a slot when its generation still matches; null otherwise.
    static Object* Resolve(std::uint32_t slot, std::uint32_t generation);

protected:
    virtual World* world_of() const = 0;

private:
    friend class World;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
    bool _destroy_requested = false;
};

}  // namespace platform::engine
