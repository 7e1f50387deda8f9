#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "fuzz/support/FuzzInput.h"

namespace DIDadezazev::Fuzz {

// One step of a host session input: the request class (HostRequestClasses), how it is sent, the
// frames that follow, and the request's encoding.
struct HostStep {
    std::uint8_t Request = 0;
    // The token as the body gives it (else the live one is put in).
    bool KeepToken = false;
    // The live room, the player's battle and id go into the request where it leaves them out.
    bool RealBattle = true;
    std::int32_t Frames = 1;
    std::int64_t FrameMs = 16;
    std::span<const std::uint8_t> Body;

    static HostStep Read(FuzzInput& input) {
        static constexpr std::int64_t frame_ms[4] = {16, 50, 200, 1000};
        HostStep step;
        step.Request = input.Byte();
        const std::uint8_t flags = input.Byte();
        step.Frames = flags & 0x0F;
        step.KeepToken = (flags & 0x10) != 0;
        step.RealBattle = (flags & 0x20) == 0;
        step.FrameMs = frame_ms[(flags >> 6) & 0x03];
        step.Body = input.Piece();
        return step;
    }

    static void Write(FuzzInputWriter& writer, std::uint8_t request, std::uint8_t frames,
                      const std::string& body) {
        writer.Byte(request).Byte(static_cast<std::uint8_t>(frames & 0x0F)).Piece(body);
    }
};

}  // namespace DIDadezazev::Fuzz
