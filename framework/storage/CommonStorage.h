#pragma once

#include <string>

#include "framework/storage/Storage.h"

namespace DIDadezazev {

// The device and settings record: guest id and the audio switches.
class CommonStorage : public Storage {
public:
    const std::string& UUID() const { return _uuid; }
    // A new id asks for an immediate save.
    void SetUUID(const std::string& uuid);
    bool MusicOpen() const { return _musicopen; }
    void SetMusicOpen(bool open);
    bool SoundOpen() const { return _soundopen; }
    void SetSoundOpen(bool open);

private:
    std::string _uuid;
    bool _musicopen = true;
    bool _soundopen = true;
};

}  // namespace DIDadezazev
