#include "framework/storage/CommonStorage.h"

namespace DIDadezazev {

using storage_json::TryFillMember;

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

void CommonStorage::SetAutoAppleLogin(bool value) {
    if (_autoapplelogin == value) return;
    _autoapplelogin = value;
    dirty(false);
}

nlohmann::ordered_json CommonStorage::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (!_uuid.empty()) json["_uuid"] = _uuid;
    json["_musicopen"] = _musicopen;
    json["_soundopen"] = _soundopen;
    json["_autoapplelogin"] = _autoapplelogin;
    json["_timestampdict"] = _timestampdict.ToJson();
    return json;
}

bool CommonStorage::TryFillFromJson(const nlohmann::ordered_json& json, std::string& error) {
    return TryFillMember(json, "_uuid", _uuid, error) &&
           TryFillMember(json, "_musicopen", _musicopen, error) &&
           TryFillMember(json, "_soundopen", _soundopen, error) &&
           TryFillMember(json, "_autoapplelogin", _autoapplelogin, error) &&
           TryFillMember(json, "_timestampdict", _timestampdict, error);
}

}  // namespace DIDadezazev
