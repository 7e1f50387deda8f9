/*
 * Carries out scene and window changes requested through the login and lobby interfaces, mostly by
 * forwarding to the scene loader. The framework is checked on each call, and a request without it
 * is ignored, except that a failed PVE resume is logged.
 */
#include "lobby/flow/LobbySceneFlow.h"

#include <string>

#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/flow/LobbyFlowServices.h"
#include "lobby/flow/ReceivedBattleEntry.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/matching/RizeMainMatchingUI.h"
#include "lobby/scene/LobbySceneLoader.h"

namespace DIDadezazev {

void LobbySceneFlow::RefreshGuideStorage() {
    if (GuideManager* guide = LobbyFlowServices::Guide(Framework())) guide->RefreshGuideStorage();
}

void LobbySceneFlow::ResumePVE(const std::shared_ptr<Protocol::S2C_Login>& s2c) {
    std::string error;
    // The order of the tests matters: framework and reply are proven non-null before the last
    // operand dereferences them. The error text is filled only by that last call.
    if (Framework() == nullptr || !s2c ||
        !TryEnterReceivedBattle(*Framework(), s2c->Battle, s2c->GameRecord, error))
        Logger::Error("LoginManager resume: the PVE battle can not start: " + error);
}

void LobbySceneFlow::LoadLobbyScene() {
    if (Framework() != nullptr) LobbySceneLoader::LoadLobbyScene(*Framework());
}

void LobbySceneFlow::OpenMatchingWindow() {
    if (UIManager* ui = Framework() ? Framework()->UIManager() : nullptr)
        ui->OpenWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath, UILayer::Common);
}

void LobbySceneFlow::LoadBattleScene() {
    if (Framework() != nullptr) LobbySceneLoader::LoadBattleScene(*Framework());
}

}  // namespace DIDadezazev
