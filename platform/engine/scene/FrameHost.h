#pragma once

#include <cstdint>

namespace platform::engine {

class World;

// Drives a world's frames. Real-time mode sleeps to the device's frame-rate target and hands each
// frame the real time since the previous one; fixed-step mode runs frames of a fixed length back
// to back (headless runs and tests). Either mode ends early when Application::RequestQuit is
// called, and ends with the world's quit callback and a save of the preferences store.
class FrameHost {
public:
    static constexpr float FixedFrameSeconds = 0.016f;
    static constexpr int DefaultFrameRate = 60;

    explicit FrameHost(World& world) : _world(world) {}

    // Runs `frames` frames of `frame_seconds` each, without sleeping.
    void RunFixed(std::uint64_t frames, float frame_seconds = FixedFrameSeconds);
    // Runs until a quit is requested, or for max_frames frames when that is above 0.
    void RunRealtime(std::uint64_t max_frames = 0);

    std::uint64_t FramesRun() const { return _frames_run; }

private:
    void finish();

    World& _world;
    std::uint64_t _frames_run = 0;
};

}  // namespace platform::engine
