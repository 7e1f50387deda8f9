/*
 * Hands out slots in a shared table and checks handles against them. A slot is reused after its
 * object dies, and the raised generation tells the new occupant from the old one.
 */
#include "platform/engine/scene/Object.h"

#include <vector>

#include "platform/engine/scene/World.h"

namespace platform::engine {

namespace {
struct Slot {
    Object* object = nullptr;
    // Starts at 1 because a Handle treats generation 0 as empty.
    std::uint32_t generation = 1;
};

// Main thread only, like every scene object.
struct SlotTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free_slots;
};

SlotTable& table() {
    static SlotTable instance;
    return instance;
}
}  // namespace

Object::Object() {
    SlotTable& t = table();
    if (t.free_slots.empty()) {
        t.slots.push_back({});
        _slot = static_cast<std::uint32_t>(t.slots.size() - 1);
    } else {
        _slot = t.free_slots.back();
        t.free_slots.pop_back();
    }
    t.slots[_slot].object = this;
    _generation = t.slots[_slot].generation;
}

Object::~Object() {
    SlotTable& t = table();
    t.slots[_slot].object = nullptr;
    // A handle holding generation 1 no longer matches once this reads 2, even after the slot is
    // reused.
    ++t.slots[_slot].generation;
    t.free_slots.push_back(_slot);
}

void Object::Destroy(Object* object) {
    // A repeated request is ignored, so an object is queued for destruction once.
    if (object == nullptr || object->_destroy_requested) return;
    World* world = object->world_of();
    // A component not yet attached has no world; the request is dropped and its flag stays clear.
    if (world == nullptr) return;
    object->_destroy_requested = true;
    world->queue_destroy(object);
}

Object* Object::Resolve(std::uint32_t slot, std::uint32_t generation) {
    SlotTable& t = table();
    if (slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace platform::engine
