#pragma once

#include "net/FakeProtocolServer.h"
#include "net/ProtocolManager.h"

namespace DIDadezazev::Server {
class FakeLobbyServer;
class FakeBattleServer;
}  // namespace DIDadezazev::Server

namespace DIDadezazev {

// The in-process protocol server of single mode, a submodule of the message dispatcher: hosts the
// lobby server and the battle server and carries the messages they send each other.
class TarvaneFakeProtocolServer : public FakeProtocolServer {
public:
    // The in-process host of single mode honours debug requests; a host made for anything else
    // clears this and every debug request is refused with a warning.
    bool AllowDebug = true;

    Server::FakeLobbyServer* LobbyServer() const;
    Server::FakeBattleServer* BattleServer() const;

    void OnRegisterProtocolReceiver() override;

    // Queues the object itself for the other in-process server.
    void SendToFakeServer(ProtocolPtr protocol) { post_between_servers(std::move(protocol)); }
    void SendToFakeServer(ProtocolPtr protocol, ProtocolType reply_type, ProtocolCallback on_success,
                          std::function<void()> on_failed);

protected:
    Routine on_init(ParamList param_list) override;
    // The lobby and battle servers' messages to each other never come from a client.
    bool accepts_from_client(ProtocolType type) const override;
};

}  // namespace DIDadezazev
