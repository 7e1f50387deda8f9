#include "lobby/cards/RizeMainCardCardInfoUI.h"

#include "framework/ui/UIManager.h"

namespace DIDadezazev {

void RizeMainCardCardInfoUI::on_create() {}
void RizeMainCardCardInfoUI::on_destroy() {}

void RizeMainCardCardInfoUI::Show(const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
                                  DeployCallback deploy_callback, bool only_can_upgrade,
                                  bool already_in_prepare, bool only_show_base_card, bool use_red_card) {
    _resource_config = resource_config;
    _deploy_callback = std::move(deploy_callback);
    _only_can_upgrade = only_can_upgrade;
    _already_in_prepare = already_in_prepare;
    _only_show_base_card = only_show_base_card;
    _use_red_card = use_red_card;
    WindowUI::Show();
}

void RizeMainCardCardInfoUI::on_upgrade_clicked() {}
void RizeMainCardCardInfoUI::on_deploy_clicked() {}

RizeMainCardCardInfoUI* OpenCardInfo(UIManager& ui_manager,
                                     const std::shared_ptr<const TarvaneResourceConfig>& config,
                                     RizeMainCardCardInfoUI::DeployCallback deploy_callback,
                                     bool only_can_upgrade, bool already_in_prepare, bool only_show_base_card,
                                     bool use_red_card) {
    if (!config) return nullptr;
    auto* window =
        ui_manager.OpenWindow<RizeMainCardCardInfoUI>(RizeMainCardCardInfoUI::WindowPath, UILayer::Common);
    if (window != nullptr)
        window->Show(config, std::move(deploy_callback), only_can_upgrade, already_in_prepare,
                     only_show_base_card, use_red_card);
    return window;
}

std::function<void(const std::shared_ptr<const TarvaneResourceConfig>&, bool, bool)>
MakeBattleOpenCardInfoHook(UIManager& ui_manager) {
    return [ui = &ui_manager](const std::shared_ptr<const TarvaneResourceConfig>& config,
                              bool only_show_base_card, bool use_red_card) {
        OpenCardInfo(*ui, config, nullptr, false, false, only_show_base_card, use_red_card);
    };
}

}  // namespace DIDadezazev
