/*
 * Hosts the lobby and battle servers as submodules and passes messages between them in process. A
 * message that awaits an answer first registers a typed waiter with the base class and is then
 * posted. Messages of that internal traffic are told apart by name prefix and refused when they
 * come from a client.
 */
#include "server/host/TarvaneFakeProtocolServer.h"

#include "framework/core/Logger.h"
#include "schemas/ServerProtocol.msg.h"
#include "server/host/FakeBattleServer.h"
#include "server/host/FakeLobbyServer.h"

namespace DIDadezazev {

Server::FakeLobbyServer* TarvaneFakeProtocolServer::LobbyServer() const {
    return submodule<Server::FakeLobbyServer>();
}
Server::FakeBattleServer* TarvaneFakeProtocolServer::BattleServer() const {
    return submodule<Server::FakeBattleServer>();
}

Routine TarvaneFakeProtocolServer::on_init(ParamList param_list) {
    // The base is initialised before the two servers are registered on it, lobby first.
    co_await FakeProtocolServer::on_init(std::move(param_list));
    co_await register_submodule<Server::FakeLobbyServer>();
    co_await register_submodule<Server::FakeBattleServer>();
}

void TarvaneFakeProtocolServer::OnRegisterProtocolReceiver() {
    // Either server may be absent, in which case its receivers are skipped.
    if (auto* lobby = LobbyServer()) lobby->OnRegisterProtocolReceiver();
    if (auto* battle = BattleServer()) battle->OnRegisterProtocolReceiver();
}

void TarvaneFakeProtocolServer::SendToFakeServer(ProtocolPtr protocol, ProtocolType reply_type,
                                                 ProtocolCallback on_success,
                                                 std::function<void()> on_failed) {
    // The base's waiter table is typed; these are the replies the two servers await of each other.
    const auto typed = [&on_success]<class T>(T*) {
        // Captures on_success by copy, since the reply arrives after this call's parameters are
        // gone.
        return std::function<void(const std::shared_ptr<T>&)>(
            [on_success](const std::shared_ptr<T>& reply) { on_success(reply); });
    };
    // Each awaited reply type needs its own branch, because AddWaitProtocol takes the type at
    // compile time. A type without a branch is logged and its message still posted, with neither
    // callback registered.
    if (reply_type == &Protocol::B2L_CreateBattle::Descriptor())
        AddWaitProtocol<Protocol::B2L_CreateBattle>(typed(static_cast<Protocol::B2L_CreateBattle*>(nullptr)),
                                                    std::move(on_failed));
    else if (reply_type == &Protocol::L2B_OnBattleResult::Descriptor())
        AddWaitProtocol<Protocol::L2B_OnBattleResult>(
            typed(static_cast<Protocol::L2B_OnBattleResult*>(nullptr)), std::move(on_failed));
    else
        Logger::Error("SendToFakeServer: no server waits for a reply of type " + reply_type->FullName());
    // Posted after the waiter is in place, so a prompt reply finds it.
    post_between_servers(std::move(protocol));
}

bool TarvaneFakeProtocolServer::accepts_from_client(ProtocolType type) const {
    const std::string& name = type->Name();
    // rfind from position 0 can match only at the start, which makes it a prefix test:
    // B2L_CreateBattle is refused, C2S_DebugMedal passes.
    return name.rfind("B2L_", 0) != 0 && name.rfind("L2B_", 0) != 0;
}

}  // namespace DIDadezazev
