#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "fuzz/support/FuzzInput.h"

namespace DIDadezazev::Fuzz {

// One step of a frame-receiver input: a frame as a transport receives it (2-byte little-endian
// message id, then the body) and the length of the engine frame that follows.
struct FrameStep {
    std::span<const std::uint8_t> Frame;
    std::int64_t FrameMs = 16;

    static FrameStep Read(FuzzInput& input) {
        static constexpr std::int64_t frame_ms[4] = {16, 50, 500, 2000};
        FrameStep step;
        step.FrameMs = frame_ms[input.Byte() & 0x03];
        step.Frame = input.Piece();
        return step;
    }

    static void Write(FuzzInputWriter& writer, std::uint16_t id, const std::string& body) {
        std::string frame;
        frame.push_back(static_cast<char>(id & 0xFF));
        frame.push_back(static_cast<char>(id >> 8));
        writer.Byte(0).Piece(frame + body);
    }
};

}  // namespace DIDadezazev::Fuzz
