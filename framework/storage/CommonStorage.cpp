#include "framework/storage/CommonStorage.h"

namespace DIDadezazev {

void CommonStorage::SetUUID(const std::string& uuid) {
    if (_uuid == uuid) return;
    _uuid = uuid;
    dirty(true);
}

void CommonStorage::SetMusicOpen(bool open) {
    if (_musicopen == open) return;
    _musicopen = open;
    dirty(false);
}

void CommonStorage::SetSoundOpen(bool open) {
    if (_soundopen == open) return;
    _soundopen = open;
    dirty(false);
}

}  // namespace DIDadezazev
