/*
 * Keeps a client-side battle in step with the server by filing the frames of each sync into its
 * own game record, ticking the battle over them and reporting its progress in the next upload.
 */
#include "fuzz/support/ClientBattleCopy.h"

#include "battle/frame/FrameSyncReceipt.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "framework/config/records/TarvaneConfig.h"
#include "progression/TreasureExtension.h"

namespace DIDadezazev::Fuzz {

ClientBattleCopy::ClientBattleCopy(const Protocol::S2C_EnterBattle& enter,
                                   std::shared_ptr<const IConfigSource> config)
    : _context(std::make_shared<DIDadezazev::Battle::BattleContext>(
          config, Progression::TreasureExtension::BattleDropOpener(),
          enter.Battle ? enter.Battle->Clone() : nullptr,
          enter.GameRecord ? enter.GameRecord->Clone() : nullptr)),
      _room_id(enter.RoomId) {
    const auto game = config->SingleConfig<TarvaneConfig>();
    _delta_time =
        platform::fix64::Fix64(game ? game->LogicFrameMillisecond : 0) / platform::fix64::Fix64(1000);
}

void ClientBattleCopy::file(const Protocol::S2C_SyncFrameCmd& s2c) {
    // A sync of another room must not put its frames into this record.
    if (s2c.RoomId != _room_id) return;
    DIDadezazev::Battle::FrameSyncReceipt::FileNewerFrames(*_context->GameRecord, _status, s2c);
}

void ClientBattleCopy::run_frame() {
    DIDadezazev::Battle::BattleExtension::TickDrive(*_context, _delta_time);
}

std::shared_ptr<Protocol::C2S_SyncFrameCmd> ClientBattleCopy::NextSync() {
    auto c2s = std::make_shared<Protocol::C2S_SyncFrameCmd>();
    c2s->RoomId = _room_id;
    // Counts uploads from 1, while the server frame starts at -1.
    c2s->ClientFrameId = ++_client_frame;
    c2s->ReceiveServerFrameId = _status.ServerFrameId;
    return c2s;
}

}  // namespace DIDadezazev::Fuzz
