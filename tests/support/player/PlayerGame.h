#pragma once

// The whole game as the executable runs it headless, with the in-process servers, played through
// the pointer driver: a player taps what is on screen. Used by the window table and the monkey.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/startup/GameServices.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "devtools/DevtoolsManager.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/config/records/TarvaneGuideStepConfig.h"
#include "framework/core/ModuleFactory.h"
#include "framework/game/Game.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/FakeServerDataBaseStorage.h"
#include "framework/storage/StorageManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "lobby/login/TarvaneLoginUI.h"
#include "lobby/main/RizeMainUI.h"
#include "lobby/scene/TarvaneSingleModeScene.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/scene/FrameHost.h"
#include "platform/engine/scene/World.h"
#include "services/analytics/BIManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PointerDriver.h"
#include "tests/support/WholeGameFixture.h"
#include "tests/support/WindowTaps.h"

namespace tarvane_test_support {

class PlayerGame : public WholeGameFixture {
public:
    using Framework = DIDadezazev::Framework;
    using UIManager = DIDadezazev::UIManager;

    static constexpr float kFrame = platform::engine::FrameHost::FixedFrameSeconds;

    PlayerGame()
        : WholeGameFixture(Options::InFolder("player")
                               .Device("player-game-device")
                               .Screen(540, 960)
                               .StartIn(WholeGameStart::Later)) {}

    // Starts the game; `with_devtools` keeps the developer panel's entry on screen.
    void StartGame(bool with_devtools = true) {
        DIDadezazev::GameStartup startup = MakeTestStartup(start_options);
        if (!with_devtools)
            std::erase_if(startup.LobbySubsystems, [](const DIDadezazev::ModuleFactory& factory) {
                return factory.Type == typeid(DIDadezazev::DevtoolsManager);
            });
        WholeGameFixture::StartGame(std::move(startup));
    }

    // The window table's steps reach the framework from outside the test.
    using WholeGameFixture::framework;

    void Frame() { frames(1); }
    void Frames(int count) { frames(count); }
    bool FramesUntil(const std::function<bool()>& condition, int max_frames) {
        return frames_until(condition, max_frames);
    }

    UIManager& UI() const { return ui(); }
    DIDadezazev::ProtocolManager& Dispatcher() const { return dispatcher(); }
    std::shared_ptr<DIDadezazev::CommonShareData> Common() const {
        return framework().ShareDataManager()->Data<DIDadezazev::CommonShareData>();
    }
    const DIDadezazev::IConfigSource& Tables() const { return framework().ConfigManager()->Tables(); }
    // The running battle's driver; none outside a loaded battle scene.
    DIDadezazev::BattleManager* Battle() const {
        auto* scene =
            dynamic_cast<DIDadezazev::TarvaneBattleScene*>(framework().SceneManager()->CurrentScene());
        return scene && !framework().SceneManager()->IsLoading() ? scene->BattleManager() : nullptr;
    }
    // A card the player can pay for bought, as the card panel would (the tutorial's taps aside).
    void BuyACard() { BuyFirstAffordableCard(Battle()); }

    PointerDriver Pointer() { return pointer(); }
    bool Settle() { return settle_windows(); }
    // Taps a widget as a player does, once no window is still opening.
    ::testing::AssertionResult Tap(const platform::engine::Transform& node, float fx = 0.5f,
                                   float fy = 0.5f) {
        if (!Settle()) return ::testing::AssertionFailure() << "a window never finished opening";
        return Pointer().Tap(node, fx, fy);
    }
    ::testing::AssertionResult Tap(const platform::engine::Component* widget) {
        if (widget == nullptr) return ::testing::AssertionFailure() << "tap on a missing widget";
        return Tap(widget->transform());
    }
    // The node at the path below a window, tapped.
    ::testing::AssertionResult TapIn(const DIDadezazev::WindowUI* window, const std::string& path) {
        if (window == nullptr) return ::testing::AssertionFailure() << "no window to tap " << path << " in";
        platform::engine::Transform* node = window->transform().Find(path);
        if (node == nullptr)
            return ::testing::AssertionFailure() << "no " << path << " in " << window->WindowPath();
        return Tap(*node);
    }

    template <class TWindow>
    TWindow* Opened(const std::string& path) const {
        TWindow* window = UI().FindWindow<TWindow>(path);
        return window != nullptr && window->State() == DIDadezazev::WindowUI::WindowState::Opened ? window
                                                                                                  : nullptr;
    }
    DIDadezazev::RizeMainUI* Main() const {
        auto* scene =
            dynamic_cast<DIDadezazev::TarvaneSingleModeScene*>(framework().SceneManager()->CurrentScene());
        DIDadezazev::RizeMainUI* main = scene ? scene->MainWindow() : nullptr;
        return main != nullptr && main->State() == DIDadezazev::WindowUI::WindowState::Opened ? main
                                                                                              : nullptr;
    }
    bool InLobby() const { return !framework().SceneManager()->IsLoading() && Main() != nullptr; }

    // Taps the login window's single-mode button; the in-process servers take over.
    void TapSingleMode() {
        DIDadezazev::TarvaneLoginUI* login = nullptr;
        ASSERT_TRUE(FramesUntil(
            [&] {
                return (login = Opened<DIDadezazev::TarvaneLoginUI>(DIDadezazev::TarvaneLoginUI::WindowPath));
            },
            300));
        ASSERT_TRUE(TapIn(login, "LoginButtonGroup/SingleModeButton"));
    }

    // A player who has passed the tutorial and the first chests: every lobby tab open, currencies
    // to spend. The in-process server's record is made so before the login that reads it.
    void EnterLobbyAsSeasonedPlayer() {
        ASSERT_NO_FATAL_FAILURE(create_server_player());
        auto& player = *server_player();
        const auto config = Tables().SingleConfig<DIDadezazev::TarvaneConfig>();
        ASSERT_TRUE(config);
        if (!player.GuideData) player.GuideData = std::make_shared<DIDadezazev::Common::GuideData>();
        player.GuideData->GuideLevelDict.Set(config->EntryGuideLevelID,
                                             DIDadezazev::Common::GuideStatus_Pass);
        std::set<std::int32_t> guides;
        for (const auto& step : Tables().ConfigList<DIDadezazev::TarvaneGuideStepConfig>())
            guides.insert(step->GuideID);
        for (const std::int32_t guide : guides)
            player.GuideData->GuideDict.Set(guide, DIDadezazev::Common::GuideStatus_Pass);
        // Medals up the road with its first three rewards claimed: the next one offers a choice.
        player.BattleData->MedalCount = player.BattleData->MaxMedalCount = 320;
        for (const std::int32_t id : {1, 2, 3}) {
            auto claimed = std::make_shared<DIDadezazev::Common::BattleMapRewardData>();
            claimed->Status = DIDadezazev::Common::RewardStatus_Claim;
            player.BattleData->MapRewardDict.Set(id, claimed);
        }
        auto& pve = *player.BattleData->PveData;
        pve.WaveLevel = std::max(pve.WaveLevel, config->UnlockCondition_PVP);
        pve.PveTreasureChestOpenTimes = std::max(pve.PveTreasureChestOpenTimes, config->UnlockCondition_Card);
        for (const auto& [id, count] : std::vector<std::pair<std::int32_t, std::int32_t>>{
                 {DIDadezazev::Common::CurrencyID_Coin, 50000},
                 {DIDadezazev::Common::CurrencyID_Diamond, 5000},
                 {DIDadezazev::Common::CurrencyID_PVEStone, 5000}}) {
            auto resource = std::make_shared<DIDadezazev::Common::ResourceData>();
            resource->Id = id;
            resource->Count = count;
            player.ResourceDict.Set(id, resource);
        }
        ASSERT_NO_FATAL_FAILURE(TapSingleMode());
        ASSERT_TRUE(FramesUntil([&] { return InLobby(); }, 60 * 30)) << "the lobby did not open";
        ASSERT_TRUE(Settle());
    }

    std::shared_ptr<DIDadezazev::Common::PlayerData> server_player() const {
        auto table = framework().StorageManager()->Storage<DIDadezazev::FakeServerDataBaseStorage>();
        const auto* row = table ? table->ClientInfoDict().Find(uuid()) : nullptr;
        return row ? (*row)->PlayerData : nullptr;
    }
    std::string uuid() const {
        auto storage = framework().StorageManager()->Storage<DIDadezazev::CommonStorage>();
        return storage ? storage->UUID() : std::string();
    }

    // Analytics events of taps on controls while it lives: the buttons clicked and the toggles
    // selected (a toggle selected by code records one too).
    class ControlEvents {
    public:
        explicit ControlEvents(Framework& framework)
            : _manager(framework.SubsystemContainer()->Subsystem<DIDadezazev::BIManager>()),
              _handler([this](std::shared_ptr<DIDadezazev::BI> bi) {
                  if (bi->EventType == "ButtonClicked") Buttons.push_back(bi->Target);
                  if (bi->EventType == "ToggleChanged") Toggles.push_back(bi->Target);
              }) {
            if (_manager) _manager->OnAddBI.Add(_handler);
        }
        ~ControlEvents() {
            if (_manager) _manager->OnAddBI.Remove(_handler);
        }
        std::vector<std::string> Buttons;
        std::vector<std::string> Toggles;

    private:
        DIDadezazev::BIManager* _manager;
        DIDadezazev::Event<std::shared_ptr<DIDadezazev::BI>>::Handler _handler;
    };

private:
    // Logs in once on the in-process host, so that it holds the device's record.
    void create_server_player() {
        ASSERT_TRUE(log_in_on_host(uuid()));
        ASSERT_NE(server_player(), nullptr);
    }
};

}  // namespace tarvane_test_support
