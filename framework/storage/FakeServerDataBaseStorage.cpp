#include "framework/storage/FakeServerDataBaseStorage.h"

#include <algorithm>

#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using document_json::FillMember;
using platform::text::Format;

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

// A damaged table keeps every row it can: bad rows and members are dropped (logged by the
// readers), a row's id follows its key, and the counter never falls below a stored player's
// number, so the next new player cannot share one.
bool FakeServerDataBaseStorage::TryFillFromJson(const nlohmann::ordered_json& json, std::string&) {
    bool whole = FillMember(json, "_clientinfodict", _clientinfodict);
    whole = FillMember(json, "_newestplayerid", _newestplayerid) && whole;
    std::uint64_t largest = 0;
    for (const auto& [uuid, row] : _clientinfodict) {
        if (row->Id != uuid) {
            Logger::Error("Storage load: a stored player row's id differs from its key; it takes its key");
            row->Id = uuid;
            whole = false;
        }
        if (row->PlayerData && row->PlayerData->InfoData)
            largest = std::max(largest, row->PlayerData->InfoData->SequenceId);
    }
    if (_newestplayerid < largest) {
        Logger::Error(
            Format("Storage load: _newestplayerid {0} is below a stored player's number; it becomes {1}",
                   _newestplayerid, largest));
        _newestplayerid = largest;
        whole = false;
    }
    return whole;
}

}  // namespace DIDadezazev
