#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/scene/Object.h"

namespace platform::engine {

// A weak reference to a scene object or component: slot plus generation. After the target has
// been destroyed (at the end of the frame in which Destroy was asked) Get() answers null.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) {
        if (target != nullptr) {
            _slot = target->InstanceSlot();
            _generation = target->InstanceGeneration();
        }
    }

    T* Get() const {
        if (_generation == 0) return nullptr;
        return dynamic_cast<T*>(Object::Resolve(_slot, _generation));
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }

    friend bool operator==(const Handle&, const Handle&) = default;

    // Slot and generation in one value: distinct for every target ever referred to.
    std::uint64_t Identity() const { return (std::uint64_t{_slot} << 32) | _generation; }

private:
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

}  // namespace platform::engine

template <class T>
struct std::hash<platform::engine::Handle<T>> {
    std::size_t operator()(const platform::engine::Handle<T>& handle) const noexcept {
        return std::hash<std::uint64_t>{}(handle.Identity());
    }
};
