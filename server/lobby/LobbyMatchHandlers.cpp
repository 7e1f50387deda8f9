#include "battle/ai/BattleAI.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCreate.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "framework/config/records/TarvaneBattleLevelConfig.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/ServerNames.h"
#include "progression/TreasureExtension.h"
#include "server/battle/MatchingPool.h"
#include "server/lobby/FakeServerClientContext.h"
#include "server/lobby/LobbyServerExtension.h"
#include "server/lobby/ServerExtension.h"

namespace DIDadezazev::Server {

using platform::text::Format;

namespace {

// A robot brain of the robot table plays one level above it; the hardest brain is the robots' top.
static_assert(Battle::BattleAI::MaxControlLevel == Robot::RobotLevel_Crazy + 1);

// 0 keeps the stored level; anything else must be a level the robots play at, or the room would
// hand the player's side to a robot (negative) or overflow the robot's timing (huge).
bool is_acceptable_controller_level(std::int32_t level) {
    return level == 0 || Battle::BattleAI::IsSupportedControlLevel(level);
}

std::int32_t battle_player_id_of(const Battle::Battle& battle, const ClientData& data) {
    auto player = Battle::BattleExtension::FindPlayer(battle, data.Id);
    return player && player->InfoData ? player->InfoData->BattlePlayerId : 0;
}

void fail_both(LobbyServerExtension::Context& context, const ClientPtr& client,
               const ClientPtr& matched_client) {
    client->Data()->PlayerData->State = Common::PlayerState_Lobby;
    matched_client->Data()->PlayerData->State = Common::PlayerState_Lobby;
    auto s2c = std::make_shared<Protocol::S2C_EnterBattle>();
    s2c->Result = Common::Result_CreateBattleFailed;
    context.SendProtocol(s2c, *client, false);
    context.SendProtocol(s2c, *matched_client, false);
}
}  // namespace

void LobbyServerExtension::OnMatchOperation(Context& context, const Ptr<Protocol::C2S_MatchOperation>& c2s,
                                            const ClientPtr& client, IBattleServerSession& session) {
    auto s2c = std::make_shared<Protocol::S2C_MatchOperation>();
    s2c->Type = c2s->Type;
    s2c->Result = Common::Result_Success;
    auto& data = *client->Data();
    auto& player = *data.PlayerData;
    switch (c2s->Type) {
        case Protocol::MatchOperationType_EnsurePlaying:
            return;
        case Protocol::MatchOperationType_Start: {
            if (player.State != Common::PlayerState_None && player.State != Common::PlayerState_Lobby) {
                Logger::Log(Format("[{0}] Match Start Failed, PlayerState={1}",
                                   player.InfoData ? player.InfoData->Nickname : std::string(),
                                   Progression::ServerNames::Name(player.State)));
                s2c->Result = Common::Result_PlayerStateError;
                send(context, s2c, *client);
                return;
            }
            if (!is_acceptable_controller_level(c2s->ControllerLevel)) {
                Logger::Warning(
                    Format("[{0}] Match Start refused: controller level {1} is outside {2} to {3}",
                           player.InfoData ? player.InfoData->Nickname : std::string(), c2s->ControllerLevel,
                           Battle::BattleAI::MinControlLevel, Battle::BattleAI::MaxControlLevel));
                s2c->Result = Common::Result_ParamError;
                send(context, s2c, *client);
                return;
            }
            player.State = Common::PlayerState_Matching;
            client->SetUDPPort(c2s->UdpPort);
            if (c2s->ControllerLevel != 0) data.ControllerLevel = c2s->ControllerLevel;
            std::string message;
            std::shared_ptr<MatchingPool> pool =
                BattleServerSessionExtension::MatchClientPool(session, client, c2s->IgnoreRuler, message);
            if (!message.empty()) s2c->DebugMatchMsg = message;
            send(context, s2c, *client);
            pool->CheckMatchingClient();
            return;
        }
        case Protocol::MatchOperationType_Cancel: {
            if (player.State == Common::PlayerState_Matching) {
                player.State = Common::PlayerState_Lobby;
                if (std::shared_ptr<IBattleServerSession> client_session = client->BattleServerSession()) {
                    std::string message;
                    std::shared_ptr<MatchingPool> pool = BattleServerSessionExtension::MatchClientPool(
                        *client_session, client, false, message);
                    if (!message.empty()) s2c->DebugMatchMsg = message;
                    client_session->RemoveMatchingClient(pool, *client);
                }
                send(context, s2c, *client);
                return;
            }
            s2c->Result = Common::Result_PlayerStateError;
            send(context, s2c, *client);
            if (player.State == Common::PlayerState_Playing)
                if (auto cached =
                        ILobbyClientContextExtension::GetCachedProtocol<Protocol::S2C_EnterBattle>(*client))
                    send(context, cached, *client);
            return;
        }
        default:
            s2c->Result = Common::Result_ParamError;
            send(context, s2c, *client);
            return;
    }
}

void LobbyServerExtension::RobotJoinMatchingPool(Context&, const ClientPtr& robot,
                                                 const std::shared_ptr<MatchingPool>& pool) {
    robot->SetMatchingPool(pool);
    pool->AddMatchingClient(robot);
    pool->CheckMatchingClient();
}

void ILobbyServerContext::OnMatchedSuccess(IBattleServerSession& session,
                                           const std::shared_ptr<MatchingPool>& pool, const ClientPtr& client,
                                           const ClientPtr& matched_client) {
    LobbyServerExtension::OnMatchedSuccess(*this, session, pool, client, matched_client);
}

void LobbyServerExtension::OnMatchedSuccess(Context& context, IBattleServerSession& session,
                                            const std::shared_ptr<MatchingPool>& pool,
                                            const ClientPtr& client, const ClientPtr& matched_client) {
    session.RemoveMatchingClient(pool, *client);
    session.RemoveMatchingClient(pool, *matched_client);
    auto& player = client->Data()->PlayerData;
    auto& matched_player = matched_client->Data()->PlayerData;
    player->State = Common::PlayerState_WaitingBattleReady;
    matched_player->State = Common::PlayerState_WaitingBattleReady;
    auto confirm = std::make_shared<Protocol::S2C_MatchConfirm>();
    send(context, confirm, *client);
    send(context, confirm, *matched_client);

    const auto config = context.ConfigManager();
    const std::int32_t map_id =
        std::max(player->BattleData ? player->BattleData->CurrentMapId : 0,
                 matched_player->BattleData ? matched_player->BattleData->CurrentMapId : 0);
    const auto map = config->Config<TarvaneBattleMapConfig>(map_id);
    const auto level = map ? config->Config<TarvaneBattleLevelConfig>(map->PVPLevelID) : nullptr;
    std::shared_ptr<Battle::BattleContext> battle_context;
    if (map && level)
        battle_context = Battle::BattleExtension::GenerateBattleContext(
            config, Progression::TreasureExtension::BattleDropOpener(), *map, *level,
            {player, matched_player});
    if (!battle_context) {
        Logger::Error(Format(
            "OnMatchedSuccess: no PVP battle for map {0} (map, level or battle creation missing)", map_id));
        fail_both(context, client, matched_client);
        return;
    }

    battle_context->GameRecord->RecordId = context.NewRecordId();
    auto l2b = std::make_shared<Protocol::L2B_CreateBattle>();
    l2b->Battle = battle_context->Battle;
    l2b->GameRecord = battle_context->GameRecord;
    l2b->ClientList.Add(ServerExtension::CreateBattleClientData(
        *client, battle_player_id_of(*battle_context->Battle, *client->Data())));
    l2b->ClientList.Add(ServerExtension::CreateBattleClientData(
        *matched_client, battle_player_id_of(*battle_context->Battle, *matched_client->Data())));

    IBattleServerSession* session_ptr = &session;
    context.SendProtocolToBattleServer<Protocol::B2L_CreateBattle>(
        l2b, session_ptr,
        [&context, session_ptr, client, matched_client,
         battle_context](const std::shared_ptr<Protocol::B2L_CreateBattle>& b2l) {
            // A battle server that could not make the room must not lead to a hand-over.
            if (b2l->Result != Common::Result_Success) {
                Logger::Error(Format("OnMatchedSuccess: the battle server answered {0}",
                                     Progression::ServerNames::ResultName(b2l->Result)));
                fail_both(context, client, matched_client);
                return;
            }
            context.AddCreatedBattle(battle_context->GameRecord->RecordId);
            client->Data()->PlayerData->State = Common::PlayerState_Playing;
            matched_client->Data()->PlayerData->State = Common::PlayerState_Playing;
            ILobbyClientContextExtension::RemoveCachedProtocol<Protocol::S2C_OnBattleResult>(*client);
            ILobbyClientContextExtension::RemoveCachedProtocol<Protocol::S2C_OnBattleResult>(*matched_client);
            std::shared_ptr<BattleAddress> address;
            std::shared_ptr<BattleAddress> udp_address;
            if (!context.FindMatchedBattleAddress(*session_ptr, address, udp_address)) return;
            for (const ClientPtr& each : {client, matched_client}) {
                auto s2c = std::make_shared<Protocol::S2C_EnterBattle>();
                s2c->Result = Common::Result_Success;
                s2c->BattleAddress = address;
                s2c->BattleUdpAddress = udp_address;
                s2c->Battle = battle_context->Battle;
                s2c->GameRecord = battle_context->GameRecord;
                s2c->IsReconnect = false;
                s2c->RoomId = b2l->RoomId;
                ILobbyClientContextExtension::CacheProtocol(*each, s2c);
                context.SendProtocol(s2c, *each, false);
            }
        },
        [&context, client, matched_client]() { fail_both(context, client, matched_client); });
}

}  // namespace DIDadezazev::Server
