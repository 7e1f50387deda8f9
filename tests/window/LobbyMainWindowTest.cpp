// The lobby main window in a real SDL window under an Xvfb server of the test's own: each bottom
// tab, reached by a mouse click on its button, shows its own panel. Skipped where no X server can
// start. Screenshots are left in the test's build folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/idle/RizeMainPveIdleRewardInfoUI.h"
#include "lobby/main/RizeMainSettingUI.h"
#include "lobby/main/RizeMainUI.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DrivingHost.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PackagedGameFolder.h"
#include "tests/support/SdlPointer.h"
#include "tests/support/TestScreen.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using Tab = RizeMainUI::BottomTabType;

constexpr float kFrame = 1.0f / 60.0f;

// A captured picture, kept so that it can be sampled at single points and compared with the
// picture before it.
struct Shot {
    std::vector<std::uint32_t> argb;
    int width = 0;
    int height = 0;

    // The pixel at a point given from the lower left, as screen points are.
    std::uint32_t At(platform::engine::Vector2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, width - 1);
        // Rows are stored from the top while screen points count from the bottom, so y is turned
        // over. At a height of 720, p.y = 0 reads row 719 and p.y = 719 reads row 0; p.y = 720
        // would give -1 and is clamped to row 0.
        const int y = std::clamp(height - 1 - static_cast<int>(p.y), 0, height - 1);
        return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    }
    // Counts the pixels whose colour changed, with alpha masked out. Pixels are paired by index,
    // so the number is meaningful for two captures of the same size; otherwise only the shorter
    // length is compared.
    int Differing(const Shot& other) const {
        int count = 0;
        for (std::size_t i = 0; i < argb.size() && i < other.argb.size(); ++i)
            if ((argb[i] & 0xFFFFFF) != (other.argb[i] & 0xFFFFFF)) ++count;
        return count;
    }
};

// Compares a packed pixel with a colour whose channels run from 0 to 1. Adding 0.5 rounds to the
// nearest step: 0.5 becomes 128, and with tolerance 8 the pixel's channel may be 120 to 136. Alpha
// plays no part.
bool near_colour(std::uint32_t pixel, const platform::engine::Color& colour, int tolerance = 8) {
    auto channel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
    return std::abs(static_cast<int>((pixel >> 16) & 0xFF) - channel(colour.r)) <= tolerance &&
           std::abs(static_cast<int>((pixel >> 8) & 0xFF) - channel(colour.g)) <= tolerance &&
           std::abs(static_cast<int>(pixel & 0xFF) - channel(colour.b)) <= tolerance;
}

class LobbyMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A game folder that cannot be opened fails the test, while a missing screen only skips
        // it.
        ASSERT_TRUE(_game_folder.TryOpen("lobby-window", why)) << why;
        if (!_screen.TryOpen(why)) GTEST_SKIP() << why;
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            _window.Step(_world, kFrame);
    }
    // Mouse clicks through the window's own event queue, two frames after each event.
    tarvane_test_support::PointerDriver pointer() {
        // The callback keeps a pointer to this fixture, so the driver must not outlive it. The
        // tests use it as a temporary for a single tap.
        return {_world, _mouse, [this] { Steps(2); }};
    }
    // Gives the screen position of a point inside a node, with fx and fy as shares of its width
    // and height from the lower left corner. With corners at x = 100 and 300, fx = 0.25 gives 150
    // before projection, and the defaults give the centre. It works from two opposite corners and
    // so expects a node that is not rotated.
    platform::engine::Vector2 ScreenOf(platform::engine::Transform& node, float fx = 0.5f, float fy = 0.5f) {
        auto& rect = dynamic_cast<platform::engine::RectTransform&>(node);
        const auto corners = rect.GetWorldCorners();
        const platform::engine::Vector3 world{corners[0].x + (corners[2].x - corners[0].x) * fx,
                                              corners[0].y + (corners[2].y - corners[0].y) * fy, 0.0f};
        // Without a UI camera the world coordinates are taken as screen coordinates unchanged.
        const auto screen = _camera ? _camera->WorldToScreenPoint(world) : world;
        return {screen.x, screen.y};
    }
    Shot Capture(const std::string& name) {
        Shot shot;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns a Shot.
        EXPECT_TRUE(_window.TryCapture(shot.argb, shot.width, shot.height));
        _window.SaveScreenshot(
            (tarvane_test_support::ProgramDir() / ("lobby_main_" + name + ".bmp")).string());
        return shot;
    }

    // Starts the framework and gives it a made-up player. Call it before anything that uses
    // _framework or _camera, which are null until then, and before opening a window, so that the
    // window finds the player's data.
    Framework& StartLobby() {
        const auto started = tarvane_test_support::StartFrameworkIn(_world, {}, [this] { Steps(1); });
        _camera = started.Game->UICamera;
        _framework = started.Framework;
        EXPECT_TRUE(started.Started);
        auto data = _framework->ShareDataManager()->Data<CommonShareData>();
        // A fixed server time instead of the real clock, so the idle node's age below does not
        // depend on when the test runs.
        const std::int64_t now = 1'900'000'000'000;
        data->OnReceivedServerTimestamp(now);
        auto player = std::make_shared<Common::PlayerData>();
        player->InfoData = std::make_shared<Common::PlayerInfoData>();
        player->InfoData->Nickname = "Rowan";
        player->BattleData = std::make_shared<Common::BattleData>();
        player->BattleData->CurrentMapId = 1;
        player->BattleData->MedalCount = 140;
        player->BattleData->MaxMedalCount = 140;
        player->BattleData->PvpDailyPlayTimes = 3;
        player->BattleData->PveData = std::make_shared<Common::PVEData>();
        player->BattleData->PveData->WaveLevel = 1000;
        player->BattleData->PveData->PveTreasureChestOpenTimes = 1000;
        player->BattleData->PveData->PvePlayTimes = 4;
        auto node = std::make_shared<Common::PveIdleNode>();
        // 10 * 60'000 is 600,000 milliseconds, so the idle node started ten minutes before the
        // server time set above.
        node->StartTimestamp = now - 10 * 60'000;
        node->RewardReferenceId = 2;
        player->BattleData->PveData->IdleNodeSequence.push_back(node);
        player->BattlePassData = std::make_shared<Common::BattlePassData>();
        player->BattlePassData->BpCoin = 6;
        for (auto [id, count] : {std::pair{2, 35}, std::pair{3, 18}}) {
            auto resource = std::make_shared<Common::ResourceData>();
            resource->Id = id;
            resource->Count = count;
            player->ResourceDict.Set(id, resource);
        }
        // The player is handed over only when it is filled in completely, and three frames follow
        // before a test goes on.
        data->SetPlayerData(player);
        Steps(3);
        return *_framework;
    }

    // Declaration order matters: _window refers into _screen and _mouse is built on _window.
    // Destruction runs the other way round, so the world goes before the game folder, the mouse
    // and the screen.
    tarvane_test_support::TestScreen _screen;
    platform::sdl::SdlWindow& _window = _screen.Window();
    tarvane_test_support::SdlPointer _mouse{_window};
    tarvane_test_support::PackagedGameFolder _game_folder;
    platform::engine::World _world;
    Framework* _framework = nullptr;
    platform::engine::Camera* _camera = nullptr;
};

// Depth-first search that begins with the root itself and skips null children. If several nodes
// share the name, the first one in child order wins; the result is null if there is none.
platform::engine::Transform* find_named(platform::engine::Transform& root, const std::string& name) {
    if (root.gameObject().Name() == name) return &root;
    for (platform::engine::Transform* child : root.Children())
        if (platform::engine::Transform* found = child ? find_named(*child, name) : nullptr) return found;
    return nullptr;
}

// A node of the panel's own content whose colour tells the panel apart, and that colour.
bool probe_of(RizeMainUI::PanelUI& panel, Tab tab, platform::engine::Transform*& node,
              platform::engine::Color& colour) {
    // Battle and PveIdle both fall through to "BattleButton". The search starts at the given
    // panel, so each of them gets a node of its own.
    const char* name = tab == Tab::Shop   ? "TreasureGroup"
                       : tab == Tab::Card ? "BagContainer"
                                          : "BattleButton";
    node = find_named(panel.transform(), name);
    if (node == nullptr) return false;
    auto* image = node->gameObject().GetComponent<platform::engine::Image>();
    // On false the colour is left as it was, though node may already be set: a node was found, but
    // it carries no Image.
    if (image == nullptr) return false;
    colour = image->GetColor();
    return true;
}

TEST_F(LobbyMainWindowTest, EachBottomTabShowsItsPanel) {
    StartLobby();
    RizeMainUI* main = _framework->UIManager()->OpenWindow<RizeMainUI>(RizeMainUI::WindowPath);
    ASSERT_NE(main, nullptr);
    Steps(20);
    EXPECT_EQ(main->CurrentBottomTab(), Tab::PveIdle);
    // The first tab is compared with this picture, and each later one with the tab shown before
    // it.
    Shot previous = Capture("start");

    // The window opens on PveIdle, so that tab comes last. Each tap thus leads to a different tab,
    // which the comparison with the previous picture relies on.
    const std::pair<Tab, const char*> tabs[] = {
        {Tab::Battle, "battle"}, {Tab::Shop, "shop"}, {Tab::Card, "card"}, {Tab::PveIdle, "idle"}};
    for (const auto& [tab, name] : tabs) {
        SCOPED_TRACE(name);
        const auto* entry = main->FindTab(tab);
        ASSERT_TRUE(entry && entry->TabToggle && entry->TabPanelUI);
        ASSERT_TRUE(pointer().Tap(entry->TabToggle->transform()));
        Steps(10);
        EXPECT_EQ(main->CurrentBottomTab(), tab);
        EXPECT_TRUE(entry->TabPanelUI->gameObject().IsActiveSelf());
        const Shot shot = Capture(name);
        platform::engine::Transform* node = nullptr;
        platform::engine::Color colour;
        ASSERT_TRUE(probe_of(*entry->TabPanelUI, tab, node, colour))
            << "the panel shows no content of its own";
        // The node's own colour fills a good part of its place on the screen.
        const auto low = ScreenOf(*node, 0.0f, 0.0f);
        const auto high = ScreenOf(*node, 1.0f, 1.0f);
        int matching = 0;
        int all = 0;
        // Samples every second pixel in both directions, and the inner loop's step also counts the
        // samples. A node of 100 by 60 pixels gives 50 * 30 = 1500 samples, of which more than 30
        // must show its colour.
        for (int y = static_cast<int>(low.y); y < static_cast<int>(high.y); y += 2)
            for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); x += 2, ++all)
                if (near_colour(shot.At({static_cast<float>(x), static_cast<float>(y)}), colour)) ++matching;
        EXPECT_GT(all, 0);
        EXPECT_GT(matching, all / 50) << matching << " of " << all;
        // The tab button is drawn wide and highlighted; the panel changed the picture.
        EXPECT_GT(shot.Differing(previous), shot.width * shot.height / 50);
        previous = shot;
    }
}

TEST_F(LobbyMainWindowTest, SettingsAndIdleRewardWindowsOnScreen) {
    StartLobby();
    RizeMainUI* main = _framework->UIManager()->OpenWindow<RizeMainUI>(RizeMainUI::WindowPath);
    ASSERT_NE(main, nullptr);
    Steps(20);
    auto* idle = _framework->UIManager()->OpenWindow<RizeMainPveIdleRewardInfoUI>(
        RizeMainPveIdleRewardInfoUI::WindowPath);
    ASSERT_NE(idle, nullptr);
    Steps(80);
    Capture("idle_reward");
    EXPECT_FALSE(idle->Cells().empty());
    // The reward window is closed and gets 40 frames before the settings window opens, so the tap
    // further down is not aimed at a screen with both of them.
    idle->Close();
    Steps(40);
    auto* setting = _framework->UIManager()->OpenWindow<RizeMainSettingUI>(RizeMainSettingUI::WindowPath);
    ASSERT_NE(setting, nullptr);
    setting->Init();
    Steps(40);
    // The state is read first and the test only asks that the tap flips it, so it holds whether
    // music starts on or off.
    const bool music = setting->IsMusicOpen();
    // The tap is aimed left of the middle, at 0.2 of the width. Although the node is named
    // VoiceSetting, it is the music state that has to change.
    ASSERT_TRUE(pointer().Tap(*setting->transform().Find("Content/SettingBox/VoiceSetting"), 0.2f, 0.5f));
    Steps(5);
    EXPECT_NE(setting->IsMusicOpen(), music);
    Capture("setting");
}

}  // namespace
}  // namespace DIDadezazev
