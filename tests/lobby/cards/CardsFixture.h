#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/CommonMessageUI.h"
#include "framework/ui/UIManager.h"
#include "lobby/CommonManager.h"
#include "lobby/cards/RizeMainCardUI.h"
#include "lobby/common/LobbyServices.h"
#include "net/FakeProtocolServer.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Screen.h"
#include "schemas/Lobby.msg.h"
#include "schemas/Login.msg.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LobbyServiceFakes.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/WindowTaps.h"

namespace lobby_cards_test {

using namespace DIDadezazev;

// The game's start scene and framework on the build's packed assets, the common lobby service,
// and a lobby server in the network's place: the in-process host or a scripted stand-in. The
// first-time-experience steps the windows send are recorded.
class CardsFixture : public tarvane_test_support::GameFixture {
protected:
    CardsFixture() : GameFixture(Options::InFolder("lobby-cards").Net(1.0f)) {}

    void Start() {
        StartGame();
        RegisterService<CommonManager>();
        analytics = RegisterService<tarvane_test_support::FakeLobbyAnalytics>();
    }

    // Starts with the in-process lobby server and logs a new player in.
    TarvaneFakeProtocolServer& StartWithHost(const std::string& uuid = "cards-player") {
        Start();
        auto& server = *ConnectServer<TarvaneFakeProtocolServer>();
        EXPECT_TRUE(
            LogInOnHost(uuid, [this](const std::function<bool()>& done) { return FramesUntil(done); }));
        return server;
    }

    // The card tab on a full-screen node of the Common layer, as the main window makes it.
    RizeMainCardUI& OpenCardTab(float bottom_height = 180.0f) {
        // Headless, nothing fits the canvas to the screen each frame: do it once here.
        if (auto* canvas = platform::engine::Canvas::Of(UI().LayerRoot(UILayer::Common)->gameObject()))
            if (auto* root = canvas->RootCanvas()) root->FitToScreen();
        auto& node = world.CreateGameObject("CardPanel");
        auto& rect = EnsureRectTransform(node);
        rect.SetParent(UI().LayerRoot(UILayer::Common), false);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        RizeMainCardUI* panel = UI().CreateUI<RizeMainCardUI>(&rect);
        EXPECT_NE(panel, nullptr);
        panel->Init(bottom_height);
        panel->Show();
        Frame();
        return *panel;
    }

    ProtocolManager& dispatcher() const { return *framework->NetManager()->ProtocolManager(); }
    UIManager& UI() const { return *framework->UIManager(); }
    std::shared_ptr<CommonShareData> common_data() const {
        return framework->ShareDataManager()->Data<CommonShareData>();
    }
    std::shared_ptr<Common::PlayerData> player() const { return common_data()->PlayerData(); }

    bool HasToast(const std::string& text) const {
        auto* toast = UI().FindWindow<CommonMessageUI>();
        if (toast == nullptr) return false;
        for (auto* message : toast->Messages())
            if (message->EqualMessage(text)) return true;
        return false;
    }

    // Taps the node at path below start (start itself for an empty path) as a player does, once
    // no window is still opening. Window tests send the taps through their window instead.
    ::testing::AssertionResult Tap(platform::engine::Transform& start, const std::string& path = "") {
        platform::engine::Transform* node = path.empty() ? &start : start.Find(path);
        if (node == nullptr) return ::testing::AssertionFailure() << "no " << path << " to tap";
        if (!tarvane_test_support::SettleWindows(UI(), [this] { pointer_frame(); }))
            return ::testing::AssertionFailure() << "a window never finished opening";
        return pointer().Tap(*node);
    }
    ::testing::AssertionResult Tap(const platform::engine::Component* widget) {
        if (widget == nullptr) return ::testing::AssertionFailure() << "tap on a missing widget";
        return Tap(widget->transform());
    }
    tarvane_test_support::PointerDriver pointer() {
        if (auto* sink = pointer_sink()) return {world, *sink, [this] { pointer_frame(); }};
        return tarvane_test_support::PointerDriver(world, [this] { pointer_frame(); });
    }
    virtual tarvane_test_support::PointerSink* pointer_sink() { return nullptr; }
    virtual void pointer_frame() { Frame(); }

    tarvane_test_support::FakeLobbyAnalytics* analytics = nullptr;
};

// A lobby server stand-in that answers the card tab's two requests with a chosen result.
class RefusingLobbyServer : public FakeProtocolServer {
public:
    void OnRegisterProtocolReceiver() override {
        RegisterProtocolListener<Protocol::C2S_UpdatePrepareCell>(
            std::function<void(const std::shared_ptr<Protocol::C2S_UpdatePrepareCell>&)>(
                [this](const std::shared_ptr<Protocol::C2S_UpdatePrepareCell>& c2s) {
                    Placements.push_back(c2s->Clone());
                    Protocol::S2C_UpdatePrepareCell s2c;
                    s2c.Result = Answer;
                    Send(s2c);
                }));
        RegisterProtocolListener<Protocol::C2S_SetActivePrepareGroupID>(
            std::function<void(const std::shared_ptr<Protocol::C2S_SetActivePrepareGroupID>&)>(
                [this](const std::shared_ptr<Protocol::C2S_SetActivePrepareGroupID>& c2s) {
                    ++Switches;
                    Protocol::S2C_SetActivePrepareGroupID s2c;
                    s2c.Result = Answer;
                    s2c.ActivePrepareGroupId = c2s->ActivePrepareGroupId;
                    Send(s2c);
                }));
    }
    Common::Result Answer = Common::Result_ParamError;
    std::vector<std::shared_ptr<Protocol::C2S_UpdatePrepareCell>> Placements;
    int Switches = 0;
};

}  // namespace lobby_cards_test
