#pragma once

#include <cstdint>

namespace platform::engine {

// The frame clock, set by the world at the start of each frame.
class Time {
public:
    static float DeltaTime() { return _delta_time; }
    static std::uint64_t FrameCount() { return _frame_count; }

private:
    friend class World;
    static inline float _delta_time = 0.0f;
    static inline std::uint64_t _frame_count = 0;
};

}  // namespace platform::engine
