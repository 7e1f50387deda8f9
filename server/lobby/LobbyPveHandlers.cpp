#include <algorithm>
#include <limits>
#include <map>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCreate.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "framework/config/ValueTypes.h"
#include "framework/config/records/TarvaneBattleLevelConfig.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/config/records/TarvaneBattleWaveConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/BattlePassExtension.h"
#include "progression/CommonExtension.h"
#include "progression/SaturatingMath.h"
#include "progression/ServerEnvironment.h"
#include "progression/TreasureExtension.h"
#include "server/lobby/LobbyServerExtension.h"

namespace DIDadezazev::Server {

using platform::text::Format;

namespace {

// Waves that grant no idle reward take no part in the idle sequence: they start no node, and a
// node of one (the entry tutorial's last wave, numbered above the first map's waves) does not
// hold back the waves the player clears later.
bool earns_idle_reward(const TarvaneBattleWaveConfig& wave) {
    return !wave.IdleRewardList.empty();
}

std::int32_t newest_earning_wave(const Common::PVEData& pve_data, const Battle::IConfigSource& config) {
    const auto& nodes = pve_data.IdleNodeSequence;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const auto wave = config.Config<TarvaneBattleWaveConfig>(nodes[i]->RewardReferenceId);
        if (wave && earns_idle_reward(*wave)) return nodes[i]->RewardReferenceId;
    }
    return std::numeric_limits<std::int32_t>::min();
}

}  // namespace

PveRewardLimit LobbyServerExtension::CalculatePveRewardLimit(const Battle::Battle& battle,
                                                             const Battle::IConfigSource& config_manager) {
    PveRewardLimit limit;
    if (!battle.BattleLevel) return limit;
    const auto& waves = battle.BattleLevel->WaveList;
    // A stone for the first wave and one for every wave reached after it.
    const auto& pool = battle.BattleConfigPool;
    const std::int64_t stone_per_wave = pool && pool->CommonConfig ? pool->CommonConfig->WaveEarnPveStone : 0;
    limit.PveStone = std::max<std::int64_t>(stone_per_wave, 0) * static_cast<std::int64_t>(waves.size());
    for (const auto& wave : waves)
        for (const auto& produce : wave->ProduceDataList) {
            if (produce->DropTreasureChestId == 0) continue;
            for (const IntV3& item : Progression::TreasureExtension::CalculateTreasureChestContent(
                     produce->DropTreasureChestId, produce->DropTimes, config_manager))
                limit.DropDict[item.V1] += std::max(item.V3, 0);
        }
    return limit;
}

void LobbyServerExtension::hand_out_pve_battle(Context& context, const std::string& player_id,
                                               Battle::BattleContext& battle_context) {
    battle_context.GameRecord->RecordId = context.NewRecordId();
    PVESettlementRecord& settlement = context.PVESettlement(player_id);
    settlement.PendingRecordId = battle_context.GameRecord->RecordId;
    settlement.PendingLimit = CalculatePveRewardLimit(*battle_context.Battle, *context.ConfigManager());
    const auto& level = battle_context.Battle->BattleLevel;
    settlement.PendingLevelId = level ? level->Id : 0;
    settlement.PendingWaveIds.clear();
    if (level)
        for (const auto& wave : level->WaveList)
            settlement.PendingWaveIds.push_back(wave ? wave->Id : 0);
}

bool LobbyServerExtension::is_handed_out_level(const Battle::BattleLevel& level,
                                               const PVESettlementRecord& settlement) {
    const auto& waves = level.WaveList;
    bool same = level.Id == settlement.PendingLevelId && waves.size() == settlement.PendingWaveIds.size();
    for (std::size_t i = 0; same && i < waves.size(); ++i)
        same = waves[i] && waves[i]->Id == settlement.PendingWaveIds[i];
    if (!same)
        Logger::Warning(
            Format("OnExitPVE: the reported level {0} or its {1} waves are not the level handed out "
                   "({2}, {3} waves); refused",
                   level.Id, waves.size(), settlement.PendingLevelId, settlement.PendingWaveIds.size()));
    return same;
}

bool LobbyServerExtension::within_limit(const Battle::BattlePlayer& player, const PveRewardLimit& limit) {
    bool within = player.PveStone >= 0 && player.PveStone <= limit.PveStone;
    std::map<std::int32_t, std::int64_t> dropped;
    for (const auto& reward : player.PveDropRewardList) {
        within = within && reward->Count >= 0;
        dropped[reward->Id] += reward->Count;
    }
    for (const auto& [id, count] : dropped) {
        const auto found = limit.DropDict.find(id);
        within = within && count <= (found == limit.DropDict.end() ? 0 : found->second);
    }
    if (!within)
        Logger::Warning(
            Format("OnExitPVE: the reported stones ({0}) or drops ({1} entries) are below 0 or beyond "
                   "what the battle can give; refused",
                   player.PveStone, player.PveDropRewardList.size()));
    return within;
}

std::shared_ptr<Battle::BattleContext> LobbyServerExtension::generate_pve_battle_context(
    Context& context, ILobbyClientContext& client) {
    const auto config = context.ConfigManager();
    const auto& player = client.Data()->PlayerData;
    const std::int32_t map_id = player->BattleData ? player->BattleData->CurrentMapId : 0;
    const auto map = config->Config<TarvaneBattleMapConfig>(map_id);
    const auto level = map ? config->Config<TarvaneBattleLevelConfig>(map->PVELevelID) : nullptr;
    if (!map || !level) {
        Logger::Error(Format("generate_pve_battle_context: no map row {0} or its PVE level row", map_id));
        return nullptr;
    }
    return Battle::BattleExtension::GenerateBattleContext(
        config, Progression::TreasureExtension::BattleDropOpener(), *map, *level, {player});
}

void LobbyServerExtension::OnEnterPVE(Context& context, const Ptr<Protocol::C2S_EnterPVE>&,
                                      ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_EnterPVE>();
    auto& player = *client.Data()->PlayerData;
    // Entering from a match or a running battle would leave the player pooled or in a room.
    if (player.State == Common::PlayerState_Matching || player.State == Common::PlayerState_Playing) {
        s2c->Result = Common::Result_PlayerStateError;
        send(context, s2c, client);
        return;
    }
    auto& pve_data = player.BattleData->PveData;
    if (!pve_data || pve_data->PvePlayTimes < 1) {
        s2c->Result = Common::Result_LackResource;
        send(context, s2c, client);
        return;
    }
    auto battle_context = generate_pve_battle_context(context, client);
    if (!battle_context) {
        s2c->Result = Common::Result_NotFoundConfig;
        send(context, s2c, client);
        return;
    }
    pve_data->PvePlayTimes -= 1;
    player.State = Common::PlayerState_InPVE;
    hand_out_pve_battle(context, client.Data()->Id, *battle_context);
    s2c->Result = Common::Result_Success;
    s2c->Battle = battle_context->Battle;
    s2c->GameRecord = battle_context->GameRecord;
    send(context, s2c, client);
}

void LobbyServerExtension::OnExitPVE(Context& context, const Ptr<Protocol::C2S_ExitPVE>& c2s,
                                     ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_ExitPVE>();
    auto& data = *client.Data();
    auto& player = *data.PlayerData;
    const auto config = context.ConfigManager();
    if (player.State != Common::PlayerState_InPVE && player.State != Common::PlayerState_Lobby) {
        s2c->Result = Common::Result_PlayerStateError;
        send(context, s2c, client);
        return;
    }
    PVESettlementRecord& settlement = context.PVESettlement(data.Id);
    // An exit without its record stands for the battle handed out last.
    std::uint64_t record_id = c2s->GameRecord ? c2s->GameRecord->RecordId : 0;
    if (record_id == 0)
        record_id = settlement.PendingRecordId != 0 ? settlement.PendingRecordId : settlement.SettledRecordId;
    if (settlement.SettledReply && record_id == settlement.SettledRecordId) {
        send(context, settlement.SettledReply, client);
        return;
    }
    if (record_id == 0 || record_id != settlement.PendingRecordId) {
        Logger::Warning(
            Format("OnExitPVE: player {0} reports a PVE battle this server did not hand out", data.Id));
        s2c->Result = Common::Result_StateError;
        send(context, s2c, client);
        return;
    }
    const auto& battle = c2s->Battle;
    auto camp_player =
        battle ? Battle::BattleExtension::FindPlayer(*battle, Common::BattleCamp_Camp_1) : nullptr;
    if (!battle || !battle->BattleLevel || !camp_player || !camp_player->InfoData ||
        !is_handed_out_level(*battle->BattleLevel, settlement) ||
        !within_limit(*camp_player, settlement.PendingLimit)) {
        s2c->Result = Common::Result_VerifyError;
        send(context, s2c, client);
        return;
    }
    if (!player.GuideData) player.GuideData = std::make_shared<Common::GuideData>();
    player.GuideData->GuideLevelDict.Set(battle->BattleLevel->Id, Common::GuideStatus_Pass);

    const auto& wave_list = battle->BattleLevel->WaveList;
    std::int32_t wave_index = camp_player->WaveData ? camp_player->WaveData->WaveIndex : 0;
    if (wave_index >= wave_list.Count()) wave_index = wave_list.Count() - 1;
    const auto wave_config =
        wave_index < 0
            ? nullptr
            : config->Config<TarvaneBattleWaveConfig>(wave_list[static_cast<std::size_t>(wave_index)]->Id);
    if (!wave_config) {
        s2c->Result = Common::Result_VerifyError;
        send(context, s2c, client);
        return;
    }
    auto& pve_data = player.BattleData->PveData;
    if (!pve_data) pve_data = std::make_shared<Common::PVEData>();
    if (earns_idle_reward(*wave_config) && newest_earning_wave(*pve_data, *config) < wave_config->ID) {
        auto node = std::make_shared<Common::PveIdleNode>();
        node->RewardReferenceId = wave_config->ID;
        node->StartTimestamp = Progression::ServerEnvironment::TotalMilliseconds();
        pve_data->IdleNodeSequence.Add(node);
    }
    s2c->Result = Common::Result_Success;
    s2c->PlayerData = data.PlayerData;
    s2c->BattlePlayerInfo = camp_player->InfoData;

    if (pve_data->WaveLevel == 0 || pve_data->WaveLevel == wave_config->UnlockWaveLevel) {
        pve_data->WaveLevel = Progression::SaturatingMath::Add(wave_config->UnlockWaveLevel, 1);
        Battle::CommonRandom random = Progression::ServerEnvironment::NewCommonRandom();
        Progression::RewardList first_pass;
        Progression::TreasureExtension::OpenTreasureChest(player, wave_config->FirstPassTreasureID, 1, random,
                                                          *config, first_pass);
        for (const auto& reward : first_pass)
            s2c->FirstPassRewardList.Add(reward);
        pve_data->CurrentLevelPlayTimes = 0;
    } else {
        pve_data->CurrentLevelPlayTimes =
            Progression::SaturatingMath::Add(pve_data->CurrentLevelPlayTimes, 1);
    }

    auto stone = std::make_shared<Common::RewardData>();
    stone->Id = Common::CurrencyID_PVEStone;
    stone->Count = camp_player->PveStone;
    s2c->RewardList.Add(stone);
    for (const auto& reward : camp_player->PveDropRewardList)
        s2c->RewardList.Add(reward);
    Progression::RewardList applied;
    for (const auto& reward : s2c->RewardList)
        applied.Add(reward->Clone());
    Progression::CommonExtension::ApplyReward(player, applied, *config);

    player.State = Common::PlayerState_Lobby;
    const auto map = config->Config<TarvaneBattleMapConfig>(player.BattleData->CurrentMapId);
    if (map)
        Progression::BattlePassExtension::AddBPCoin(player, *config, std::max(map->PVEBPCoin, 0));
    else
        Logger::Error(
            Format("OnExitPVE: no map row {0}; no battle-pass coins", player.BattleData->CurrentMapId));
    settlement.PendingRecordId = 0;
    settlement.SettledRecordId = record_id;
    settlement.SettledReply = s2c;
    context.SaveClient(client);
    send(context, s2c, client);
}

void LobbyServerExtension::OnClaimPVEIdleReward(Context& context,
                                                const Ptr<Protocol::C2S_ClaimPVEIdleReward>& c2s,
                                                ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_ClaimPVEIdleReward>();
    auto& player = *client.Data()->PlayerData;
    const auto config = context.ConfigManager();
    Progression::RewardList reward_list = Progression::CommonExtension::CalculatePveIdleReward(
        player, *config, Progression::ServerEnvironment::TotalMilliseconds());
    if (reward_list.empty()) {
        s2c->Result = Common::Result_StateError;
        send(context, s2c, client);
        return;
    }
    if (c2s->ClaimType == Common::ClaimType_RewardVideo)
        for (auto& reward : reward_list)
            reward->Count = Progression::SaturatingMath::Multiply(reward->Count, 2);
    Progression::CommonExtension::ApplyReward(player, reward_list, *config);
    Progression::CommonExtension::ResetPveIdleStatus(player);
    context.SaveClient(client);
    s2c->Result = Common::Result_Success;
    s2c->RewardList = reward_list;
    Progression::CommonExtension::Sync(s2c->ResourceDict, player.ResourceDict);
    Progression::CommonExtension::Sync(s2c->PrepareGroupDict, player.PrepareGroupDict);
    s2c->BattleData = player.BattleData;
    send(context, s2c, client);
}

}  // namespace DIDadezazev::Server
