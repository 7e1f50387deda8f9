#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "battle/context/BattleContext.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Common.msg.h"
#include "schemas/FrameSync.msg.h"
#include "schemas/Match.msg.h"
#include "server/ServerInterfaces.h"

namespace DIDadezazev::Server {

// The battle server's running copy of one two-player battle. Held by shared ownership (the room
// table, the token entries, the pending upload), so a room removed inside its own tick stays valid
// until that tick returns.
class BattleRoom : public std::enable_shared_from_this<BattleRoom> {
public:
    IBattleServerContext* BattleServerContext = nullptr;
    std::vector<std::shared_ptr<IClientContext>> ClientList;
    Protocol::BattleResultUploadStatus UploadStatus = Protocol::BattleResultUploadStatus_None;
    Protocol::SyncFrameType SyncFrameType = Protocol::SyncFrameType_Wait;
    std::int32_t WaitBattlePlayerID = 0;
    std::int32_t CurrentWaitTimes = 0;
    std::int64_t StartWaitTimestamp = 0;
    std::int32_t ID = 0;
    std::shared_ptr<Battle::BattleContext> BattleContext;
    std::recursive_mutex BattleContextLock;
    std::int64_t LogicFrameMillisecond = 0;
    platform::fix64::Fix64 DeltaTime;
    std::shared_ptr<Common::SchedulerLong> LogicScheduler;
    std::shared_ptr<Common::SchedulerLong> SyncScheduler;
    std::shared_ptr<Common::SchedulerLong> DestoryScheduler;
    // Set once the room asked to be removed; a removed room no longer ticks or files operations.
    bool Destroyed = false;
};

// The battle room's rules.
class BattleRoomExtension {
public:
    static constexpr std::int64_t DestroyDelayMillisecond = 3000;

    // False (logged) when the configuration cannot run a room: no TarvaneConfig row, or a logic
    // frame of 0 or less.
    static bool Init(BattleRoom& room, IBattleServerContext& context,
                     std::vector<std::shared_ptr<IClientContext>> client_list, std::int32_t room_id,
                     std::shared_ptr<DIDadezazev::Battle::Battle> battle,
                     std::shared_ptr<Protocol::GameRecord> game_record,
                     std::shared_ptr<const IConfigSource> config);
    static void Tick(BattleRoom& room, std::int64_t ms);
    static bool CheckWait(BattleRoom& room);
    static bool CheckContinuePlay(BattleRoom& room);
    static void SyncFrame(BattleRoom& room, bool battle_finished);
    static void UploadBattleResult(const std::shared_ptr<BattleRoom>& room,
                                   const std::shared_ptr<Protocol::B2L_OnBattleResult>& b2l);
    static void OnClientSyncFrame(BattleRoom& room, const std::shared_ptr<Protocol::C2S_SyncFrameCmd>& c2s,
                                  std::int32_t battle_player_id);
    static void OnRequireBattleStatus(BattleRoom& room,
                                      const std::shared_ptr<Protocol::C2S_RequireBattleStatus>& c2s,
                                      const IClientContext& client);

    static bool IsDebugOperation(Protocol::OperationType type) { return type >= 101 && type <= 104; }

private:
    static std::shared_ptr<IClientContext> find_client(const BattleRoom& room, std::int32_t battle_player_id);
};

}  // namespace DIDadezazev::Server
