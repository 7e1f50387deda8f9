/*
 * Settles an uploaded PVP result and answers both sides. OnBattleResult walks the player list
 * three times: it reads the medal counts, then changes and saves each player, then sends each one
 * the finished list. The passes can't be merged, because the medal stage needs the counts from
 * before any change and each reply carries every player's outcome. Each reply is cached on its
 * client, and OnRequireBattleResult serves that cached reply to a player who asks later. The
 * battle server gets its confirmation last, after the saves and sends.
 */
#include <algorithm>

#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/BattlePassExtension.h"
#include "progression/CommonExtension.h"
#include "progression/CurrencyExtension.h"
#include "progression/SaturatingMath.h"
#include "server/lobby/FakeServerClientContext.h"
#include "server/lobby/LobbyServerExtension.h"

namespace DIDadezazev::Server {

using platform::text::Format;

namespace {

// Stage of the medal difference, truncated toward zero and clamped; 0 (logged) for a map row
// without a positive stage interval.
std::int64_t extra_medals(const TarvaneBattleMapConfig& map, std::int64_t winner_count,
                          std::int64_t loser_count) {
    // The interval is a divisor below, so zero has to be caught before the division.
    if (map.ExtraMedalStageInterval <= 0) {
        Logger::Error(Format(
            "OnBattleResult: map {0} has no positive ExtraMedalStageInterval; no extra medals", map.ID));
        return 0;
    }
    // A negative configured maximum becomes 0, since std::clamp requires its lower bound not to
    // exceed its upper one; the stage is then always 0.
    const std::int64_t max_stage = std::max<std::int64_t>(map.MaxExtraMedalStage, 0);
    // Positive when the loser held more medals, negative when the winner did. With an interval of
    // 100 and a maximum of 2, winner 1000 against loser 1350 gives 350 / 100 = 3, clamped to 2;
    // winner 1250 against loser 1000 gives -2.
    const std::int64_t stage =
        std::clamp((loser_count - winner_count) / map.ExtraMedalStageInterval, -max_stage, max_stage);
    return stage * map.ExtraMedalCount;
}

// Totals and daily counts only grow, while the two streaks exclude each other: a result extends
// its own streak and zeroes the other. Three wins in a row followed by a loss leave a winning
// streak of 0 and a losing streak of 1.
void count_result(Common::BattleData& battle_data, bool winner) {
    if (winner) {
        battle_data.PvpWinnerTimes = Progression::SaturatingMath::Add(battle_data.PvpWinnerTimes, 1);
        battle_data.PvpDailyWinnerTimes =
            Progression::SaturatingMath::Add(battle_data.PvpDailyWinnerTimes, 1);
        battle_data.PvpContinuationWinnerTimes =
            Progression::SaturatingMath::Add(battle_data.PvpContinuationWinnerTimes, 1);
        battle_data.PvpContinuationLoserTimes = 0;
    } else {
        battle_data.PvpLoserTimes = Progression::SaturatingMath::Add(battle_data.PvpLoserTimes, 1);
        battle_data.PvpDailyLoserTimes = Progression::SaturatingMath::Add(battle_data.PvpDailyLoserTimes, 1);
        battle_data.PvpContinuationWinnerTimes = 0;
        battle_data.PvpContinuationLoserTimes =
            Progression::SaturatingMath::Add(battle_data.PvpContinuationLoserTimes, 1);
    }
}

// Each path out of OnBattleResult ends here, so the battle server hears back about refused and
// repeated uploads as well as settled ones.
void answer_battle_server(LobbyServerExtension::Context& context, IBattleServerSession& session,
                          Common::Result result) {
    auto l2b = std::make_shared<Protocol::L2B_OnBattleResult>();
    l2b->Result = result;
    context.SendProtocolToBattleServer(l2b, &session);
}

}  // namespace

void LobbyServerExtension::OnBattleResult(Context& context, const Ptr<Protocol::B2L_OnBattleResult>& b2l,
                                          IBattleServerSession& session) {
    // A result uploaded again (its confirmation was lost) is confirmed without a second settlement;
    // one for a battle the battle server never created is refused.
    const std::uint64_t record_id = b2l->GameRecord ? b2l->GameRecord->RecordId : 0;
    switch (context.CheckBattleResult(record_id)) {
        case BattleResultCheck::Settle:
            break;
        case BattleResultCheck::AlreadySettled:
            Logger::Warning(Format("OnBattleResult: battle {0} was settled already", record_id));
            answer_battle_server(context, session, Common::Result_Success);
            return;
        case BattleResultCheck::Unknown:
            Logger::Error(Format("OnBattleResult: battle {0} was not created by the battle server; refused",
                                 record_id));
            answer_battle_server(context, session, Common::Result_VerifyError);
            return;
    }
    const auto config = context.ConfigManager();
    // An upload without a battle or level falls back to map id 0 and takes the same lookup, and
    // the same missing-row path, as any other id.
    const std::int32_t map_id = b2l->Battle && b2l->Battle->BattleLevel ? b2l->Battle->BattleLevel->MapId : 0;
    const auto map = config->Config<TarvaneBattleMapConfig>(map_id);
    if (!map)
        Logger::Error(
            Format("OnBattleResult: no map row {0}; players are settled without medals or rewards", map_id));

    // Both counts are taken before anyone is settled; reading them in the next loop would let the
    // first player's change shift the second player's stage. A player who isn't found or has no
    // battle data counts as 0.
    std::int64_t winner_count = 0;
    std::int64_t loser_count = 0;
    for (const auto& entry : b2l->PlayerList) {
        ClientPtr client;
        if (!context.FindClient(entry->PlayerId, client)) continue;
        const auto& battle_data = client->Data()->PlayerData->BattleData;
        (entry->BattleCamp == b2l->WinnerCamp ? winner_count : loser_count) =
            battle_data ? battle_data->MedalCount : 0;
    }
    const std::int64_t extra = map ? extra_medals(*map, winner_count, loser_count) : 0;

    for (const auto& entry : b2l->PlayerList) {
        ClientPtr client;
        if (!context.FindClient(entry->PlayerId, client)) continue;
        auto& data = *client->Data();
        auto& player = *data.PlayerData;
        // The state is reset ahead of the skip below, so robots, and players on a missing map,
        // also go back to the lobby. Robots are recognised by a ControllerLevel above 0, which
        // InitRobot sets; they get no medals, coins or counters.
        player.State = Common::PlayerState_Lobby;
        if (data.ControllerLevel > 0 || !map) continue;
        if (!player.BattleData) player.BattleData = std::make_shared<Common::BattleData>();
        auto& battle_data = *player.BattleData;
        const bool winner = entry->BattleCamp == b2l->WinnerCamp;
        std::int32_t change = 0;
        if (winner) {
            // The same signed extra is added to the win and to the loss, so an upset moves more
            // medals on both sides and an expected win moves fewer. With a base win of 30, an
            // extra of 10 gives 40 and an extra of -10 gives 20.
            const std::int32_t gain = Progression::SaturatingMath::Clamp(map->BaseWinMedalCount + extra);
            Progression::CommonExtension::IncreaseMedal(player, gain, *config);
            Progression::BattlePassExtension::AddBPCoin(player, *config, std::max(map->WinBPCoin, 0));
            change = std::max(gain, 0);
        } else {
            // The loss is capped at what the player holds: a base loss of 20 plus an extra of 5
            // against 12 medals takes 12, and the reported change is -12.
            const std::int32_t loss = Progression::SaturatingMath::Clamp(
                std::min<std::int64_t>(map->BaseLoseMedalCount + extra, battle_data.MedalCount));
            Progression::CommonExtension::DecreaseMedal(player, loss, *config);
            Progression::BattlePassExtension::AddBPCoin(player, *config, std::max(map->LoseBPCoin, 0));
            change = -std::max(loss, 0);
        }
        // Diamonds are paid only while daily plays remain, to winner and loser alike, and each
        // paid battle uses up one play. With none left, the battle still counts for medals, coins
        // and statistics.
        if (battle_data.PvpDailyPlayTimes >= 1) {
            Progression::CurrencyExtension::AddCurrency(
                player, Common::CurrencyID_Diamond, std::max(winner ? map->WinDiamond : map->LoseDiamond, 0));
            battle_data.PvpDailyPlayTimes -= 1;
        }
        count_result(battle_data, winner);
        // The outcome is written into the uploaded entries themselves, which the last loop puts
        // into every reply.
        entry->ChangeMedalCount = change;
        entry->IsWinner = winner;
        context.SaveClient(*client);
    }

    // Starts only when all entries are filled in; otherwise the first player's reply would lack
    // the second player's medal change.
    for (const auto& entry : b2l->PlayerList) {
        ClientPtr client;
        if (!context.FindClient(entry->PlayerId, client)) continue;
        auto s2c = std::make_shared<Protocol::S2C_OnBattleResult>();
        s2c->Result = Common::Result_Success;
        s2c->PlayerData = client->Data()->PlayerData;
        for (const auto& info : b2l->PlayerList)
            s2c->BattlePlayerInfoList.Add(info);
        // Cached before sending, so a client that misses this message can still fetch it through
        // OnRequireBattleResult. The cached battle entry is dropped because that battle is over.
        ILobbyClientContextExtension::CacheProtocol(*client, s2c);
        ILobbyClientContextExtension::RemoveCachedProtocol<Protocol::S2C_EnterBattle>(*client);
        send(context, s2c, *client);
    }

    // Confirmed only after the players are settled. If this answer is lost and the upload repeats,
    // the AlreadySettled case confirms it without paying again.
    answer_battle_server(context, session, Common::Result_Success);
}

void LobbyServerExtension::OnRequireBattleResult(Context& context,
                                                 const Ptr<Protocol::C2S_RequireBattleResult>&,
                                                 ILobbyClientContext& client) {
    // Nothing is settled here: the reply is the one OnBattleResult cached, or a not-found result
    // when there is none.
    if (auto cached = ILobbyClientContextExtension::GetCachedProtocol<Protocol::S2C_OnBattleResult>(client)) {
        send(context, cached, client);
        return;
    }
    auto s2c = std::make_shared<Protocol::S2C_OnBattleResult>();
    s2c->Result = Common::Result_NotFoundBattleResult;
    send(context, s2c, client);
}

}  // namespace DIDadezazev::Server
