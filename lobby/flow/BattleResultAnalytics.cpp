/*
 * Collects the figures of a finished battle into one analytics record and hands it to the
 * analytics service. The build step reads the battle context, the local player and the account's
 * battle data, and throws as soon as a required part is absent. The send step wraps both building
 * and sending, so a failure ends in the log instead of in the caller's flow.
 */
#include "lobby/flow/BattleResultAnalytics.h"

#include <stdexcept>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionMerge.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "framework/core/Logger.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

namespace {

// Turns a null pointer into an exception that names the absent part. The returned reference owns
// nothing, so the object must be kept alive elsewhere while it is used.
template <class T>
const T& require(const std::shared_ptr<T>& value, const char* what) {
    if (!value) throw std::runtime_error(std::string(what) + " is missing");
    return *value;
}

// Null entries are skipped and the first pool of the type wins. Null comes back both when the
// player has no card pool and when no entry matches.
std::shared_ptr<Battle::BattleCardTypePool> pool_of(const Battle::BattlePlayer& player,
                                                    Common::ResourceType type) {
    if (!player.CardPool) return nullptr;
    for (const auto& pool : player.CardPool->CardTypePoolList)
        if (pool && pool->ResourceType == type) return pool;
    return nullptr;
}

// Keeps the low 32 bits: 7 stays 7, while -1 would become 4294967295.
std::uint32_t unsigned_of(std::int64_t value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::shared_ptr<ILobbyAnalytics::BattleResult> BuildBattleResultBI(const CommonShareData& common,
                                                                   const BattleShareData& battle_data,
                                                                   bool is_winner) {
    const Battle::BattleContext& context = require(battle_data.BattleContext(), "battle context");
    const Battle::Battle& battle = require(context.Battle, "battle");
    const auto& level = require(battle.BattleLevel, "battle level");
    // The named pointer keeps the player alive for as long as the local reference below is used.
    const auto player = Battle::BattleExtension::FindPlayer(battle, battle_data.BattlePlayerCamp());
    const Battle::BattlePlayer& local = require(player, "battle player of the camp");
    const auto& record = require(context.GameRecord, "game record");
    const auto& player_data = require(common.PlayerData(), "player data");
    const auto& data = require(player_data.BattleData, "battle data");

    auto bi = std::make_shared<ILobbyAnalytics::BattleResult>();
    bi->LevelId = unsigned_of(level.Id);
    bi->LevelType = unsigned_of(level.Type);
    bi->IsWinner = is_winner;
    // Pools are optional, unlike the parts fetched with require: without one, its two counters
    // keep the record's defaults and the rest is still filled.
    if (const auto tower = pool_of(local, Common::ResourceType_Tower)) {
        bi->SummonTowerTimes = unsigned_of(tower->UseCount);
        bi->MergeTowerTimes = unsigned_of(tower->MergeTimes);
    }
    if (const auto producer = pool_of(local, Common::ResourceType_Producer)) {
        bi->SummonProducerTimes = unsigned_of(producer->UseCount);
        bi->MergeProducerTimes = unsigned_of(producer->MergeTimes);
    }
    const Common::BattleCamp camp = battle_data.BattlePlayerCamp();
    bi->TowerMaxMergeLevel =
        unsigned_of(Battle::BattleExtension::MaxMergeLevel(camp, Battle::BattleUnitType::Tower, context));
    bi->ProducerMaxMergeLevel =
        unsigned_of(Battle::BattleExtension::MaxMergeLevel(camp, Battle::BattleUnitType::Producer, context));
    bi->RandomTimes = unsigned_of(record.RandomTimes);
    bi->FrameCount = unsigned_of(record.FrameCount);
    // These late checks can still throw with the record half filled; it is then simply released,
    // since nobody else holds it yet.
    bi->WaveId = unsigned_of(require(local.WaveData, "wave data").WaveIndex);
    // The PVE data is required whatever the level's type, so a player without it gets no record at
    // all, even after a PVP battle.
    bi->CurrentWavePlayTimes = unsigned_of(require(data.PveData, "PVE data").CurrentLevelPlayTimes);
    bi->ContinuationWinTimes = unsigned_of(data.PvpContinuationWinnerTimes);
    bi->ContinuationLoseTimes = unsigned_of(data.PvpContinuationLoserTimes);
    bi->DailyWinTimes = unsigned_of(data.PvpDailyWinnerTimes);
    bi->DailyLoseTimes = unsigned_of(data.PvpDailyLoserTimes);
    return bi;
}

void SendBattleResultBI(ILobbyAnalytics& analytics, const CommonShareData& common,
                        const BattleShareData& battle, bool is_winner) {
    // Only std::exception and its descendants are caught, which covers the std::runtime_error
    // thrown by require.
    try {
        // Building finishes before the service is called, so a missing part never leads to a
        // partial record being sent.
        auto bi = BuildBattleResultBI(common, battle, is_winner);
        analytics.SendBattleResult(bi);
    } catch (const std::exception& error) {
        Logger::Error(platform::text::Format("Send BattleResult Error: {0}", error.what()));
    }
}

}  // namespace DIDadezazev
