/*
 * Connects a battle driver to the network, the shared clock, the lobby and the waiting window.
 * Incoming frame commands go from the protocol listener to the driver, while outgoing calls are
 * forwarded to whichever service handles them. The services are looked up again on each call
 * instead of being stored, so a call made when one is absent does nothing or returns 0. Install
 * has to run before a driver asks the factory for its channel.
 */
#include "lobby/common/LobbyBattleFrameChannel.h"

#include "battle_client/driver/BattleManager.h"
#include "battle_client/windows/BattleWindows.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/LobbyManager.h"
#include "net/NetManager.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev {

namespace {
// Null when the framework, its network manager or the protocol manager is absent; callers must
// test for that.
ProtocolManager* dispatcher() {
    Framework* framework = Framework::Instance();
    auto* net = framework ? dynamic_cast<NetManager*>(framework->NetManager()) : nullptr;
    return net ? net->ProtocolManager() : nullptr;
}
}  // namespace

LobbyBattleFrameChannel::LobbyBattleFrameChannel(BattleManager& driver) : _driver(&driver) {
    ProtocolManager* protocol = dispatcher();
    if (protocol == nullptr) return;
    // The driver can go before the channel does; a group that arrives then is dropped.
    _sync_listener = protocol->RegisterProtocolListener<Protocol::S2C_SyncFrameCmd>(
        [driver = _driver](const std::shared_ptr<Protocol::S2C_SyncFrameCmd>& s2c) {
            // The lambda captures a copy of the handle, not this, and asks it for the driver on
            // each message.
            if (BattleManager* live = driver.Get()) live->OnSyncFrameCmd(s2c);
        });
    // Set only after registration, so the destructor does not try to remove a listener that was
    // never added.
    _listening = true;
}

LobbyBattleFrameChannel::~LobbyBattleFrameChannel() {
    if (!_listening) return;
    // Looked up again because the protocol manager may be gone by now, in which case there is
    // nothing to deregister from.
    if (ProtocolManager* protocol = dispatcher())
        protocol->DeregisterProtocolListener<Protocol::S2C_SyncFrameCmd>(_sync_listener);
}

// Without a protocol manager the message is dropped; it is neither queued nor reported to the
// caller.
void LobbyBattleFrameChannel::SendSyncFrame(const std::shared_ptr<Protocol::C2S_SyncFrameCmd>& message) {
    if (ProtocolManager* protocol = dispatcher()) protocol->SendByUDP(message);
}

// A result of 0 means that no clock was available, not a real time.
std::int64_t LobbyBattleFrameChannel::GetServerTimestamp() const {
    Framework* framework = Framework::Instance();
    if (framework == nullptr || framework->ShareDataManager() == nullptr) return 0;
    return framework->ShareDataManager()->Data<CommonShareData>()->GetServerTimestamp();
}

// Only forwards the timestamp; whether the channel needs a restart is left to the lobby manager.
void LobbyBattleFrameChannel::CheckUpdateUDP(std::int64_t last_sync_timestamp) {
    Framework* framework = Framework::Instance();
    SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    if (LobbyManager* lobby = container ? container->Subsystem<LobbyManager>() : nullptr)
        lobby->CheckUpdateUDP(last_sync_timestamp);
}

void LobbyBattleFrameChannel::SyncWaitingWindow(std::int32_t wait_times, std::int32_t max_wait_times,
                                                std::int64_t waiting_seconds) {
    Framework* framework = Framework::Instance();
    if (framework != nullptr && framework->UIManager() != nullptr)
        BattleWindows::SyncWaitingWindow(*framework->UIManager(), wait_times, max_wait_times,
                                         waiting_seconds);
}

void LobbyBattleFrameChannel::CloseWaitingWindow() {
    Framework* framework = Framework::Instance();
    if (framework != nullptr && framework->UIManager() != nullptr)
        BattleWindows::CloseWaitingWindow(*framework->UIManager());
}

// Registers a factory that builds a new channel for each driver it is called with.
void LobbyBattleFrameChannel::Install() {
    SetBattleFrameChannelFactory(
        [](BattleManager& driver) { return std::make_shared<LobbyBattleFrameChannel>(driver); });
}

}  // namespace DIDadezazev
