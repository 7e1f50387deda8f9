/*
 * Links a battle driver to the protocol dispatcher, the shared clock, the lobby and the waiting
 * window. Construction registers for incoming frame messages and destruction removes that
 * registration. Both driver and framework are held by handles, so each call resolves them again
 * and falls back to doing nothing, or to zero for the clock.
 */
#include "lobby/flow/PvpFrameChannel.h"

#include "battle_client/driver/BattleManager.h"
#include "battle_client/windows/BattleWindows.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/flow/LobbyFlowServices.h"

namespace DIDadezazev {

PvpFrameChannel::PvpFrameChannel(BattleManager& driver, Framework& framework)
    : _driver(&driver), _framework(&framework) {
    if (ProtocolManager* protocol = dispatcher()) {
        // The callback gets its own handle instead of capturing this, so it depends on the
        // driver's life and not on the channel's.
        platform::engine::Handle<BattleManager> handle = _driver;
        _listener_id = protocol->RegisterProtocolListener<Protocol::S2C_SyncFrameCmd>(
            [handle](const std::shared_ptr<Protocol::S2C_SyncFrameCmd>& s2c) {
                if (BattleManager* live = handle.Get()) live->OnSyncFrameCmd(s2c);
            });
        // Set only after a registration, so that the destructor knows whether _listener_id is
        // real. A channel built without a dispatcher never listens later.
        _listening = true;
    }
}

PvpFrameChannel::~PvpFrameChannel() {
    if (!_listening) return;
    // The dispatcher is looked up again because it may have gone since construction, and then
    // there is nothing to deregister from.
    if (ProtocolManager* protocol = dispatcher())
        protocol->DeregisterProtocolListener<Protocol::S2C_SyncFrameCmd>(_listener_id);
}

Framework* PvpFrameChannel::framework() const {
    return _framework.Get();
}

ProtocolManager* PvpFrameChannel::dispatcher() const {
    return LobbyDispatcher(framework());
}

void PvpFrameChannel::SendSyncFrame(const std::shared_ptr<Protocol::C2S_SyncFrameCmd>& message) {
    // Without a dispatcher the message is dropped and the caller is not told.
    if (ProtocolManager* protocol = dispatcher()) protocol->SendByUDP(message);
}

std::int64_t PvpFrameChannel::GetServerTimestamp() const {
    Framework* root = framework();
    // Zero stands for an unavailable clock, so callers should not read it as a real time.
    if (root == nullptr || root->ShareDataManager() == nullptr) return 0;
    return root->ShareDataManager()->Data<CommonShareData>()->GetServerTimestamp();
}

void PvpFrameChannel::CheckUpdateUDP(std::int64_t last_sync_timestamp) {
    if (LobbyManager* lobby = LobbyFlowServices::Lobby(framework()))
        lobby->CheckUpdateUDP(last_sync_timestamp);
}

void PvpFrameChannel::SyncWaitingWindow(std::int32_t wait_times, std::int32_t max_wait_times,
                                        std::int64_t waiting_seconds) {
    if (Framework* root = framework(); root && root->UIManager())
        BattleWindows::SyncWaitingWindow(*root->UIManager(), wait_times, max_wait_times, waiting_seconds);
}

void PvpFrameChannel::CloseWaitingWindow() {
    if (Framework* root = framework(); root && root->UIManager())
        BattleWindows::CloseWaitingWindow(*root->UIManager());
}

}  // namespace DIDadezazev
