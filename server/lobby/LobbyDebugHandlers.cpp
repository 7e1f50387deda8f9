/*
 * Lets debug requests set a player's resources, daily play counts, pass coins and medals. Each
 * handler first asks CheckDebugAllowed and, if refused, answers ParamError without touching the
 * player. Otherwise it changes the player data in place, saves the client and replies with values
 * read back from the player or set by the request. Coins and medals are given as target values,
 * which the handlers turn into differences for the ordinary progression helpers.
 */
#include "progression/BattlePassExtension.h"
#include "progression/CommonExtension.h"
#include "progression/SaturatingMath.h"
#include "server/lobby/LobbyServerExtension.h"

namespace DIDadezazev::Server {

void LobbyServerExtension::OnDebugResource(Context& context, const Ptr<Protocol::C2S_DebugResource>& c2s,
                                           ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_DebugResource>();
    if (!CheckDebugAllowed(context, "C2S_DebugResource")) {
        s2c->Result = Common::Result_ParamError;
        return send(context, s2c, client);
    }
    auto& player = *client.Data()->PlayerData;
    Progression::CommonExtension::Append(player.ResourceDict, c2s->ResourceDict);
    context.SaveClient(client);
    s2c->Result = Common::Result_Success;
    // Filled from the player's resources after the merge, not from the request, so the client
    // receives the resulting amounts.
    Progression::CommonExtension::Sync(s2c->ResourceDict, player.ResourceDict);
    send(context, s2c, client);
}

void LobbyServerExtension::OnDebugPvpPveTimes(Context& context,
                                              const Ptr<Protocol::C2S_DebugPvpPveTimes>& c2s,
                                              ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_DebugPvpPveTimes>();
    if (!CheckDebugAllowed(context, "C2S_DebugPvpPveTimes")) {
        s2c->Result = Common::Result_ParamError;
        return send(context, s2c, client);
    }
    auto& battle_data = *client.Data()->PlayerData->BattleData;
    if (!battle_data.PveData) battle_data.PveData = std::make_shared<Common::PVEData>();
    // A negative count means "leave as it is", while 0 is a real value: PvpTimes -1 with PveTimes
    // 0 resets only the PVE count.
    if (c2s->PvpTimes >= 0) battle_data.PvpDailyPlayTimes = c2s->PvpTimes;
    if (c2s->PveTimes >= 0) battle_data.PveData->PvePlayTimes = c2s->PveTimes;
    context.SaveClient(client);
    s2c->Result = Common::Result_Success;
    s2c->BattleData = client.Data()->PlayerData->BattleData;
    send(context, s2c, client);
}

void LobbyServerExtension::OnDebugEarnMedal(Context& context, const Ptr<Protocol::C2S_DebugEarnMedal>& c2s,
                                            ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_DebugEarnMedal>();
    if (!CheckDebugAllowed(context, "C2S_DebugEarnMedal")) {
        s2c->Result = Common::Result_ParamError;
        return send(context, s2c, client);
    }
    auto& player = *client.Data()->PlayerData;
    if (!player.BattlePassData) player.BattlePassData = std::make_shared<Common::BattlePassData>();
    // Widened to 64 bits before subtracting, so a large target against a negative balance cannot
    // overflow; Clamp then narrows the result for AddBPCoin. From 120 coins, a target of 200 gives
    // 80 and goes through AddBPCoin, while a target of 50 gives -70 and is written directly,
    // without AddBPCoin.
    const std::int64_t difference = static_cast<std::int64_t>(c2s->Count) - player.BattlePassData->BpCoin;
    if (difference < 0)
        player.BattlePassData->BpCoin = c2s->Count;
    else
        Progression::BattlePassExtension::AddBPCoin(player, *context.ConfigManager(),
                                                    Progression::SaturatingMath::Clamp(difference));
    context.SaveClient(client);
    s2c->Result = Common::Result_Success;
    s2c->BpCoin = player.BattlePassData->BpCoin;
    Progression::CommonExtension::Sync(s2c->RewardDict, player.BattlePassData->RewardDict);
    send(context, s2c, client);
}

void LobbyServerExtension::OnDebugMedalCount(Context& context, const Ptr<Protocol::C2S_DebugMedal>& c2s,
                                             ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_DebugMedal>();
    if (!CheckDebugAllowed(context, "C2S_DebugMedal")) {
        s2c->Result = Common::Result_ParamError;
        return send(context, s2c, client);
    }
    auto& player = *client.Data()->PlayerData;
    auto& battle_data = *player.BattleData;
    // Copied before the helpers run, because they work on the same player.
    const std::int32_t held = battle_data.MedalCount;
    const auto config = context.ConfigManager();
    // From 100 medals, a target of 130 calls IncreaseMedal with 30 and a target of 70 calls
    // DecreaseMedal with 30. An equal target calls neither.
    if (c2s->Count > held)
        Progression::CommonExtension::IncreaseMedal(
            player, Progression::SaturatingMath::Subtract(c2s->Count, held), *config);
    else if (c2s->Count < held)
        Progression::CommonExtension::DecreaseMedal(
            player, Progression::SaturatingMath::Subtract(held, c2s->Count), *config);
    // Makes the count exactly the requested one, whatever the helpers arrived at.
    battle_data.MedalCount = c2s->Count;
    context.SaveClient(client);
    s2c->Result = Common::Result_Success;
    s2c->Count = c2s->Count;
    // Read after the helpers, so a maximum they moved is reported as it now stands.
    s2c->MaxCount = battle_data.MaxMedalCount;
    send(context, s2c, client);
}

}  // namespace DIDadezazev::Server
