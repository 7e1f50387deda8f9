/*
 * Runs the waiting window from the first tip to its closing. on_create gathers the tips and
 * controls and registers two server listeners, whose ids on_destroy uses to deregister them.
 * Cancelling is a request: the window closes only once the server answers with success. A match
 * confirmation locks the cancel button, and a failed battle entry shows a message and closes the
 * window.
 */
#include "lobby/matching/RizeMainMatchingUI.h"

#include "framework/config/ConfigManager.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "lobby/common/CommonUtilsExtension.h"
#include "lobby/common/LobbyServices.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Match.msg.h"

namespace DIDadezazev {

using namespace Protocol;

void RizeMainMatchingUI::on_create() {
    // Without a framework or config manager the tip list stays empty, and choose_tip then leaves
    // the text as it is.
    if (DIDadezazev::Framework* framework = Framework(); framework && framework->ConfigManager())
        _tip_config_list = framework->ConfigManager()->ConfigList<TarvaneTipConfig>();
    Property().UseCommonAnimation = false;
    _cancel_button = register_button("Button", [this] { on_cancel_clicked(); });
    // The dispatcher runs a snapshot of its listeners, so one may still arrive after this window
    // went away in the same dispatch: the callbacks check the window first.
    if (ProtocolManager* protocol = _protocol_manager()) {
        _match_confirm_listener = protocol->RegisterProtocolListener<S2C_MatchConfirm>(
            weak_callback([this](const std::shared_ptr<S2C_MatchConfirm>& s2c) { on_match_confirm(s2c); }));
        _enter_battle_listener = protocol->RegisterProtocolListener<S2C_EnterBattle>(
            weak_callback([this](const std::shared_ptr<S2C_EnterBattle>& s2c) { on_enter_battle(s2c); }));
    }
    _random = std::make_unique<Battle::CommonRandom>();
    _tip_text = find_component<platform::engine::Text>("TipBox/Tips");
    _matching_animator = gameObject().GetComponent<platform::engine::Animator>();
    // Must come after the tip list, random source and text are set, since choose_tip returns
    // quietly when one of them is missing.
    choose_tip();
    register_button("TipBox", [this] { on_tip_box_clicked(); });
}

void RizeMainMatchingUI::on_destroy() {
    if (ProtocolManager* protocol = _protocol_manager()) {
        protocol->DeregisterProtocolListener<S2C_MatchConfirm>(_match_confirm_listener);
        protocol->DeregisterProtocolListener<S2C_EnterBattle>(_enter_battle_listener);
    }
}

// Each draw ignores the tip already on show, so a tap can bring up the same one again.
void RizeMainMatchingUI::choose_tip() {
    if (_tip_config_list.empty() || _random == nullptr) return;
    // A negative draw would become a huge size_t, so the single upper-bound check below rejects
    // both kinds of bad index.
    const auto index =
        static_cast<std::size_t>(_random->Next(static_cast<std::int32_t>(_tip_config_list.size())));
    if (_tip_text == nullptr || index >= _tip_config_list.size()) return;
    const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(&_tip_text->transform());
    // The text wraps at its own rect's width; without a RectTransform the huge width in effect
    // turns wrapping off.
    CommonUtilsExtension::SetWrappedText(_tip_text, _tip_config_list[index]->Content,
                                         rect ? rect->Size().x : 1.0e9f);
}

void RizeMainMatchingUI::on_tip_box_clicked() {
    if (_matching_animator != nullptr) _matching_animator->Play(TipBoxClickState);
    choose_tip();
}

void RizeMainMatchingUI::on_cancel_clicked() {
    ProtocolManager* protocol = _protocol_manager();
    if (protocol == nullptr) return;
    auto c2s = std::make_shared<C2S_MatchOperation>();
    c2s->Type = MatchOperationType_Cancel;
    protocol->Send<S2C_MatchOperation>(c2s,
                                       weak_callback([this](const std::shared_ptr<S2C_MatchOperation>& s2c) {
                                           // A refused cancel leaves the window open, still
                                           // listening for the confirmation or the battle entry.
                                           if (s2c->Result != Common::Result_Success) return;
                                           SendLobbyFTEEvent(Framework(), FTEStep::PvpMatchCanceled);
                                           Close();
                                       }));
}

void RizeMainMatchingUI::on_match_confirm(const std::shared_ptr<S2C_MatchConfirm>&) {
    if (_cancel_button == nullptr) return;
    _cancel_button->SetInteractable(false);
    // The drawing does not tint a control by its state, so the button is greyed here.
    if (platform::engine::Graphic* graphic = _cancel_button->TargetGraphic()) {
        const platform::engine::Color normal = graphic->GetColor();
        // Averages the channels and darkens the result to 60 percent: (0.9, 0.6, 0.3) averages 0.6
        // and becomes 0.36 in all three, with alpha kept.
        const float grey = (normal.r + normal.g + normal.b) / 3.0f * 0.6f;
        graphic->SetColor({grey, grey, grey, normal.a});
    }
}

void RizeMainMatchingUI::on_enter_battle(const std::shared_ptr<S2C_EnterBattle>& s2c) {
    // Success needs no action here; only a failure has to tell the player and close the window.
    if (s2c->Result == Common::Result_Success) return;
    if (UIManager() != nullptr) UIManager()->AddCommonMessage(CreateBattleFailedText);
    Close();
}

}  // namespace DIDadezazev
