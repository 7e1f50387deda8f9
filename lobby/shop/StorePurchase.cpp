/*
 * Buys a shop row with diamonds in two stages. Buy checks the row and the balance against the
 * local player record, then sends the request; on_reply later merges the server's result into that
 * record, notifies its listeners and, if asked, opens the reward window. The balance is never
 * lowered locally: the new counts come from the reply.
 */
#include "lobby/shop/StorePurchase.h"

#include <memory>
#include <vector>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneShopConfig.h"
#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/shop/LobbyRewardWindows.h"
#include "net/ProtocolManager.h"
#include "progression/CommonExtension.h"
#include "schemas/Store.msg.h"

namespace DIDadezazev {

namespace {

void toast(Framework& framework, const char* text) {
    if (UIManager* ui = framework.UIManager()) ui->AddCommonMessage(text);
}

void on_reply(Framework& framework, std::int32_t shop_config_id, bool reveal,
              const std::shared_ptr<Common::PlayerData>& origin,
              const std::shared_ptr<Protocol::S2C_Purchase>& s2c) {
    // A missing reply ends here with no toast and no change to the record.
    if (s2c == nullptr) return;
    UIManager* ui = framework.UIManager();
    if (s2c->Result != Common::Result_Success) {
        if (ui != nullptr)
            ui->AddCommonMessage(s2c->Result == Common::Result_LackResource ? StorePurchase::LackDiamondText
                                                                            : LobbyResultText(s2c->Result));
        return;
    }
    auto common_data = framework.ShareDataManager()->Data<CommonShareData>();
    const auto& player = common_data->PlayerData();
    // The record is fetched again rather than captured by Buy, so the sync goes into the one that
    // is current when the reply arrives.
    if (player == nullptr) return;
    Progression::CommonExtension::Sync(player->ResourceDict, s2c->ResourceDict);
    Progression::CommonExtension::Sync(player->PrepareGroupDict, s2c->PrepareDict);
    // Comes after both syncs, so listeners such as the lobby's grades box redraw from the new
    // counts.
    common_data->NotifyPropertyChanged(CommonShareData::PlayerDataProperty);
    if (!reveal || ui == nullptr) return;
    // Stays 0 when the shop row or its chest row cannot be found; the reward window opens all the
    // same.
    std::int32_t level = 0;
    if (ConfigManager* config = framework.ConfigManager())
        if (auto row = config->Config<TarvaneShopConfig>(shop_config_id))
            if (auto chest = config->Config<TarvaneTreasureChestConfig>(row->TreasureChestID))
                level = chest->Level;
    std::vector<std::shared_ptr<Common::RewardData>> rewards;
    // Null entries are dropped, and the window gets clones instead of the reply's own reward
    // objects.
    for (const auto& reward : s2c->RewardList)
        if (reward) rewards.push_back(reward->Clone());
    OpenChestRewardWindow(*ui, rewards, origin, ItemChangeReason::IAP, level, false);
}

}  // namespace

bool StorePurchase::Buy(Framework& framework, std::int32_t shop_config_id, bool reveal) {
    ConfigManager* config = framework.ConfigManager();
    const auto row = config ? config->Config<TarvaneShopConfig>(shop_config_id) : nullptr;
    auto common_data = framework.ShareDataManager()->Data<CommonShareData>();
    const auto& player = common_data->PlayerData();
    if (player == nullptr) return false;
    const std::int32_t diamonds =
        Progression::CommonExtension::EnsureGetValue(player->ResourceDict, Common::CurrencyID_Diamond)->Count;
    // Cloned before anything is sent, because on_reply changes the live record; the reward window
    // needs the state from before the purchase.
    const std::shared_ptr<Common::PlayerData> origin = player->Clone();
    if (row == nullptr) {
        toast(framework, LobbyResultText(Common::Result_NotFoundConfig).c_str());
        return false;
    }
    // Holding exactly the price is enough: at a price of 100, 100 diamonds pass and 99 are
    // refused.
    if (diamonds < row->CurrencyPrice) {
        toast(framework, LackDiamondText);
        return false;
    }
    ProtocolManager* protocol = LobbyDispatcher(&framework);
    if (protocol == nullptr) return false;
    auto c2s = std::make_shared<Protocol::C2S_Purchase>();
    c2s->ShopConfigId = row->ID;
    protocol->Send<Protocol::S2C_Purchase>(
        c2s,
        // The protocol manager belongs to this framework, so the framework outlives the reply.
        [&framework, shop_config_id, reveal, origin](const std::shared_ptr<Protocol::S2C_Purchase>& s2c) {
            on_reply(framework, shop_config_id, reveal, origin, s2c);
        },
        [&framework] { toast(framework, ConnectFailedText); });
    // The purchase is still open at this point; a server refusal or a failed connection shows up
    // later as a toast, not in this result.
    return true;
}

}  // namespace DIDadezazev
