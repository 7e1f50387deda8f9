/*
 * Runs one battle on the battle server: it steps the simulation by a fixed frame length, passes
 * the players' commands on to the clients and reports the result to the lobby. Init must succeed
 * before the first Tick. From then on OnClientSyncFrame files commands and confirmations in the
 * GameRecord, and Tick uses that record to decide whether to wait, step or send frames. When play
 * stops, UploadStatus goes from None through Uploading to UploadFinished, and only then does the
 * countdown to removal start. Tick and the client message handlers share the record, so they take
 * BattleContextLock.
 */
#include "progression/TreasureExtension.h"
#include "server/battle/BattleRoom.h"

#include <algorithm>

#include "battle/tick/BattleExtensionFrame.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/ServerEnvironment.h"
#include "progression/ServerNames.h"
#include "schemas/Match.msg.h"

namespace DIDadezazev::Server {

using platform::fix64::Fix64;
using platform::text::Format;

namespace {
std::shared_ptr<Common::SchedulerLong> new_scheduler(std::int64_t period) {
    return Progression::CommonExtension::Init(std::make_shared<Common::SchedulerLong>(), period);
}
}  // namespace

// The configuration is checked after the context and wait state are set, so a false return leaves
// a room with a BattleContext but without schedulers or a frame length. Such a room is not ready
// for Tick.
bool BattleRoomExtension::Init(BattleRoom& room, IBattleServerContext& context,
                               std::vector<std::shared_ptr<IClientContext>> client_list, std::int32_t room_id,
                               std::shared_ptr<DIDadezazev::Battle::Battle> battle,
                               std::shared_ptr<Protocol::GameRecord> game_record,
                               std::shared_ptr<const IConfigSource> config) {
    room.BattleServerContext = &context;
    room.ClientList = std::move(client_list);
    room.ID = room_id;
    room.BattleContext =
        std::make_shared<Battle::BattleContext>(config, Progression::TreasureExtension::BattleDropOpener(),
                                                std::move(battle), std::move(game_record));
    room.SyncFrameType = Protocol::SyncFrameType_Wait;
    room.WaitBattlePlayerID = 0;
    room.CurrentWaitTimes = 0;
    // The opening wait is measured from here: CheckWait stops waiting for missing players
    // MaxWaitMillisecond after this stamp.
    room.StartWaitTimestamp = Progression::ServerEnvironment::TotalMilliseconds();
    room.UploadStatus = Protocol::BattleResultUploadStatus_None;
    const auto tarvane_config = config ? config->SingleConfig<TarvaneConfig>() : nullptr;
    if (!tarvane_config) {
        Logger::Error(Format("[{0}] BattleRoom Init Failed: no TarvaneConfig row", room_id));
        return false;
    }
    room.LogicFrameMillisecond = tarvane_config->LogicFrameMillisecond;
    // The step is in seconds, so a frame of 50 ms gives 0.05. Dividing as Fix64 keeps the
    // fraction, where integer division would give 0.
    room.DeltaTime = Fix64(room.LogicFrameMillisecond) / Fix64(1000);
    room.LogicScheduler = new_scheduler(room.LogicFrameMillisecond);
    room.SyncScheduler = new_scheduler(tarvane_config->NetFrameMillisecond);
    room.DestoryScheduler = new_scheduler(DestroyDelayMillisecond);
    // Needs the BattleContext made above. CheckWait passes over AI players, so the room does not
    // wait for messages from a robot.
    for (const auto& client : room.ClientList) {
        const auto& data = client->Data();
        if (data->ControllerLevel != 0)
            room.BattleContext->AddAI(data->BattlePlayerId, data->ControllerLevel);
    }
    return true;
}

void BattleRoomExtension::Tick(BattleRoom& room, std::int64_t ms) {
    std::lock_guard lock(room.BattleContextLock);
    if (room.Destroyed) return;
    // While the room waits the simulation stands still, but frames keep going out so the clients
    // show the wait instead of a frozen battle.
    if (CheckWait(room)) {
        // Only the sync scheduler is ticked during a wait. Logic time and the removal countdown
        // stand still, so play resumes where it stopped.
        if (Progression::CommonExtension::Tick(room.SyncScheduler, ms)) {
            Progression::CommonExtension::Sub(room.SyncScheduler, ms);
            SyncFrame(room, false);
        }
        return;
    }
    const bool playing = CheckContinuePlay(room);
    // At most one step runs per call, and it is DeltaTime long however large ms is.
    if (playing && Progression::CommonExtension::Tick(room.LogicScheduler, ms)) {
        Progression::CommonExtension::Sub(room.LogicScheduler, room.LogicFrameMillisecond);
        Battle::BattleExtension::TickDrive(*room.BattleContext, room.DeltaTime);
    }
    if (Progression::CommonExtension::Tick(room.SyncScheduler, ms)) {
        Progression::CommonExtension::Sub(room.SyncScheduler, ms);
        SyncFrame(room, !playing);
    }
    // The second test is reached only after the upload has finished, so the 3000 ms count from the
    // lobby's success reply, not from the end of the battle. Until they are over, the sync above
    // still sends the last frames.
    if (room.UploadStatus == Protocol::BattleResultUploadStatus_UploadFinished &&
        Progression::CommonExtension::Tick(room.DestoryScheduler, ms)) {
        // Set before DestroyBattle, so whatever that call leads to finds the room already marked,
        // and later ticks, commands and upload replies are dropped.
        room.Destroyed = true;
        room.BattleServerContext->DestroyBattle(room);
    }
}

// The room is in one of three states, and answers whether it waits this tick:
// - Sync (playing): a human player silent for StartWaitMillisecond, with waits left of their
//   MaxWaitTimes, starts a wait for that player; each player is waited for a bounded number of
//   times, so one bad connection cannot stall the battle for ever.
// - Wait for one player (WaitBattlePlayerID set): play resumes once that player is heard from
//   after the wait began, or MaxWaitMillisecond after it began, whichever comes first.
// - Wait at the start (no player named, the state Init leaves): play begins once every human has
//   been heard from at least once, or MaxWaitMillisecond after the room opened.
bool BattleRoomExtension::CheckWait(BattleRoom& room) {
    auto& record = *room.BattleContext->GameRecord;
    const std::int64_t now = Progression::ServerEnvironment::TotalMilliseconds();
    if (room.SyncFrameType == Protocol::SyncFrameType_Sync) {
        // Stops at the first silent player, since the room can name only one; another gets a turn
        // after this wait. With MaxWaitTimes 3, waits start at WaitTimes 0, 1 and 2, and at 3 the
        // player is passed over. A wait that ran out leaves the player's stamp old, so the next
        // wait for them can begin on the following tick.
        for (auto& [battle_player_id, status] : record.ClientStatusDict) {
            if (room.BattleContext->IsAI(battle_player_id)) continue;
            if (now - status->LastReceivedTimestamp < record.StartWaitMillisecond) continue;
            if (status->WaitTimes >= record.MaxWaitTimes) continue;
            status->WaitTimes += 1;
            room.StartWaitTimestamp = now;
            room.WaitBattlePlayerID = battle_player_id;
            room.SyncFrameType = Protocol::SyncFrameType_Wait;
            room.CurrentWaitTimes = status->WaitTimes;
            Logger::Log(Format("[{0}] Start Wait: Player={1}, Times={2}, pass_millisecond={3}", room.ID,
                               battle_player_id, status->WaitTimes, now - status->LastReceivedTimestamp));
            break;
        }
        return room.SyncFrameType == Protocol::SyncFrameType_Wait;
    }
    // A player's status is stamped whenever a message of theirs arrives, so a stamp at or after the
    // wait's start means they are back.
    if (const auto* waited = record.ClientStatusDict.Find(room.WaitBattlePlayerID)) {
        bool ended = false;
        // A wait begun at 5000 ends on a message stamped 5000 or later. With MaxWaitMillisecond
        // 10000 and no message, it ends at 15000.
        if ((*waited)->LastReceivedTimestamp >= room.StartWaitTimestamp) {
            Logger::Log(Format("[{0}] End Wait: {1}.", room.ID, room.WaitBattlePlayerID));
            ended = true;
        } else if (now - room.StartWaitTimestamp >= record.MaxWaitMillisecond) {
            Logger::Log(Format("[{0}] End Wait: {1}. Already Max Wait Time, pass_millisecond = {2}", room.ID,
                               room.WaitBattlePlayerID, now - room.StartWaitTimestamp));
            ended = true;
        }
        if (ended) {
            // CurrentWaitTimes and StartWaitTimestamp keep the values of the last wait, and
            // SyncFrame goes on sending them.
            room.SyncFrameType = Protocol::SyncFrameType_Sync;
            room.WaitBattlePlayerID = 0;
        }
        return room.SyncFrameType == Protocol::SyncFrameType_Wait;
    }
    // The opening wait gets here because WaitBattlePlayerID is 0 and the lookup above misses, so
    // no battle player may have the id 0. A stamp of 0 means never heard from. With only AI
    // players, or no entries at all, all_of is true and play starts at once.
    const bool all_connected =
        std::all_of(record.ClientStatusDict.begin(), record.ClientStatusDict.end(), [&](const auto& entry) {
            return room.BattleContext->IsAI(entry.first) || entry.second->LastReceivedTimestamp != 0;
        });
    if (all_connected) {
        Logger::Log(Format("[{0}] End Wait: All Player Connected.", room.ID));
        room.SyncFrameType = Protocol::SyncFrameType_Sync;
    } else if (now - room.StartWaitTimestamp >= record.MaxWaitMillisecond) {
        Logger::Log(Format("[{0}] End Wait: Already Max Wait Time.", room.ID));
        room.SyncFrameType = Protocol::SyncFrameType_Sync;
    }
    return room.SyncFrameType == Protocol::SyncFrameType_Wait;
}

std::shared_ptr<IClientContext> BattleRoomExtension::find_client(const BattleRoom& room,
                                                                 std::int32_t battle_player_id) {
    for (const auto& client : room.ClientList)
        if (client->Data()->BattlePlayerId == battle_player_id) return client;
    return nullptr;
}

// Sends each client the commands it has not confirmed. UDP may lose a message, so nothing is
// marked as sent here: each round repeats the groups above the client's ServerFrameId, which
// OnClientSyncFrame updates from the client's own reports.
void BattleRoomExtension::SyncFrame(BattleRoom& room, bool battle_finished) {
    auto& record = *room.BattleContext->GameRecord;
    // During play, frame FrameCount can still take commands from OnClientSyncFrame, so the newest
    // frame reported is the one before it. At FrameCount 10 that is 9, and once the battle is over
    // it is 10.
    const std::int32_t server_frame = battle_finished ? record.FrameCount : record.FrameCount - 1;
    std::vector<std::shared_ptr<Protocol::FrameCmdGroup>> groups;
    for (const auto& [frame_id, group] : record.FrameCmdGroupDict)
        groups.push_back(group);
    // Newest first, so the loop below can stop at the first group the client already has. This
    // relies on the dictionary yielding its groups in rising frame order. With groups 7 to 10 and
    // a client that confirmed 7, groups 10, 9 and 8 are sent.
    std::reverse(groups.begin(), groups.end());
    const std::int64_t now = Progression::ServerEnvironment::TotalMilliseconds();
    for (const auto& [battle_player_id, status] : record.ClientStatusDict) {
        if (status->ServerFrameId >= server_frame) continue;
        std::shared_ptr<IClientContext> client = find_client(room, battle_player_id);
        if (!client || client->Data()->ControllerLevel > 0) continue;
        auto s2c = std::make_shared<Protocol::S2C_SyncFrameCmd>();
        for (const auto& group : groups) {
            if (group->FrameId <= status->ServerFrameId) break;
            for (const auto& cmd : group->CmdList)
                s2c->CmdList.Add(cmd);
        }
        s2c->ServerFrameId = server_frame;
        s2c->ReceiveClientFrameId = status->ClientFrameId;
        s2c->RoomId = room.ID;
        s2c->SyncFrameType = room.SyncFrameType;
        s2c->Timestamp = now;
        s2c->StartWaitTimestamp = room.StartWaitTimestamp;
        s2c->WaitTimes = room.CurrentWaitTimes;
        s2c->WaitBattlePlayerId = room.WaitBattlePlayerID;
        room.BattleServerContext->SendProtocol(s2c, *client, true);
    }
}

// Tells whether the battle is still being played and, on the first call after its end, builds the
// result and starts the upload. The room must be owned by a shared_ptr, or shared_from_this
// throws.
bool BattleRoomExtension::CheckContinuePlay(BattleRoom& room) {
    const auto& battle = *room.BattleContext->Battle;
    if (battle.Status == Battle::BattleStatus_Playing) return true;
    if (room.UploadStatus != Protocol::BattleResultUploadStatus_None) return false;
    // Leaves None before anything is sent, so later ticks stop at the check above and do not start
    // a second upload. A success reply that arrives during the send is not overwritten either.
    room.UploadStatus = Protocol::BattleResultUploadStatus_Uploading;
    auto b2l = std::make_shared<Protocol::B2L_OnBattleResult>();
    b2l->WinnerCamp = battle.Status == Battle::BattleStatus_Camp_1_Win ? Common::BattleCamp_Camp_1
                                                                       : Common::BattleCamp_Camp_2;
    for (const auto& player : battle.PlayerList)
        if (player->InfoData) b2l->PlayerList.Add(player->InfoData);
    b2l->Battle = room.BattleContext->Battle;
    b2l->GameRecord = room.BattleContext->GameRecord;
    UploadBattleResult(room.shared_from_this(), b2l);
    return false;
}

// Tries again after a refusal or a timeout, with no limit, until the lobby answers Success or the
// room is gone. UploadStatus stays Uploading meanwhile, which holds back the removal countdown in
// Tick. The callbacks hold the room weakly, so an open request does not keep it alive, but they
// own b2l, so each retry sends the same message.
void BattleRoomExtension::UploadBattleResult(const std::shared_ptr<BattleRoom>& room,
                                             const std::shared_ptr<Protocol::B2L_OnBattleResult>& b2l) {
    std::weak_ptr<BattleRoom> weak_room = room;
    room->BattleServerContext->SendProtocolToLobbyServer<Protocol::L2B_OnBattleResult>(
        b2l,
        [weak_room, b2l](const std::shared_ptr<Protocol::L2B_OnBattleResult>& reply) {
            std::shared_ptr<BattleRoom> room = weak_room.lock();
            if (!room || room->Destroyed) return;
            if (reply->Result == Common::Result_Success) {
                room->UploadStatus = Protocol::BattleResultUploadStatus_UploadFinished;
                return;
            }
            Logger::Error("UploadBattleResult Failed, Retry Upload: " +
                          Progression::ServerNames::ResultName(reply->Result));
            UploadBattleResult(room, b2l);
        },
        [weak_room, b2l]() {
            std::shared_ptr<BattleRoom> room = weak_room.lock();
            if (!room || room->Destroyed) return;
            Logger::Error("UploadBattleResult Timeout, Retry Upload");
            UploadBattleResult(room, b2l);
        });
}

void BattleRoomExtension::OnClientSyncFrame(BattleRoom& room,
                                            const std::shared_ptr<Protocol::C2S_SyncFrameCmd>& c2s,
                                            std::int32_t battle_player_id) {
    if (c2s->RoomId != room.ID) return;
    std::lock_guard lock(room.BattleContextLock);
    if (room.Destroyed) return;
    auto& record = *room.BattleContext->GameRecord;
    auto* found = record.ClientStatusDict.Find(battle_player_id);
    if (!found) return;
    const std::shared_ptr<Protocol::SyncFrameClientStatus>& status = *found;
    // Messages can arrive out of order. With ClientFrameId at 12, a message for frame 11 has its
    // operations and confirmation ignored, while 12 or 13 is taken. The stamp at the end is
    // renewed in both cases, because even an old message shows that the player is there.
    if (c2s->ClientFrameId >= status->ClientFrameId) {
        status->ClientFrameId = c2s->ClientFrameId;
        status->ServerFrameId = c2s->ReceiveServerFrameId;
        auto cmd = std::make_shared<Protocol::FrameCmd>();
        const bool allow_debug = room.BattleServerContext->AllowDebug();
        for (const auto& operation : c2s->OptList) {
            // Refused operations are dropped one by one, and the rest of the message is still
            // filed.
            if (IsDebugOperation(operation->Type) && !allow_debug) {
                Logger::Warning(Format(
                    "[{0}] debug operation {1} of player {2} refused: this server does not allow debug",
                    room.ID, static_cast<std::int32_t>(operation->Type), battle_player_id));
                continue;
            }
            cmd->OptList.Add(operation);
        }
        if (!cmd->OptList.empty()) {
            // The server's frame decides, not the sender's ClientFrameId: whatever the players
            // send while FrameCount is 10 lands in group 10, in order of arrival.
            const std::int32_t key = record.FrameCount;
            auto& group = Progression::CommonExtension::EnsureGetValue(record.FrameCmdGroupDict, key);
            group->FrameId = key;
            cmd->FrameId = key;
            cmd->PlayerId = battle_player_id;
            group->CmdList.Add(cmd);
        }
    }
    status->LastReceivedTimestamp = Progression::ServerEnvironment::TotalMilliseconds();
}

void BattleRoomExtension::OnRequireBattleStatus(BattleRoom& room,
                                                const std::shared_ptr<Protocol::C2S_RequireBattleStatus>&,
                                                const IClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_RequireBattleStatus>();
    {
        // Both clones are made under one lock, so they show the same moment with no step in
        // between. The message then owns its copies and can be sent after the lock is released,
        // while the room ticks on.
        std::lock_guard lock(room.BattleContextLock);
        s2c->Result = Common::Result_Success;
        s2c->Battle = room.BattleContext->Battle->Clone();
        s2c->GameRecord = room.BattleContext->GameRecord->Clone();
        s2c->RoomId = room.ID;
    }
    room.BattleServerContext->SendProtocol(s2c, client, false);
}

}  // namespace DIDadezazev::Server
