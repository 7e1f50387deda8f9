/*
 * Setters compare first, store, then report through dirty, so an unchanged value raises no event.
 * ToJson and TryFillFromJson share the member names, which must stay equal on both sides for a
 * saved value to be found again.
 */
#include "framework/storage/CommonStorage.h"

namespace DIDadezazev {

using document_json::FillMember;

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

// Every member is read, whatever the one before it held.
bool CommonStorage::TryFillFromJson(const nlohmann::ordered_json& json, std::string&) {
    bool whole = FillMember(json, "_uuid", _uuid);
    // FillMember stands left of && so that short-circuiting cannot skip it: with a number under
    // _uuid, whole is already false, yet _musicopen is still read and the result stays false.
    whole = FillMember(json, "_musicopen", _musicopen) && whole;
    whole = FillMember(json, "_soundopen", _soundopen) && whole;
    whole = FillMember(json, "_autoapplelogin", _autoapplelogin) && whole;
    return FillMember(json, "_timestampdict", _timestampdict) && whole;
}

}  // namespace DIDadezazev
