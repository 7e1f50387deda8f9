/*
 * Takes the player's confirmation to unlock a battle pass row for diamonds, and shows the short
 * animated notices used for an unlock. Init hands the window its row, limit and callback, and the
 * confirm button then runs local checks and sends the request only if all of them pass. The window
 * closes whatever the outcome, so the reply is handled by a free function that works from the
 * framework pointer and a copied callback. That function updates the shared player record before
 * it runs the callback. The two notice windows differ in how they end: one by a fixed delay, the
 * other by polling its animator.
 */
#include "lobby/pass/RizeMainPayAdvanceUI.h"

#include "framework/config/ConfigManager.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/shop/LobbyRewardWindows.h"
#include "net/ProtocolManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/Text.h"
#include "progression/CommonExtension.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

namespace {

void on_pay_reply(Framework* framework, const std::function<void()>& unlock_callback,
                  const std::shared_ptr<Protocol::S2C_PayUnlockBattlePassReward>& s2c) {
    if (framework == nullptr || s2c == nullptr) return;
    // A refusal leaves the player record untouched and does not run the callback. Only a lack of
    // resources gets the window's own diamond text.
    if (s2c->Result != Common::Result_Success) {
        if (UIManager* ui = framework->UIManager())
            ui->AddCommonMessage(s2c->Result == Common::Result_LackResource
                                     ? RizeMainPayAdvanceUI::LackDiamondText
                                     : LobbyResultText(s2c->Result));
        return;
    }
    auto common_data = framework->ShareDataManager()->Data<CommonShareData>();
    const auto& player = common_data->PlayerData();
    if (player == nullptr) return;
    // The record must change before the callback runs, so that code started by the callback
    // already finds the new pass data and balance.
    player->BattlePassData = s2c->BattlePassData;
    // The diamond entry is optional in the reply; when it is absent the old balance stays in
    // place.
    if (s2c->DiamondResourceData)
        player->ResourceDict.Set(Common::CurrencyID_Diamond, s2c->DiamondResourceData);
    // The pass window raises the record's change at the end of its unlock sequence.
    if (unlock_callback) unlock_callback();
    const std::vector<std::shared_ptr<Common::RewardData>> cost(s2c->CostList.begin(), s2c->CostList.end());
    SendLobbyItemChange(framework, cost, player, ItemChangeReason::BPReward, true);
}

}  // namespace

void RizeMainPayAdvanceUI::on_create() {
    if (DIDadezazev::Framework* framework = Framework()) {
        _common_data = framework->ShareDataManager()->Data<CommonShareData>();
        _config_manager = framework->ConfigManager();
    }
    _price_text = find_component<platform::engine::Text>("Content/BottomGroup/ConfirmButton/QuantityText");
    register_button("Content/BottomGroup/ConfirmButton", [this] { pay_unlock_advance(); });
    register_button("Content/TitleGroup/CloseButton", [this] { Close(); });
}

// Must run after on_create, which supplies the config manager and the price text. The id passed
// here selects the config row now and is the id sent to the server later.
void RizeMainPayAdvanceUI::Init(std::shared_ptr<Common::BattlePassRewardData> battle_pass_reward_data,
                                std::int32_t pay_advance_id, std::int32_t max_unlock_index,
                                std::function<void()> unlock_callback) {
    _battle_pass_reward_data = std::move(battle_pass_reward_data);
    _pay_advance_id = pay_advance_id;
    _max_unlock_index = max_unlock_index;
    _unlock_callback = std::move(unlock_callback);
    _current_battle_pass_config =
        _config_manager ? _config_manager->Config<TarvaneBattlePassConfig>(pay_advance_id) : nullptr;
    // A missing config row shows a price of 0, but confirming is then refused with
    // Result_NotFoundConfig, so the 0 can't be used to buy.
    if (_price_text != nullptr)
        _price_text->SetText(std::to_string(
            _current_battle_pass_config ? _current_battle_pass_config->AdvancedOpenCostSone : 0));
}

// The checks form one chain, so the first that fails picks the single message shown. A missing
// player record or protocol manager ends in false without a message.
bool RizeMainPayAdvanceUI::pay_unlock_advance() {
    bool sent = false;
    const auto& player = _common_data ? _common_data->PlayerData() : nullptr;
    auto toast = [this](const std::string& text) {
        if (UIManager() != nullptr) UIManager()->AddCommonMessage(text);
    };
    if (player != nullptr) {
        const std::int32_t diamonds =
            Progression::CommonExtension::EnsureGetValue(player->ResourceDict, Common::CurrencyID_Diamond)
                ->Count;
        if (_battle_pass_reward_data == nullptr || _current_battle_pass_config == nullptr) {
            toast(LobbyResultText(Common::Result_NotFoundConfig));
        } else if (_battle_pass_reward_data->Status != Common::RewardStatus_Lock) {
            toast(LobbyResultText(Common::Result_ParamError));
        } else if (_current_battle_pass_config->Index >= _max_unlock_index) {
            // The limit itself is excluded: with a limit of 30, Index 29 goes on to the price
            // check and Index 30 is refused here.
            toast(LobbyResultText(Common::Result_AlreadyMaxLevel));
        } else if (diamonds < _current_battle_pass_config->AdvancedOpenCostSone) {
            // A balance equal to the price is enough: at a price of 50, 50 diamonds pass and 49
            // end up here.
            toast(LackDiamondText);
        } else if (ProtocolManager* protocol = _protocol_manager()) {
            auto c2s = std::make_shared<Protocol::C2S_PayUnlockBattlePassReward>();
            c2s->BattlePassRewardId = _pay_advance_id;
            // The lambda copies the framework pointer and the callback instead of capturing this,
            // because Close runs below without waiting for the reply.
            protocol->Send<Protocol::S2C_PayUnlockBattlePassReward>(
                c2s, [framework = Framework(), callback = _unlock_callback](
                         const std::shared_ptr<Protocol::S2C_PayUnlockBattlePassReward>& s2c) {
                    on_pay_reply(framework, callback, s2c);
                });
            sent = true;
        }
    }
    Close();
    return sent;
}

void RizeMainPayAdvanceUnlockUI::on_create() {
    Property().UseCommonAnimation = false;
    _animator = gameObject().GetComponent<platform::engine::Animator>();
}

void RizeMainPayAdvanceUnlockUI::on_open() {
    if (_animator != nullptr) _animator->Play(UnlockingState);
    if (UIManager() == nullptr) return;
    // The delay is a constant and not read from the animation, so a longer clip needs a larger
    // ShowMilliseconds.
    UIManager()->DelayCall(weak_callback([this] { Close(); }), ShowMilliseconds);
}

void RizeMainVIPUnlockUI::on_create() {
    _animator = gameObject().GetComponent<platform::engine::Animator>();
}

void RizeMainVIPUnlockUI::on_open() {
    // Shares its state name with the timed notice; renaming that constant's state affects both
    // windows and the check in Update.
    if (_animator != nullptr) _animator->Play(RizeMainPayAdvanceUnlockUI::UnlockingState);
}

void RizeMainVIPUnlockUI::Update(float dt) {
    WindowUI::Update(dt);
    if (_animator == nullptr || State() != WindowState::Opened) return;
    // The state test comes first so that the progress of some other state can't close the notice.
    // Progress of 0.97 keeps it open, 1.0 ends it.
    if (_animator->IsInState(RizeMainPayAdvanceUnlockUI::UnlockingState) &&
        _animator->NormalizedTime() >= 1.0f)
        Close();
}

}  // namespace DIDadezazev
