#pragma once

#include <cstdint>
#include <memory>

#include "schemas/FrameSync.msg.h"

namespace DIDadezazev {

// The driver's link to the battle server in a PVP battle, made by the network layer: it sends the
// frame syncs, answers the server clock, restarts a silent UDP channel and shows the waiting
// window. The channel also hands received S2C_SyncFrameCmd messages to
// BattleManager::OnSyncFrameCmd from the dispatcher's listener. A PVE battle needs none.
class IBattleFrameChannel {
public:
    virtual ~IBattleFrameChannel() = default;
    virtual void SendSyncFrame(const std::shared_ptr<Protocol::C2S_SyncFrameCmd>& message) = 0;
    virtual std::int64_t GetServerTimestamp() const = 0;
    virtual void CheckUpdateUDP(std::int64_t last_sync_timestamp) = 0;
    // The waiting window for another player: opened (or refreshed) with the wait counts and seconds.
    virtual void SyncWaitingWindow(std::int32_t wait_times, std::int32_t max_wait_times,
                                   std::int64_t waiting_seconds) = 0;
    virtual void CloseWaitingWindow() = 0;
};

class BattleManager;

// Makes the frame channel of a PVP battle; the lobby's battle flow implements it and registers in
// the subsystem container (none registered: a PVP battle runs no frames).
class IBattleFrameChannelFactory {
public:
    virtual ~IBattleFrameChannelFactory() = default;
    virtual std::shared_ptr<IBattleFrameChannel> CreateFrameChannel(BattleManager& driver) = 0;
};

}  // namespace DIDadezazev
