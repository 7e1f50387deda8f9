/*
 * Handles season pass purchases, claims and VIP upgrades, and the medal-road claims. Each handler
 * works directly on the player data behind the client context, runs its checks, changes the data,
 * saves the client and sends exactly one reply, whether it succeeds or refuses. Saving happens
 * only on success. Buying a row sets its reward statuses to unlocked, and claiming requires that
 * status, so the two handlers meet in the same RewardDict entry.
 */
#include <algorithm>

#include "framework/config/records/TarvaneBattleMapRewardConfig.h"
#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/BattlePassExtension.h"
#include "progression/CommonExtension.h"
#include "progression/CurrencyExtension.h"
#include "progression/ServerEnvironment.h"
#include "progression/TreasureExtension.h"
#include "server/lobby/LobbyServerExtension.h"

namespace DIDadezazev::Server {

using platform::text::Format;

namespace {

using PassRow = std::shared_ptr<const TarvaneBattlePassConfig>;

// The current season's rows by Index; the last one is the repeating reward.
std::vector<PassRow> season_rows(const Common::PlayerData& player, const IConfigSource& config) {
    // Returns an empty list when the season has no rows, so callers must test for that before they
    // use back().
    const std::int32_t season = Progression::CommonExtension::GetCurrentSeasonID(player, config);
    std::vector<PassRow> rows;
    for (const auto& row : config.ConfigList<TarvaneBattlePassConfig>())
        if (row->SeasonID == season) rows.push_back(row);
    // The sort is stable, so rows with equal Index keep their config order and the choice of the
    // last row does not vary between calls.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PassRow& a, const PassRow& b) { return a->Index < b->Index; });
    return rows;
}

Common::BattlePassData& pass_data(Common::PlayerData& player) {
    // Creates the pass record on first use, so handlers can work with a reference instead of a
    // pointer that may be null. The reference points into the player's own record, and writes
    // through it are changes to the player.
    if (!player.BattlePassData) player.BattlePassData = std::make_shared<Common::BattlePassData>();
    return *player.BattlePassData;
}

}  // namespace

void LobbyServerExtension::PayUnlockBattlePassReward(Context& context,
                                                     const Ptr<Protocol::C2S_PayUnlockBattlePassReward>& c2s,
                                                     ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_PayUnlockBattlePassReward>();
    auto& player = *client.Data()->PlayerData;
    const auto config = context.ConfigManager();
    auto& reward =
        Progression::CommonExtension::EnsureGetValue(pass_data(player).RewardDict, c2s->BattlePassRewardId);
    auto diamond =
        Progression::CommonExtension::EnsureGetValue(player.ResourceDict, Common::CurrencyID_Diamond);
    const auto rows = season_rows(player, *config);
    const auto row = config->Config<TarvaneBattlePassConfig>(c2s->BattlePassRewardId);
    // Payment is the last test in this chain, so a request refused for an earlier reason never
    // reaches the charge. A row whose cost is 0 or less skips the charge and unlocks for free.
    if (!row) {
        s2c->Result = Common::Result_NotFoundConfig;
    } else if (reward->Status != Common::RewardStatus_Lock) {
        // Only a locked row can be bought; one already unlocked or claimed is refused.
        s2c->Result = Common::Result_ParamError;
    } else if (rows.empty()) {
        Logger::Error("PayUnlockBattlePassReward: the current season has no battle-pass rows");
        s2c->Result = Common::Result_NotFoundConfig;
    } else if (row->Index >= rows.back()->Index) {
        // The final row is not for sale. With indexes 1 to 30, a row of index 29 can be bought and
        // one of index 30 is refused here.
        s2c->Result = Common::Result_AlreadyMaxLevel;
    } else if (row->AdvancedOpenCostSone > 0 &&
               !Progression::CurrencyExtension::CostCurrency(player, Common::CurrencyID_Diamond,
                                                             row->AdvancedOpenCostSone)) {
        s2c->Result = Common::Result_LackResource;
    } else {
        // One payment opens both halves of the row. Claiming the VIP half still requires a pass
        // VipLevel above 0, which is checked at claim time.
        reward->Status = Common::RewardStatus_Unlock;
        reward->VipRewardStatus = Common::RewardStatus_Unlock;
        s2c->Result = Common::Result_Success;
        s2c->BattlePassData = player.BattlePassData;
        s2c->DiamondResourceData =
            Progression::CommonExtension::EnsureGetValue(player.ResourceDict, Common::CurrencyID_Diamond);
        auto cost = std::make_shared<Common::RewardData>();
        cost->Id = Common::CurrencyID_Diamond;
        cost->Count = row->AdvancedOpenCostSone;
        s2c->CostList.Add(cost);
        context.SaveClient(client);
    }
    // Every branch above ends here, so the client gets its answer on refusal too.
    send(context, s2c, client);
}

void LobbyServerExtension::OnBattlePassClaimReward(Context& context,
                                                   const Ptr<Protocol::C2S_BattlePassClaimReward>& c2s,
                                                   ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_BattlePassClaimReward>();
    auto& player = *client.Data()->PlayerData;
    const auto config = context.ConfigManager();
    auto& pass = pass_data(player);
    auto reward = Progression::CommonExtension::EnsureGetValue(pass.RewardDict, c2s->BattlePassRewardId);
    const auto row = config->Config<TarvaneBattlePassConfig>(c2s->BattlePassRewardId);
    const auto rows = season_rows(player, *config);
    const bool vip_row = c2s->RewardVipLevel > 0;
    // Sends the refusal and returns void, so "return fail(...)" ends the handler. It is used only
    // before anything is granted or saved.
    const auto fail = [&](Common::Result result) {
        s2c->Result = result;
        send(context, s2c, client);
    };
    if (!row) return fail(Common::Result_NotFoundConfig);
    if (rows.empty()) {
        Logger::Error("OnBattlePassClaimReward: the current season has no battle-pass rows");
        return fail(Common::Result_NotFoundConfig);
    }
    const auto& content = vip_row ? row->VIPRewardList : row->RewardList;
    // A reference into the reward entry, not a copy: the assignments to status further down change
    // the stored entry. The normal and VIP halves have separate statuses, so claiming one on an
    // ordinary row leaves the other open.
    Common::RewardStatus& status = vip_row ? reward->VipRewardStatus : reward->Status;
    if (vip_row && pass.VipLevel <= 0) return fail(Common::Result_ParamError);
    if (status != Common::RewardStatus_Unlock) return fail(Common::Result_StateError);
    // V1 selects the kind of reward: 1 adds the currency V2 in the amount V3, 2 opens one chest
    // with id V2. Other kinds are refused here because nothing after this point can back out of a
    // grant.
    if (!content || (content->V1 != 1 && content->V1 != 2)) return fail(Common::Result_NotFoundConfig);

    Progression::RewardList granted;
    if (content->V1 == 1) {
        // The lower bound of 0 keeps a negative V3 from taking currency away: a V3 of -5 adds 0.
        Progression::CurrencyExtension::AddCurrency(player, content->V2, std::max(content->V3, 0));
        auto entry = std::make_shared<Common::RewardData>();
        entry->Id = content->V2;
        entry->Count = content->V3;
        granted.Add(entry);
    } else {
        Battle::CommonRandom random = Progression::ServerEnvironment::NewCommonRandom();
        // The chest puts what it yields into granted, the same list the currency branch fills, so
        // the reply is built the same way for both.
        Progression::TreasureExtension::OpenTreasureChest(player, content->V2, 1, random, *config, granted);
    }
    const bool last = row->ID == rows.back()->ID;
    if (!last) {
        // An ordinary row can be claimed once: the status goes from Unlock to Claim, and a second
        // request then fails the Unlock test with StateError.
        status = Common::RewardStatus_Claim;
    } else if (c2s->RewardVipLevel <= 1) {
        // The repeating last reward: claimed rows lock again and re-unlock from coins, so the
        // same unlock cannot be claimed twice.
        reward->Status = Common::RewardStatus_Lock;
        // RewardVipLevel 0 locks only the normal half and 1 locks both, before the refresh decides
        // what opens again.
        if (vip_row) reward->VipRewardStatus = Common::RewardStatus_Lock;
        Progression::BattlePassExtension::OnRefreshBattlePassRewardStatus(player, *config);
    } else {
        // A VIP level above 1 has no row of its own; the claim still spends the unlock.
        status = Common::RewardStatus_Lock;
        Progression::BattlePassExtension::OnRefreshBattlePassRewardStatus(player, *config);
    }
    // Saved after the refresh, so the stored row includes the statuses it set.
    context.SaveClient(client);
    s2c->Result = Common::Result_Success;
    s2c->BattlePassRewardData = reward;
    // Read after the refresh, so the reply shows the coin balance as it now stands.
    s2c->BpCoin = pass.BpCoin;
    s2c->BattlePassData = player.BattlePassData;
    s2c->RewardList = granted;
    Progression::CommonExtension::Sync(s2c->ResourceDict, player.ResourceDict);
    Progression::CommonExtension::Sync(s2c->PrepareGroupDict, player.PrepareGroupDict);
    send(context, s2c, client);
}

void LobbyServerExtension::OnUpdateVIPLevel(Context& context, const Ptr<Protocol::C2S_UpgradeVIPLevel>&,
                                            ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_UpgradeVIPLevel>();
    auto& pass = pass_data(*client.Data()->PlayerData);
    // The level moves only from 0 to 1. A second request gets AlreadyMaxLevel and saves nothing.
    if (pass.VipLevel <= 0) {
        pass.VipLevel = 1;
        context.SaveClient(client);
        s2c->Result = Common::Result_Success;
        s2c->VipLevel = 1;
    } else {
        s2c->Result = Common::Result_AlreadyMaxLevel;
    }
    send(context, s2c, client);
}

void LobbyServerExtension::OnClaimMapReward(Context& context, const Ptr<Protocol::C2S_ClaimMapReward>& c2s,
                                            ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_ClaimMapReward>();
    auto& player = *client.Data()->PlayerData;
    const auto config = context.ConfigManager();
    const auto row = config->Config<TarvaneBattleMapRewardConfig>(c2s->MapRewardId);
    const auto fail = [&](Common::Result result) {
        s2c->Result = result;
        send(context, s2c, client);
    };
    if (!row) {
        Logger::Error(Format("OnClaimMapReward: no medal-road row {0}", c2s->MapRewardId));
        return fail(Common::Result_NotFoundConfig);
    }
    auto& battle_data = *player.BattleData;
    auto map_reward =
        Progression::CommonExtension::EnsureGetValue(battle_data.MapRewardDict, c2s->MapRewardId);
    // A claimed row stays claimed, whichever of its rewards was picked.
    if (map_reward->Status == Common::RewardStatus_Claim) return fail(Common::Result_ParamError);
    // Compares with MaxMedalCount, not the current MedalCount: at a maximum of 320 and a current
    // count of 280, a row that needs 300 can still be claimed.
    if (battle_data.MaxMedalCount < row->UnlockMedalCount) return fail(Common::Result_LackResource);
    Progression::RewardList offered;
    Progression::CommonExtension::Parse(offered, row->RewardList);
    // The player picks one of the offered rewards by zero-based index: with three on offer, 0 to 2
    // pass. An empty list refuses every index. The negative test must come before the cast to
    // size_t below, which would turn -1 into a huge index.
    if (c2s->RewardIndex < 0 || c2s->RewardIndex >= offered.Count()) return fail(Common::Result_ParamError);
    // Set only once the index has passed, so a bad index does not use up the claim.
    map_reward->Status = Common::RewardStatus_Claim;
    Progression::RewardList chosen;
    // Only the picked reward goes into the list that is applied, which is why the reply can report
    // chosen[0].
    chosen.Add(offered[static_cast<std::size_t>(c2s->RewardIndex)]);
    Progression::CommonExtension::ApplyReward(player, chosen, *config);
    s2c->Result = Common::Result_Success;
    s2c->RewardData = chosen[0];
    Progression::CommonExtension::Sync(s2c->ResourceDict, player.ResourceDict);
    Progression::CommonExtension::Sync(s2c->PrepareGroupDict, player.PrepareGroupDict);
    // Synced after the status change, so the client sees this row as claimed.
    Progression::CommonExtension::Sync(s2c->MapRewardDict, battle_data.MapRewardDict);
    context.SaveClient(client);
    send(context, s2c, client);
}

}  // namespace DIDadezazev::Server
