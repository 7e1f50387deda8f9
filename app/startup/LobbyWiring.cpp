#include "app/startup/LobbyWiring.h"

#include "battle_client/display/IBattleDisplayServices.h"
#include "battle_client/windows/BattleWindowHooks.h"
#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMainCardCardInfoUI.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/flow/BattleFlowInstall.h"
#include "lobby/guide/GuideWiring.h"

namespace DIDadezazev {

namespace {

void install_battle_hooks() {
    InstallBattleFlow();
    BattleWindowHooks windows;
    windows.SendItemChange = [](const std::vector<std::shared_ptr<Common::RewardData>>& rewards,
                                const std::shared_ptr<Common::PlayerData>& player, std::int32_t reason,
                                bool cost) {
        SendLobbyItemChange(Framework::Instance(), rewards, player, reason, cost);
    };
    // The window manager exists only once the game runs, so it is looked up at the tap.
    windows.OpenCardInfo = [](const std::shared_ptr<const TarvaneResourceConfig>& config, bool base_card,
                              bool red_card) {
        Framework* framework = Framework::Instance();
        if (framework == nullptr || framework->UIManager() == nullptr) return;
        MakeBattleOpenCardInfoHook (*framework->UIManager())(config, base_card, red_card);
    };
    SetBattleWindowHooks(std::move(windows));
    SetGuideTriggerSink({});
    // The tutorial takes the battle's triggers and answers the merge-hint question; it keeps the
    // window hooks set above.
    ConnectGuideToBattle();
}

}  // namespace

void InstallLobbyWiring() {
    install_battle_hooks();
}

}  // namespace DIDadezazev
