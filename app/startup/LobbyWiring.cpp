#include "app/startup/LobbyWiring.h"

#include <array>
#include <string>

#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/GuideManager.h"
#include "lobby/common/LobbySceneChange.h"
#include "lobby/common/LobbyServiceHooks.h"
#include "lobby/flow/ReceivedBattleEntry.h"
#include "lobby/guide/GuideWiring.h"
#include "lobby/matching/RizeMainMatchingUI.h"
#include "lobby/scene/LobbySceneLoader.h"
#include "net/LoginManager.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/BIManager.h"
#include "services/analytics/BISendManager.h"
#include "services/analytics/FTEData.h"

namespace DIDadezazev {

namespace {

template <class T>
T* subsystem() {
    Framework* framework = Framework::Instance();
    SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    return container ? container->Subsystem<T>() : nullptr;
}

const FTEData* fte_step(std::int32_t step) {
    static const std::array<const FTEData*, 18> steps = {&FTEData::PveWin,
                                                         &FTEData::PveLose,
                                                         &FTEData::PvpWin,
                                                         &FTEData::PvpLose,
                                                         &FTEData::PvpMatchCanceled,
                                                         &FTEData::PveTreasure,
                                                         &FTEData::PvpTreasure,
                                                         &FTEData::ClaimPveIdleReward,
                                                         &FTEData::RVClaimPveIdleReward,
                                                         &FTEData::PvpPayTimes,
                                                         &FTEData::PvePayTimes,
                                                         &FTEData::PvpRVTimes,
                                                         &FTEData::PveRVTimes,
                                                         &FTEData::ViewCardInfo,
                                                         &FTEData::AdjustTower,
                                                         &FTEData::AdjustHero,
                                                         &FTEData::OpenBattlePass,
                                                         &FTEData::ClaimBPReward};
    for (const FTEData* data : steps)
        if (data->StepID == step) return data;
    return nullptr;
}

void send_item_change(const std::vector<std::shared_ptr<Common::RewardData>>& rewards,
                      const std::shared_ptr<Common::PlayerData>& player, std::int32_t reason, bool cost) {
    BISendManager* sender = subsystem<BISendManager>();
    if (sender == nullptr || !player) return;
    sender->SendItemChange(rewards, *player, static_cast<BISendManager::ItemChangeReason>(reason), cost);
}

void install_service_hooks() {
    LobbyServiceHooks hooks;
    hooks.SendItemChange = send_item_change;
    hooks.SendFTEEvent = [](std::int32_t step, const std::string& extra_1, const std::string& extra_2) {
        const FTEData* data = fte_step(step);
        if (data == nullptr) {
            Logger::Warning("SendFTEEvent: unknown step " + std::to_string(step));
            return;
        }
        if (BISendManager* sender = subsystem<BISendManager>()) sender->SendFTEEvent(*data, extra_1, extra_2);
    };
    hooks.SendBattleResult = [](std::shared_ptr<LobbyServiceHooks::BattleResult> result) {
        if (BISendManager* sender = subsystem<BISendManager>()) sender->SendBattleResult(std::move(result));
    };
    hooks.AddLoginTrackEvent = [] {
        if (BIManager* hub = subsystem<BIManager>()) hub->AddLoginTrackEvent();
    };
    hooks.IsRewardedVideoLoaded = [] {
        const AdsManager* ads = subsystem<AdsManager>();
        return ads != nullptr && ads->IsRewardedVideoLoaded();
    };
    hooks.TryShowRewardedVideo = [](std::function<void(bool)> closed) {
        AdsManager* ads = subsystem<AdsManager>();
        return ads != nullptr && ads->TryShowRewardedVideo(std::move(closed));
    };
    SetLobbyServiceHooks(std::move(hooks));
}

void install_login_scene_hooks() {
    LoginManager::Hooks& hooks = LoginManager::LoginHooks();
    hooks.ResumePVE = [](const std::shared_ptr<Protocol::S2C_Login>& s2c) {
        Framework* framework = Framework::Instance();
        std::string error;
        if (framework == nullptr || !s2c ||
            !TryEnterReceivedBattle(*framework, s2c->Battle, s2c->GameRecord, error))
            Logger::Error("LoginManager resume: the PVE battle can not start: " + error);
    };
    hooks.LoadLobbyScene = [] {
        if (Framework* framework = Framework::Instance()) LobbySceneLoader::LoadLobbyScene(*framework);
    };
    hooks.RefreshGuideStorage = [] {
        if (GuideManager* guide = subsystem<GuideManager>()) guide->RefreshGuideStorage();
    };
    hooks.OpenMatchingWindow = [] {
        Framework* framework = Framework::Instance();
        if (UIManager* ui = framework ? framework->UIManager() : nullptr)
            ui->OpenWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath, UILayer::Common);
    };
    LobbySceneChangeHooks scenes;
    scenes.LoadBattleScene = [] {
        if (Framework* framework = Framework::Instance()) LobbySceneLoader::LoadBattleScene(*framework);
    };
    SetLobbySceneChangeHooks(std::move(scenes));
}

void install_guide_hooks() {
    GuideHooks hooks;
    hooks.SubscribeAnalyticsRecords =
        [](std::function<void(const std::shared_ptr<BI>&)> handler) -> std::function<void()> {
        BIManager* hub = subsystem<BIManager>();
        if (hub == nullptr) return [] {};
        const Event<std::shared_ptr<BI>>::Handler listener(
            [handler = std::move(handler)](std::shared_ptr<BI> bi) { handler(bi); });
        hub->OnAddBI.Add(listener);
        return [listener] {
            if (BIManager* live = subsystem<BIManager>()) live->OnAddBI.Remove(listener);
        };
    };
    SetGuideHooks(std::move(hooks));
}

}  // namespace

void InstallLobbyWiring() {
    install_service_hooks();
    install_login_scene_hooks();
    install_guide_hooks();
}

}  // namespace DIDadezazev
