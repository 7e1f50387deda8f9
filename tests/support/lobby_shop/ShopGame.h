/*
 * Runs client and in-process servers on one simulated clock, which stands still until a tick moves
 * it. SetUp installs the clock and a counting seed source, StartSingleMode brings up the
 * framework, the servers and a logged-in player, and the tick helpers then drive frames. Tests
 * read and change the player through the client's shared record, and observe results through
 * recorded messages, reward windows and toasts.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/ModuleFactory.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/CommonMessageUI.h"
#include "lobby/rewards/RizeMainCommonRewardUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "lobby/shop/LobbyRewardWindows.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "progression/ServerEnvironment.h"
#include "schemas/Login.msg.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tests/battle_client/windows/support/WindowsGame.h"
#include "tests/support/LobbyServiceFakes.h"

namespace tarvane_shop_test {

using namespace DIDadezazev;

// The game's framework with its window layers and the network module, the in-process servers
// attached and one player logged in; the player's record is the client's shared copy.
class ShopGame : public tarvane_windows_test::WindowsGame {
protected:
    // The clock reads clock_ms through this fixture, so each tick is seen at once. Seeds count up
    // from 1001 in every test, which makes random results repeatable as long as the order of the
    // draws stays the same.
    void SetUp() override {
        WindowsGame::SetUp();
        Progression::ServerEnvironment::SetClock([this] { return clock_ms; });
        std::int32_t seed = 1000;
        Progression::ServerEnvironment::SetSeedSource([seed]() mutable { return ++seed; });
    }
    // Both sources are global and the clock refers to this fixture, so they are reset before it
    // goes away.
    void TearDown() override {
        Progression::ServerEnvironment::SetClock({});
        Progression::ServerEnvironment::SetSeedSource({});
        WindowsGame::TearDown();
    }

    ShopGame() : WindowsGame(Options::InFolder("windows").Net()) {}

    // The start scene's framework with the network module.
    void StartShopFramework() {
        StartGame();
        analytics = RegisterService<tarvane_test_support::FakeLobbyAnalytics>();
    }

    // Attaches the in-process servers and logs one player in; the reply's record becomes the
    // client's shared record.
    void StartSingleMode() {
        StartShopFramework();
        ConnectServer<TarvaneFakeProtocolServer>();
        // The login needs frames to make progress, so it is given TicksUntil to run them while it
        // waits.
        ASSERT_TRUE(LogInOnHost("shop-test-device",
                                [this](const std::function<bool()>& done) { return TicksUntil(done); }));
        // Gives the client the same time the server side reads, then lets two frames pass so the
        // changes can settle.
        Common()->OnReceivedServerTimestamp(clock_ms);
        Ticks(2);
    }

    ProtocolManager& Dispatcher() { return *framework->NetManager()->ProtocolManager(); }
    std::shared_ptr<CommonShareData> Common() {
        return framework->ShareDataManager()->Data<CommonShareData>();
    }
    // Needs the record that the login installs, so call it only after StartSingleMode.
    Common::PlayerData& Player() { return *Common()->PlayerData(); }
    // Returns a reference into the live record, so a test can both read and assign it. A missing
    // currency is first added with its id; Currency(7) = 50 therefore works even when the player
    // has no entry 7.
    std::int32_t& Currency(std::int32_t id) {
        auto* entry = Player().ResourceDict.Find(id);
        if (entry == nullptr) {
            auto resource = std::make_shared<Common::ResourceData>();
            resource->Id = id;
            Player().ResourceDict.Set(id, resource);
            entry = Player().ResourceDict.Find(id);
        }
        return (*entry)->Count;
    }

    // The clock moves before the frame runs, so the frame sees the new time. The default of 16 ms
    // gives the frame 0.016 seconds.
    void Tick(std::int64_t ms = 16) {
        clock_ms += ms;
        Frame(static_cast<float>(ms) / 1000.0f);
    }
    void Ticks(int count, std::int64_t ms = 16) {
        for (int i = 0; i < count; ++i)
            Tick(ms);
    }
    // Checks before each tick, so a condition that already holds costs no time. The default limit
    // is 300 ticks of 16 ms, or 4.8 simulated seconds. The condition is evaluated once more at the
    // end, so it must bear being asked repeatedly.
    bool TicksUntil(const std::function<bool()>& condition, int max_ticks = 300) {
        for (int i = 0; i < max_ticks && !condition(); ++i)
            Tick();
        return condition();
    }

    // The listener and the caller share the list, so it goes on filling after this returns. Only
    // messages dispatched after the call are recorded, so call it before the action under test.
    template <class T>
    std::shared_ptr<std::vector<std::shared_ptr<T>>> Record() {
        auto list = std::make_shared<std::vector<std::shared_ptr<T>>>();
        Dispatcher().RegisterProtocolListener<T>(std::function<void(const std::shared_ptr<T>&)>(
            [list](const std::shared_ptr<T>& m) { list->push_back(m); }));
        return list;
    }

    // The reward windows the lobby opened, or none.
    RizeMainOpenChestUI* ChestReveal() {
        return UI().FindWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
    }
    RizeMainCommonRewardUI* SingleReward() {
        return UI().FindWindow<RizeMainCommonRewardUI>(RizeMainCommonRewardUI::WindowPath);
    }

    bool Toasted(const std::string& text) {
        auto* toast = UI().FindWindow<CommonMessageUI>();
        if (toast == nullptr) return false;
        for (const auto* message : toast->Messages())
            if (message != nullptr && message->EqualMessage(text)) return true;
        return false;
    }

    std::int64_t clock_ms = 1'800'000'000'000;
    // What the reward windows report to analytics.
    tarvane_test_support::FakeLobbyAnalytics* analytics = nullptr;
};

}  // namespace tarvane_shop_test
