#pragma once

#include <cstdint>

namespace DIDadezazev {

// The frame time in whole milliseconds for the module tree. Each frame's fraction of a
// millisecond is carried into the next frame, so the milliseconds passed add up to the frames'
// own time (60 frames of 16.67 ms give 1000 ms, not 960).
class FrameMilliseconds {
public:
    // The whole milliseconds of a frame of dt seconds (seconds x 1000 in float32) plus the carried
    // fraction, truncated toward zero. A non-finite or out-of-range frame gives 0 and carries nothing.
    std::int64_t Next(float dt);
    double Carry() const { return _carry; }

private:
    double _carry = 0.0;
};

}  // namespace DIDadezazev
