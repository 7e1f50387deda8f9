/*
 * Carries the audio settings as plain values; the transform is a bare pointer that is never freed
 * here, null until set.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/scene/Transform.h"

namespace DIDadezazev {

// The audio module's start-up settings.
struct AudioContext {
    std::string MusicResourceRootPath;
    std::string SoundResourceRootPath;
    platform::engine::Transform* DefaultAudioSourceTransform = nullptr;
    std::int32_t SameSoundMaxPlayingCount = 3;
};

}  // namespace DIDadezazev
