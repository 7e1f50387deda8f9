#pragma once

#include "framework/core/Framework.h"
#include "framework/core/Module.h"

namespace DIDadezazev {

// Music and sounds.
class AudioManager : public Module<Framework> {
public:
    bool IsMusicOpen() const { return _is_music_open; }
    bool IsSoundOpen() const { return _is_sound_open; }
    void SetMusicOpen(bool is_open) { _is_music_open = is_open; }
    void SetSoundOpen(bool is_open) { _is_sound_open = is_open; }

private:
    bool _is_music_open = true;
    bool _is_sound_open = true;
};

}  // namespace DIDadezazev
