#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/IConfigSource.h"
#include "fuzz/support/HostClient.h"
#include "net/ProtocolWaitData.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Fuzz {

// A request a forged or broken client may send, with extreme or foreign values, and what the
// in-process host must answer: a reply of type Reply whose result is Expected, with the player's
// record and the server clock left as they were.
struct ForgedRequest {
    std::string Name;
    // Lobby, or InPve for the exits of the PVE battle the player was handed.
    HostClient::State From = HostClient::State::Lobby;
    ProtocolPtr Request;
    const platform::proto::MessageDescriptor* Reply = nullptr;
    std::function<std::int32_t(const platform::proto::Message&)> ResultOf;
    Common::Result Expected = Common::Result_ParamError;
};

// The forged requests for a player past the tutorial: cards are chosen from what the player holds
// and lacks. The PVE exits forge the battle handed out (none without one); they carry no game
// record, so the sender puts in the live one, as the host fuzz target does.
std::vector<ForgedRequest> ForgedRequests(const IConfigSource& config, const Common::PlayerData& player,
                                          const std::shared_ptr<Battle::Battle>& handed_pve);

}  // namespace DIDadezazev::Fuzz
