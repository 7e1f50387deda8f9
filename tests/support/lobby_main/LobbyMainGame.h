#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/CommonMessageUI.h"
#include "framework/ui/UIManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/guide/GuideExecuteAction.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/main/RizeMainUI.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "net/FakeProtocolServer.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Screen.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LobbyServiceFakes.h"
#include "tests/support/WindowTaps.h"

namespace lobby_main_test {

using namespace DIDadezazev;

// A lobby server stand-in: counts the requests of the classes it is told about and answers what
// its handlers send; a class without a handler gets no answer (so the request times out).
class CountingLobbyServer : public FakeProtocolServer {
public:
    void OnRegisterProtocolReceiver() override {}

    template <class T>
    void On(std::function<void(const T&)> handler = {}) {
        RegisterProtocolListener<T>(std::function<void(const std::shared_ptr<T>&)>(
            [this, handler](const std::shared_ptr<T>& message) {
                ++_counts[std::string(T::Descriptor().Name())];
                if (handler) handler(*message);
            }));
    }
    template <class T>
    int Count() const {
        auto it = _counts.find(std::string(T::Descriptor().Name()));
        return it == _counts.end() ? 0 : it->second;
    }

private:
    std::map<std::string, int> _counts;
};

// The start scene and framework on the build's packed assets with the network module, the lobby
// manager and the tutorial; requests time out after one second. The tutorial has no guides of the
// table and does not tick, so the triggers the windows post stay in its queue for the test to read.
class LobbyMainGame : public tarvane_test_support::GameFixture {
protected:
    LobbyMainGame() : GameFixture(Options::InFolder("lobby-main").Net(1.0f)) {}

    CountingLobbyServer& Start() {
        StartGame();
        auto& server = *ConnectServer<CountingLobbyServer>();
        RegisterService<LobbyManager>();
        RegisterService<GuideManager>();
        Guide().BuildGuides({});
        Guide().SetEnable(false);
        return server;
    }

    GuideManager& Guide() const { return *framework->SubsystemContainer()->Subsystem<GuideManager>(); }
    // The trigger types queued in the tutorial, oldest first.
    std::vector<GuideTriggerType> GuideTriggers() const {
        std::vector<GuideTriggerType> types;
        for (const GuideEvent& event : Guide().PendingEvents())
            types.push_back(event.TriggerType);
        return types;
    }
    bool HasGuideTrigger(GuideTriggerType type) const {
        const auto types = GuideTriggers();
        return std::find(types.begin(), types.end(), type) != types.end();
    }
    // With `running`, a guide of one step that nothing ends is running; without, none is (and the
    // queue is empty).
    void SetGuideRunning(bool running) {
        GuideManager& guide = Guide();
        if (!running) {
            guide.BuildGuides({});
            return;
        }
        auto step = std::make_shared<TarvaneGuideStepConfig>();
        step->ID = 1;
        step->GuideID = 1;
        step->StepType = static_cast<std::int32_t>(GuideStepType::Began);
        step->BeganTriggerType = static_cast<std::int32_t>(GuideTriggerType::EnterLevel);
        step->BeganTriggerParam = "fixture";
        step->EndTriggerType = static_cast<std::int32_t>(GuideTriggerType::ExitLevel);
        step->EndTriggerParam = "fixture";
        step->ExecuteActionType = static_cast<std::int32_t>(GuideExecuteActionType::None);
        guide.BuildGuides({step});
        guide.AddTriggerEvent(GuideEvent(GuideTriggerType::EnterLevel, "fixture"));
        DrainGuideTriggers();
        ASSERT_NE(guide.CurrentGuide(), nullptr);
    }
    // Lets the tutorial look at its queue once (a running guide stays running).
    void DrainGuideTriggers() {
        GuideManager& guide = Guide();
        guide.SetEnable(true);
        guide.MillisecondTick(1);
        guide.SetEnable(false);
    }
    // The play-times notice open on `path`, or none.
    bool OutOfPlaysOpen(const std::string& path) const {
        auto* notice = UI().FindWindow<BattleMainInsufficientUI>();
        return notice != nullptr && notice->WindowPath() == path &&
               notice->State() != WindowUI::WindowState::Closed;
    }

    RizeMainUI* OpenMain() {
        RizeMainUI* window = UI().OpenWindow<RizeMainUI>(RizeMainUI::WindowPath);
        Frames(3);
        return window;
    }

    UIManager& UI() const { return *framework->UIManager(); }
    // Taps a widget as a player does: once no window is still opening, at its screen position.
    template <class W>
    ::testing::AssertionResult Tap(const W& widget) {
        return tarvane_test_support::TapWindowWidget(
            UI(), world, [this] { Frame(); }, widget);
    }
    ConfigManager& Configs() const { return *framework->ConfigManager(); }
    std::shared_ptr<CommonShareData> common_data() const {
        return framework->ShareDataManager()->Data<CommonShareData>();
    }
    std::shared_ptr<BattleShareData> battle_data() const {
        return framework->ShareDataManager()->Data<BattleShareData>();
    }
    bool HasToast(const std::string& text) const {
        auto* toast = UI().FindWindow<CommonMessageUI>();
        if (toast == nullptr) return false;
        for (auto* message : toast->Messages())
            if (message->EqualMessage(text)) return true;
        return false;
    }
    int ToastCount(const std::string& text) const {
        auto* toast = UI().FindWindow<CommonMessageUI>();
        int count = 0;
        if (toast != nullptr)
            for (auto* message : toast->Messages())
                if (message->EqualMessage(text)) ++count;
        return count;
    }

    // A player record with battle, PVE and pass data, on map 1.
    static std::shared_ptr<Common::PlayerData> MakePlayer() {
        auto player = std::make_shared<Common::PlayerData>();
        player->InfoData = std::make_shared<Common::PlayerInfoData>();
        player->InfoData->Nickname = "Rowan";
        player->BattleData = std::make_shared<Common::BattleData>();
        player->BattleData->CurrentMapId = 1;
        player->BattleData->PveData = std::make_shared<Common::PVEData>();
        player->BattlePassData = std::make_shared<Common::BattlePassData>();
        return player;
    }
    static void SetCurrency(Common::PlayerData& player, std::int32_t id, std::int32_t count) {
        auto resource = std::make_shared<Common::ResourceData>();
        resource->Id = id;
        resource->Count = count;
        player.ResourceDict.Set(id, resource);
    }
    static void AddIdleNode(Common::PlayerData& player, std::int64_t start, std::int32_t wave) {
        auto node = std::make_shared<Common::PveIdleNode>();
        node->StartTimestamp = start;
        node->RewardReferenceId = wave;
        player.BattleData->PveData->IdleNodeSequence.push_back(node);
    }
    // Installs the record and lets its change reach the listeners.
    void SetPlayer(const std::shared_ptr<Common::PlayerData>& player) {
        common_data()->SetPlayerData(player);
        Frames(2);
    }
};

}  // namespace lobby_main_test
