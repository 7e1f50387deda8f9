#pragma once

#include <cstdint>
#include <memory>

#include "battle_client/driver/IBattleFrameChannel.h"
#include "net/ProtocolManager.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

class BattleManager;

// A PVP battle's link to the battle server: frame syncs go out as UDP datagrams (the in-process
// server in single mode), received frame groups reach the driver, the clock is the lobby's server
// clock, a silent channel is restarted by the lobby manager and the waiting window is the battle's
// own. Its frame-sync listener lives as long as the channel.
class LobbyBattleFrameChannel : public IBattleFrameChannel {
public:
    explicit LobbyBattleFrameChannel(BattleManager& driver);
    ~LobbyBattleFrameChannel() override;
    LobbyBattleFrameChannel(const LobbyBattleFrameChannel&) = delete;
    LobbyBattleFrameChannel& operator=(const LobbyBattleFrameChannel&) = delete;

    void SendSyncFrame(const std::shared_ptr<Protocol::C2S_SyncFrameCmd>& message) override;
    std::int64_t GetServerTimestamp() const override;
    void CheckUpdateUDP(std::int64_t last_sync_timestamp) override;
    void SyncWaitingWindow(std::int32_t wait_times, std::int32_t max_wait_times,
                           std::int64_t waiting_seconds) override;
    void CloseWaitingWindow() override;

    // Makes every PVP battle driver use this channel.
    static void Install();

private:
    platform::engine::Handle<BattleManager> _driver;
    ProtocolListenerId _sync_listener = 0;
    bool _listening = false;
};

}  // namespace DIDadezazev
