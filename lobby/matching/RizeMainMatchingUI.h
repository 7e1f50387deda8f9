#pragma once

#include <memory>
#include <vector>

#include "battle/random/CommonRandom.h"
#include "framework/config/records/TarvaneTipConfig.h"
#include "framework/ui/WindowUI.h"
#include "net/ProtocolManager.h"

namespace platform::engine {
class Animator;
class Button;
class Text;
}  // namespace platform::engine

namespace DIDadezazev {

namespace Protocol {
class S2C_MatchConfirm;
class S2C_EnterBattle;
}  // namespace Protocol

// The window shown while the lobby looks for a PVP opponent: a random tip (another on a tap of the
// tip box) and a cancel button usable until the match is confirmed. It closes itself after a
// successful cancel or when the battle creation failed.
class RizeMainMatchingUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_WaitMaching";
    static constexpr const char* TipBoxClickState = "RizeMain_WaitMaching_TipBoxClick";
    static constexpr const char* CreateBattleFailedText = "Create battle failed, please try again.";

    platform::engine::Button* CancelButton() const { return _cancel_button; }
    platform::engine::Text* TipText() const { return _tip_text; }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void choose_tip();
    void on_tip_box_clicked();
    void on_cancel_clicked();
    void on_match_confirm(const std::shared_ptr<Protocol::S2C_MatchConfirm>& s2c);
    void on_enter_battle(const std::shared_ptr<Protocol::S2C_EnterBattle>& s2c);

    platform::engine::Button* _cancel_button = nullptr;
    platform::engine::Text* _tip_text = nullptr;
    std::vector<std::shared_ptr<const TarvaneTipConfig>> _tip_config_list;
    std::unique_ptr<Battle::CommonRandom> _random;
    platform::engine::Animator* _matching_animator = nullptr;
    ProtocolListenerId _match_confirm_listener = 0;
    ProtocolListenerId _enter_battle_listener = 0;
};

}  // namespace DIDadezazev
