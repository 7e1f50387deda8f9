#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCreate.h"
#include "framework/config/records/TarvaneBattleLevelConfig.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/core/Logger.h"
#include "framework/utils/Utils.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/NicknameRule.h"
#include "progression/ServerEnvironment.h"
#include "progression/TreasureExtension.h"
#include "server/battle/MatchingPool.h"
#include "server/lobby/FakeServerClientContext.h"
#include "server/lobby/LobbyServerExtension.h"

namespace DIDadezazev::Server {

using platform::text::Format;

namespace {

bool entry_guide_passed(const Common::PlayerData& player, std::int32_t level_id) {
    if (!player.GuideData) return false;
    const auto* status = player.GuideData->GuideLevelDict.Find(level_id);
    return status && *status != Common::GuideStatus_None;
}

// The entry tutorial battle of a new player; none (logged) when its rows are missing.
std::shared_ptr<Battle::BattleContext> entry_guide_battle(const LobbyServerExtension::Context& context,
                                                          const ClientData& data, std::int32_t level_id) {
    const auto config = context.ConfigManager();
    const auto& player = data.PlayerData;
    const std::int32_t map_id = player->BattleData ? player->BattleData->CurrentMapId : 0;
    const auto map = config->Config<TarvaneBattleMapConfig>(map_id);
    const auto level = config->Config<TarvaneBattleLevelConfig>(level_id);
    if (!map || !level) {
        Logger::Error(Format("OnLogin: no map row {0} or level row {1} for the entry tutorial battle", map_id,
                             level_id));
        return nullptr;
    }
    return Battle::BattleExtension::GenerateBattleContext(
        config, Progression::TreasureExtension::BattleDropOpener(), *map, *level, {player});
}

}  // namespace

bool LobbyServerExtension::CheckDebugAllowed(const Context& context, const char* request_name) {
    if (context.AllowDebug()) return true;
    Logger::Warning(Format("{0} refused: this server does not allow debug requests", request_name));
    return false;
}

bool LobbyServerExtension::IsValidNickname(const std::string& nickname) {
    return Progression::NicknameRule::Check(Progression::NicknameRule::Trim(nickname)) ==
           Progression::NicknameRule::Verdict::Accepted;
}

void LobbyServerExtension::OnLogin(Context& context, const Ptr<Protocol::C2S_Login>& c2s,
                                   const ClientCallback& callback) {
    // No account has an empty id; the reply goes to the connection that asked.
    if (c2s->Uuid.empty()) {
        Logger::Warning("OnLogin: a login without a uuid is refused");
        auto s2c = std::make_shared<Protocol::S2C_Login>();
        s2c->Result = Common::Result_ParamError;
        context.SendProtocolToSender(s2c);
        return;
    }
    context.LoadClientByUUID(c2s->Uuid, true, [&context, callback](const ClientPtr& client) {
        if (callback) callback(client);
        const auto& data = client->Data();
        auto& player = *data->PlayerData;
        const auto config = context.ConfigManager();
        Progression::CommonExtension::CheckDailyRefresh(player, *config, false);

        auto s2c = std::make_shared<Protocol::S2C_Login>();
        s2c->Result = Common::Result_Success;
        s2c->Token = data->Token;
        s2c->PlayerData = data->PlayerData;
        s2c->Timestamp = Progression::ServerEnvironment::TotalMilliseconds();

        if (player.State == Common::PlayerState_None || player.State == Common::PlayerState_InPVE) {
            player.State = Common::PlayerState_Lobby;
        } else if (player.State == Common::PlayerState_Matching) {
            player.State = Common::PlayerState_Lobby;
            if (std::shared_ptr<IBattleServerSession> session = client->BattleServerSession()) {
                std::string message;
                std::shared_ptr<MatchingPool> pool =
                    BattleServerSessionExtension::MatchClientPool(*session, client, false, message);
                session->RemoveMatchingClient(pool, *client);
            }
        }

        const auto tarvane_config = config->SingleConfig<TarvaneConfig>();
        const std::int32_t entry_level = tarvane_config ? tarvane_config->EntryGuideLevelID : 0;
        if (!entry_guide_passed(player, entry_level)) {
            if (auto battle_context = entry_guide_battle(context, *data, entry_level)) {
                player.State = Common::PlayerState_InPVE;
                hand_out_pve_battle(context, data->Id, *battle_context);
                s2c->Battle = battle_context->Battle;
                s2c->GameRecord = battle_context->GameRecord;
            }
        }

        std::shared_ptr<Protocol::S2C_EnterBattle> enter_battle;
        if (player.State == Common::PlayerState_Playing) {
            enter_battle =
                ILobbyClientContextExtension::GetCachedProtocol<Protocol::S2C_EnterBattle>(*client);
            if (enter_battle)
                enter_battle->IsReconnect = true;
            else
                player.State = Common::PlayerState_Lobby;
        }
        send(context, s2c, *client);
        if (enter_battle) send(context, enter_battle, *client);
    });
}

void LobbyServerExtension::OnSyncTimestamp(Context& context, const Ptr<Protocol::C2S_SyncTimestamp>&,
                                           ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_SyncTimestamp>();
    s2c->Timestamp = Progression::ServerEnvironment::TotalMilliseconds();
    send(context, s2c, client);
}

void LobbyServerExtension::OnDebugTimestamp(Context& context, const Ptr<Protocol::C2S_DebugTimestamp>& c2s,
                                            ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_DebugTimestamp>();
    if (!CheckDebugAllowed(context, "C2S_DebugTimestamp")) {
        s2c->Result = Common::Result_ParamError;
        send(context, s2c, client);
        return;
    }
    if (c2s->ResumeTimestamp) {
        Progression::ServerEnvironment::ResumeTimestamp();
    } else if (!Progression::ServerEnvironment::SetCurrentTimestamp(c2s->Timestamp)) {
        Logger::Warning(Format("C2S_DebugTimestamp refused: {0} is outside the clock's range {1} to {2}",
                               c2s->Timestamp, Utils::MinTimestamp, Utils::MaxTimestamp));
        s2c->Result = Common::Result_ParamError;
        send(context, s2c, client);
        return;
    }
    s2c->Result = Common::Result_Success;
    s2c->Timestamp = Progression::ServerEnvironment::TotalMilliseconds();
    send(context, s2c, client);
}

void LobbyServerExtension::OnSetInfoData(Context& context, const Ptr<Protocol::C2S_SetInfoData>& c2s,
                                         ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_SetInfoData>();
    auto& player = *client.Data()->PlayerData;
    if (!IsValidNickname(c2s->Nickname)) {
        Logger::Warning("OnSetInfoData: nickname refused (3 to 10 characters of 7-bit ASCII once trimmed)");
        s2c->Result = Common::Result_ParamError;
        send(context, s2c, client);
        return;
    }
    if (!player.InfoData) player.InfoData = std::make_shared<Common::PlayerInfoData>();
    player.InfoData->Nickname = Progression::NicknameRule::Trim(c2s->Nickname);
    context.SaveClient(client);
    s2c->Result = Common::Result_Success;
    s2c->Nickname = player.InfoData->Nickname;
    s2c->HeadImage = player.InfoData->HeadImage;
    send(context, s2c, client);
}

void LobbyServerExtension::OnUpdateGuide(Context& context, const Ptr<Protocol::C2S_UpdateGuide>& c2s,
                                         ILobbyClientContext& client) {
    auto& player = *client.Data()->PlayerData;
    if (!player.GuideData) player.GuideData = std::make_shared<Common::GuideData>();
    if (c2s->GuideData) {
        Progression::CommonExtension::Append(player.GuideData->GuideDict, c2s->GuideData->GuideDict);
        Progression::CommonExtension::Append(player.GuideData->GuideLevelDict,
                                             c2s->GuideData->GuideLevelDict);
    }
    context.SaveClient(client);
    auto s2c = std::make_shared<Protocol::S2C_UpdateGuide>();
    s2c->GuideData = player.GuideData;
    send(context, s2c, client);
}

void LobbyServerExtension::OnDailyRefresh(Context& context, const Ptr<Protocol::C2S_DailyRefresh>& c2s,
                                          ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_DailyRefresh>();
    auto& data = *client.Data();
    if (c2s->Force && !CheckDebugAllowed(context, "C2S_DailyRefresh (forced)")) {
        s2c->Result = Common::Result_ParamError;
    } else if (Progression::CommonExtension::CheckDailyRefresh(*data.PlayerData, *context.ConfigManager(),
                                                               c2s->Force)) {
        context.SaveClient(client);
        s2c->Result = Common::Result_Success;
        s2c->PlayerData = data.PlayerData;
    } else {
        s2c->Result = Common::Result_StateError;
    }
    send(context, s2c, client);
}

void LobbyServerExtension::OnHeartbeat(Context& context, const Ptr<Protocol::B2L_Heartbeat>&,
                                       IBattleServerSession& session) {
    context.SendProtocolToBattleServer(std::make_shared<Protocol::L2B_Heartbeat>(), &session);
}

}  // namespace DIDadezazev::Server
