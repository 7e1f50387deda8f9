/*
 * Sells shop rows and extra PVP or PVE plays, paid for with diamonds or with a watched reward
 * video. Each handler checks the request first, then takes the price or the video allowance, then
 * grants, saves and fills the reply. A refused request therefore leaves balances and play counts
 * as they were, and its reply carries just the result. All three end in a single send, whichever
 * branch was taken.
 */
#include <algorithm>

#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/config/records/TarvaneShopConfig.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/CurrencyExtension.h"
#include "progression/SaturatingMath.h"
#include "progression/ServerEnvironment.h"
#include "progression/TreasureExtension.h"
#include "server/lobby/LobbyServerExtension.h"

namespace DIDadezazev::Server {

using platform::text::Format;

void LobbyServerExtension::OnPurchase(Context& context, const Ptr<Protocol::C2S_Purchase>& c2s,
                                      ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_Purchase>();
    auto& player = *client.Data()->PlayerData;
    const auto config = context.ConfigManager();
    const auto row = config->Config<TarvaneShopConfig>(c2s->ShopConfigId);
    // A price of 0 or less is refused like an unknown row, so a row can't be obtained for free
    // through this request.
    if (!row || row->CurrencyPrice <= 0) {
        s2c->Result = Common::Result_ParamError;
    } else if (!Progression::CurrencyExtension::CostCurrency(player, Common::CurrencyID_Diamond,
                                                             row->CurrencyPrice)) {
        s2c->Result = Common::Result_LackResource;
    } else {
        // A row may hold a chest, direct rewards or both; a chest id of 0 or less means no chest.
        // The reply lists the chest's contents first and the row's own rewards after them.
        if (row->TreasureChestID > 0) {
            Battle::CommonRandom random = Progression::ServerEnvironment::NewCommonRandom();
            Progression::RewardList chest;
            Progression::TreasureExtension::OpenTreasureChest(player, row->TreasureChestID, 1, random,
                                                              *config, chest);
            s2c->RewardList.AddRange(chest);
        }
        s2c->RewardList.AddRange(Progression::CommonExtension::ApplyReward(player, row->RewardList, *config));
        // Copied into the reply after both grants, so the client sees the resources and decks as
        // they stand with everything from this purchase applied.
        Progression::CommonExtension::Sync(s2c->ResourceDict, player.ResourceDict);
        Progression::CommonExtension::Sync(s2c->PrepareDict, player.PrepareGroupDict);
        context.SaveClient(client);
        s2c->Result = Common::Result_Success;
    }
    send(context, s2c, client);
}

void LobbyServerExtension::OnShowRewardVideo(Context& context, const Ptr<Protocol::C2S_ShowRewardVideo>& c2s,
                                             ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_ShowRewardVideo>();
    auto& player = *client.Data()->PlayerData;
    auto& battle_data = *player.BattleData;
    // Created for either placement, because pve_data is bound before the placement is known.
    if (!battle_data.PveData) battle_data.PveData = std::make_shared<Common::PVEData>();
    auto& pve_data = *battle_data.PveData;
    // Turns one remaining video into one extra play. The counters come in by reference, so the
    // same steps serve PVP and PVE: 2 videos and 0 plays become 1 and 1. With no videos left,
    // nothing is changed or saved.
    const auto grant = [&](std::int32_t& ad_times, std::int32_t& play_times) {
        if (ad_times <= 0) {
            s2c->Result = Common::Result_LackResource;
            return;
        }
        play_times = Progression::SaturatingMath::Add(play_times, 1);
        ad_times -= 1;
        context.SaveClient(client);
        s2c->Result = Common::Result_Success;
        s2c->PlayerData = client.Data()->PlayerData;
    };
    if (c2s->Place == Common::RewardVideoPlace_PVPTimes)
        grant(battle_data.PvpDailyRewardAdTimes, battle_data.PvpDailyPlayTimes);
    else if (c2s->Place == Common::RewardVideoPlace_PVETimes)
        grant(pve_data.PveRewardAdTimes, pve_data.PvePlayTimes);
    else
        s2c->Result = Common::Result_ParamError;
    send(context, s2c, client);
}

void LobbyServerExtension::OnDiamondPay(Context& context, const Ptr<Protocol::C2S_DiamondPay>& c2s,
                                        ILobbyClientContext& client) {
    auto s2c = std::make_shared<Protocol::S2C_DiamondPay>();
    auto& player = *client.Data()->PlayerData;
    auto& battle_data = *player.BattleData;
    if (!battle_data.PveData) battle_data.PveData = std::make_shared<Common::PVEData>();
    // Both pointers are set together or stay null for an unknown placement. The null test comes
    // first in the chain below because the price calculation reads through pay_times.
    std::int32_t* pay_times = nullptr;
    std::int32_t* play_times = nullptr;
    if (c2s->Place == Protocol::DiamondPayPlacement_PvpTimes) {
        pay_times = &battle_data.PvpDiamondPayTimes;
        play_times = &battle_data.PvpDailyPlayTimes;
    } else if (c2s->Place == Protocol::DiamondPayPlacement_PveTimes) {
        pay_times = &battle_data.PveData->PveDiamondPayTimes;
        play_times = &battle_data.PveData->PvePlayTimes;
    }
    // Prices come from the player's current map, so the same extra play can cost a different
    // amount after moving to another map.
    const auto map = context.ConfigManager()->Config<TarvaneBattleMapConfig>(battle_data.CurrentMapId);
    if (!pay_times) {
        s2c->Result = Common::Result_ParamError;
    } else if (!map) {
        Logger::Error(Format("OnDiamondPay: no map row {0}", battle_data.CurrentMapId));
        s2c->Result = Common::Result_NotFoundConfig;
    } else {
        // The price climbs with every earlier payment for the same placement: base 10 and increase
        // 5 after 2 payments cost 10 + 5 * 2 = 20, and the next one costs 25. PVP and PVE payments
        // are counted separately.
        const std::int32_t price = Progression::SaturatingMath::Add(
            map->DiamondPayBasePrice,
            Progression::SaturatingMath::Multiply(map->DiamondPayIncreasePrice, *pay_times));
        // A price of 0 skips the charge and still succeeds; && keeps CostCurrency from being
        // called for it. Otherwise a failed charge leaves both counters untouched.
        if (price > 0 &&
            !Progression::CurrencyExtension::CostCurrency(player, Common::CurrencyID_Diamond, price)) {
            s2c->Result = Common::Result_LackResource;
        } else {
            *pay_times = Progression::SaturatingMath::Add(*pay_times, 1);
            *play_times = Progression::SaturatingMath::Add(*play_times, 1);
            s2c->Result = Common::Result_Success;
            s2c->PlayerData = client.Data()->PlayerData;
            // Reports the price actually charged, worked out before the payment counter went up.
            auto cost = std::make_shared<Common::RewardData>();
            cost->Id = Common::CurrencyID_Diamond;
            cost->Count = price;
            s2c->CostList.Add(cost);
            context.SaveClient(client);
        }
    }
    send(context, s2c, client);
}

}  // namespace DIDadezazev::Server
