#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "lobby/CommonManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/common/LobbySceneChange.h"
#include "lobby/common/LobbyServices.h"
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

namespace lobby_services_test {

using namespace DIDadezazev;

// A lobby server stand-in under the dispatcher: counts every request of the classes it is told to
// handle and answers what its handlers send. A class with no handler gets no answer.
class ScriptedLobbyServer : public FakeProtocolServer {
public:
    void OnRegisterProtocolReceiver() override {}

    template <class T>
    void On(std::function<void(const T&)> handler = {}) {
        RegisterProtocolListener<T>(std::function<void(const std::shared_ptr<T>&)>(
            [this, handler](const std::shared_ptr<T>& message) {
                ++_counts[std::string(T::Descriptor().Name())];
                Received.push_back(message);
                if (handler) handler(*message);
            }));
    }
    template <class T>
    int Count() const {
        auto it = _counts.find(std::string(T::Descriptor().Name()));
        return it == _counts.end() ? 0 : it->second;
    }
    template <class T>
    std::shared_ptr<T> Last() const {
        for (auto it = Received.rbegin(); it != Received.rend(); ++it)
            if (auto typed = std::dynamic_pointer_cast<T>(*it)) return typed;
        return nullptr;
    }

    std::vector<ProtocolPtr> Received;

private:
    std::map<std::string, int> _counts;
};

// The game's start scene and framework on the build's packed assets with the real network module,
// the common lobby service and the lobby manager; requests time out after one second. Battle
// scene loads are counted instead of run.
class LobbyServicesFixture : public tarvane_test_support::GameFixture {
protected:
    LobbyServicesFixture() : GameFixture(Options::InFolder("lobby-services").Net(1.0f)) {}

    void Start() {
        StartGame();
        RegisterService<CommonManager>();
        RegisterService<LobbyManager>();
        scene_change = Register<tarvane_test_support::FakeLobbySceneChange>();
        analytics = Register<tarvane_test_support::FakeLobbyAnalytics>();
    }
    template <class T>
    T* Register() {
        return RegisterService<T>();
    }
    // Starts with the scripted lobby server attached in the network's place.
    ScriptedLobbyServer& StartScripted() {
        Start();
        return *ConnectServer<ScriptedLobbyServer>();
    }

    NetManager& net() const { return *NetManager::Of(framework); }
    ProtocolManager& dispatcher() const { return *net().ProtocolManager(); }
    UIManager& UI() const { return *framework->UIManager(); }
    // Taps a widget as a player does: once no window is still opening, at its screen position.
    template <class W>
    ::testing::AssertionResult Tap(const W& widget) {
        return tarvane_test_support::TapWindowWidget(
            UI(), world, [this] { Frame(); }, widget);
    }
    CommonManager& common() const { return *framework->SubsystemContainer()->Subsystem<CommonManager>(); }
    LobbyManager& lobby() const { return *framework->SubsystemContainer()->Subsystem<LobbyManager>(); }
    std::shared_ptr<CommonShareData> common_data() const {
        return framework->ShareDataManager()->Data<CommonShareData>();
    }
    std::shared_ptr<BattleShareData> battle_data() const {
        return framework->ShareDataManager()->Data<BattleShareData>();
    }
    // A lobby connection as the login leaves it; what is sent on it goes to the loopback.
    void FakeLobbyConnection() { net().DefaultConnection = std::make_shared<WebSocketConnection>(); }

    // The live toasts' texts, oldest first.
    bool HasToast(const std::string& text) const {
        auto* toast = UI().FindWindow<CommonMessageUI>();
        if (toast == nullptr) return false;
        for (auto* message : toast->Messages())
            if (message->EqualMessage(text)) return true;
        return false;
    }
    std::size_t ToastCount() const {
        auto* toast = UI().FindWindow<CommonMessageUI>();
        return toast ? toast->Messages().size() : 0;
    }

    // A player record with the battle and PVE data the lobby reads.
    static std::shared_ptr<Common::PlayerData> MakePlayer(const std::string& id = "p-1") {
        auto player = std::make_shared<Common::PlayerData>();
        player->InfoData = std::make_shared<Common::PlayerInfoData>();
        player->InfoData->Id = id;
        player->BattleData = std::make_shared<Common::BattleData>();
        player->BattleData->PveData = std::make_shared<Common::PVEData>();
        return player;
    }

    // Battle scene loads are counted instead of run; analytics are kept.
    tarvane_test_support::FakeLobbySceneChange* scene_change = nullptr;
    tarvane_test_support::FakeLobbyAnalytics* analytics = nullptr;
};

}  // namespace lobby_services_test
