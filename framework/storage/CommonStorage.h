#pragma once

#include <cstdint>
#include <string>

#include "framework/storage/Storage.h"
#include "framework/storage/StorageDictionary.h"

namespace DIDadezazev {

// The device and settings record: the guest id, the audio switches, the automatic sign-in flag
// and a table of timestamps. A setter given the value already held changes nothing.
class CommonStorage : public Storage {
public:
    // Empty stands for no guest id yet; it is left out of the document.
    const std::string& UUID() const { return _uuid; }
    // A new id asks for an immediate save.
    void SetUUID(const std::string& uuid);
    bool MusicOpen() const { return _musicopen; }
    void SetMusicOpen(bool open);
    bool SoundOpen() const { return _soundopen; }
    void SetSoundOpen(bool open);
    bool AutoAppleLogin() const { return _autoapplelogin; }
    void SetAutoAppleLogin(bool value);
    // Key 1: the server time (ms) at which the idle reward window last opened by itself.
    StorageDictionary<std::int32_t, std::int64_t>& TimestampDict() { return _timestampdict; }
    const StorageDictionary<std::int32_t, std::int64_t>& TimestampDict() const { return _timestampdict; }

    nlohmann::ordered_json ToJson() const override;
    bool TryFillFromJson(const nlohmann::ordered_json& json, std::string& error) override;

private:
    std::string _uuid;
    bool _musicopen = true;
    bool _soundopen = true;
    bool _autoapplelogin = false;
    StorageDictionary<std::int32_t, std::int64_t> _timestampdict{false};
};

}  // namespace DIDadezazev
