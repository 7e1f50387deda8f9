#include "framework/storage/FakeServerDataBaseStorage.h"

namespace DIDadezazev {

using storage_json::TryFillMember;

void FakeServerDataBaseStorage::SetNewestPlayerID(std::uint64_t value) {
    if (_newestplayerid == value) return;
    _newestplayerid = value;
    dirty(false);
}

nlohmann::ordered_json FakeServerDataBaseStorage::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["_clientinfodict"] = _clientinfodict.ToJson();
    json["_newestplayerid"] = _newestplayerid;
    return json;
}

bool FakeServerDataBaseStorage::TryFillFromJson(const nlohmann::ordered_json& json, std::string& error) {
    return TryFillMember(json, "_clientinfodict", _clientinfodict, error) &&
           TryFillMember(json, "_newestplayerid", _newestplayerid, error);
}

}  // namespace DIDadezazev
