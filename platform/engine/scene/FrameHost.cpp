/*
 * Runs the world frame by frame, either back to back or paced by a steady clock, until the frame
 * count is reached or a quit is requested. Both modes share the frame counter that times the
 * periodic preference saves, and both end in finish.
 */
#include "platform/engine/scene/FrameHost.h"

#include <chrono>
#include <thread>

#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Device.h"

namespace platform::engine {

namespace {
// The preferences store is flushed now and then, not only at the end, so that a killed process
// loses little.
constexpr std::uint64_t kPrefsSaveEveryFrames = 300;

int frame_rate() {
    const int target = Device::TargetFrameRate();
    return target > 0 ? target : FrameHost::DefaultFrameRate;
}
}  // namespace

void FrameHost::RunFixed(std::uint64_t frames, float frame_seconds) {
    for (std::uint64_t i = 0; i < frames && !Application::IsQuitRequested(); ++i) {
        _world.RunFrame(frame_seconds);
        if (++_frames_run % kPrefsSaveEveryFrames == 0) Prefs::Save();
    }
    finish();
}

void FrameHost::RunRealtime(std::uint64_t max_frames) {
    using Clock = std::chrono::steady_clock;
    // The first frame has no measured predecessor, so it gets the target length.
    float dt = 1.0f / static_cast<float>(frame_rate());
    std::uint64_t run = 0;
    while (!Application::IsQuitRequested() && (max_frames == 0 || run < max_frames)) {
        const Clock::time_point start = Clock::now();
        _world.RunFrame(dt);
        ++run;
        if (++_frames_run % kPrefsSaveEveryFrames == 0) Prefs::Save();
        const auto frame_length = std::chrono::duration<double>(1.0 / frame_rate());
        // The deadline counts from the frame's start, so work is included: at 60 frames per
        // second, 10 ms of work leaves about 6.7 ms of sleep. An overlong frame does not wait, and
        // dt then reports its real length.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frame_length));
        const Clock::time_point now = Clock::now();
        dt = std::chrono::duration<float>(now - start).count();
    }
    finish();
}

void FrameHost::finish() {
    // Quit comes before the save so that preferences changed by quit callbacks are stored too.
    _world.Quit();
    Prefs::Save();
}

}  // namespace platform::engine
