#pragma once

#include <cstdint>
#include <memory>

#include "battle_client/driver/IBattleFrameChannel.h"
#include "net/ProtocolManager.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

class BattleManager;
class Framework;

// The PVP driver's link to the battle server: frame syncs go out by UDP (to the in-process battle
// server in single mode), received frame groups go to the driver, the clock is the lobby's.
class PvpFrameChannel : public IBattleFrameChannel {
public:
    PvpFrameChannel(BattleManager& driver, Framework& framework);
    ~PvpFrameChannel() override;
    PvpFrameChannel(const PvpFrameChannel&) = delete;
    PvpFrameChannel& operator=(const PvpFrameChannel&) = delete;

    void SendSyncFrame(const std::shared_ptr<Protocol::C2S_SyncFrameCmd>& message) override;
    std::int64_t GetServerTimestamp() const override;
    void CheckUpdateUDP(std::int64_t last_sync_timestamp) override;
    void SyncWaitingWindow(std::int32_t wait_times, std::int32_t max_wait_times,
                           std::int64_t waiting_seconds) override;
    void CloseWaitingWindow() override;

private:
    ProtocolManager* dispatcher() const;
    // Null once the framework is gone, as when a test world is torn down around a live channel.
    Framework* framework() const;

    platform::engine::Handle<BattleManager> _driver;
    platform::engine::Handle<Framework> _framework;
    ProtocolListenerId _listener_id{};
    bool _listening = false;
};

}  // namespace DIDadezazev
