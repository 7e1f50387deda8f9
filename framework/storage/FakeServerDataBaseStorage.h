#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/storage/Storage.h"
#include "framework/storage/StorageDictionary.h"
#include "schemas/Server.msg.h"

namespace DIDadezazev {

// The in-process lobby server's player table: one client record per guest id, and the last
// player number handed out. Kept here, with the other records of the storage registry, so the
// framework can restore it; the server rules read and change it.
class FakeServerDataBaseStorage : public Storage {
public:
    using ClientInfoDictionary = StorageDictionary<std::string, std::shared_ptr<ClientData>>;

    ClientInfoDictionary& ClientInfoDict() { return _clientinfodict; }
    const ClientInfoDictionary& ClientInfoDict() const { return _clientinfodict; }
    std::uint64_t NewestPlayerID() const { return _newestplayerid; }
    // A different value is stored and reported without an immediate save.
    void SetNewestPlayerID(std::uint64_t value);

    nlohmann::ordered_json ToJson() const override;
    bool TryFillFromJson(const nlohmann::ordered_json& json, std::string& error) override;

private:
    ClientInfoDictionary _clientinfodict{false};
    std::uint64_t _newestplayerid = 0;
};

}  // namespace DIDadezazev
