#pragma once

#include <cstdint>
#include <memory>

#include "battle/context/BattleContext.h"
#include "platform/fix64/Fix64.h"
#include "schemas/FrameSync.msg.h"
#include "schemas/Match.msg.h"

namespace DIDadezazev::Fuzz {

// The client's copy of a PVP battle, kept as the client's battle driver keeps it: each frame sync
// is filed by the driver's own rule, and every frame the server has confirmed is run.
class ClientBattleCopy {
public:
    ClientBattleCopy(const Protocol::S2C_EnterBattle& enter, std::shared_ptr<const IConfigSource> config);

    DIDadezazev::Battle::BattleContext& Context() { return *_context; }
    std::int32_t ServerFrame() const { return _status.ServerFrameId; }
    std::int32_t RoomId() const { return _room_id; }

    // Files the sync's groups; runs the confirmed frames, calling after_frame after each.
    template <class AfterFrame>
    void OnSyncFrame(const Protocol::S2C_SyncFrameCmd& s2c, AfterFrame&& after_frame) {
        file(s2c);
        auto& record = *_context->GameRecord;
        while (record.FrameCount <= _status.ServerFrameId &&
               _context->Battle->Status == DIDadezazev::Battle::BattleStatus_Playing) {
            run_frame();
            after_frame(record.FrameCount - 1);
        }
    }

    // The next upload, carrying the given operations.
    std::shared_ptr<Protocol::C2S_SyncFrameCmd> NextSync();

private:
    void file(const Protocol::S2C_SyncFrameCmd& s2c);
    void run_frame();
    static Protocol::SyncFrameClientStatus initial_status() {
        Protocol::SyncFrameClientStatus status;
        status.ServerFrameId = -1;
        status.ClientFrameId = -1;
        return status;
    }

    std::shared_ptr<DIDadezazev::Battle::BattleContext> _context;
    std::int32_t _room_id = 0;
    Protocol::SyncFrameClientStatus _status = initial_status();
    std::int32_t _client_frame = 0;
    platform::fix64::Fix64 _delta_time;
};

}  // namespace DIDadezazev::Fuzz
