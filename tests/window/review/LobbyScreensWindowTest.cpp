// Lobby screens in a real SDL window under an Xvfb of the test's own, probed for what a player
// would see as broken: a blank icon, a block drawn over another. Skipped where no X server can
// start. Screenshots are left in the test's build folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "framework/root/Framework.h"
#include "framework/root/StartScene.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/main/RizeMainUI.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/support/SdlPointer.h"
#include "tests/support/flow/LobbyFlowDriver.h"
#include "tests/support/flow/WindowHarness.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using Tab = RizeMainUI::BottomTabType;
using tarvane_test_support::LobbyFlowDriver;
using tarvane_test_support::Pixels;

constexpr float kFrame = 1.0f / 60.0f;

class ScreensHost : public Module<platform::engine::Component> {
public:
    Framework* Driven = nullptr;
    void Update(float dt) override {
        if (Driven != nullptr) Driven->TickDrive(static_cast<std::int64_t>(dt * 1000.0f + 0.5f));
    }
};

class LobbyScreensWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!_x.TryStart(why)) GTEST_SKIP() << "window test skipped: " << why;
        ::setenv("DISPLAY", _x.Display().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        const fs::path packaged = platform::engine::PackagedAssets::Locate();
        ASSERT_FALSE(packaged.empty()) << "the build's packaged assets are missing";
        platform::engine::PackagedAssets::Use(packaged);
        _data = fs::temp_directory_path() / ("tarvane-lobby-screens-" + std::to_string(::getpid()));
        fs::remove_all(_data);
        platform::engine::Prefs::SetFolder(_data / "prefs");
        platform::engine::Application::SetPersistentDataPath((_data / "persistent").string());
        std::string error;
        ASSERT_TRUE(_window.TryOpen("Tarvane", error)) << error;
        start_lobby();
        _main = _framework->UIManager()->OpenWindow<RizeMainUI>(RizeMainUI::WindowPath);
        ASSERT_NE(_main, nullptr);
        steps(20);
    }
    void TearDown() override { fs::remove_all(_data); }

    void steps(int frames) {
        for (int i = 0; i < frames; ++i)
            _window.Step(_world, kFrame);
    }
    // A player far enough on for every tab to be open.
    void start_lobby() {
        auto* host = &_world.CreateGameObject("Host").AddComponent<ScreensHost>();
        const Game& game = BuildStartScene(_world, {}, {.WithSplash = false, .ActivateGame = false});
        _camera = game.UICamera;
        FrameworkContext context = game.BuildContext();
        _framework = &host->Create<Framework>();
        host->Driven = _framework;
        const platform::engine::Routine init = _framework->Init(context, host);
        for (int i = 0; i < 600 && !init.Done(); ++i)
            steps(1);
        ASSERT_TRUE(init.Done());
        auto data = _framework->ShareDataManager()->Data<CommonShareData>();
        const std::int64_t now = 1'900'000'000'000;
        data->OnReceivedServerTimestamp(now);
        auto player = std::make_shared<Common::PlayerData>();
        player->InfoData = std::make_shared<Common::PlayerInfoData>();
        player->InfoData->Nickname = "Wren";
        player->BattleData = std::make_shared<Common::BattleData>();
        player->BattleData->CurrentMapId = 1;
        player->BattleData->PvpDailyPlayTimes = 3;
        player->BattleData->PveData = std::make_shared<Common::PVEData>();
        player->BattleData->PveData->WaveLevel = 1000;
        player->BattleData->PveData->PveTreasureChestOpenTimes = 1000;
        player->BattlePassData = std::make_shared<Common::BattlePassData>();
        data->SetPlayerData(player);
        steps(3);
    }
    // A mouse click on the tab's button.
    void select(Tab tab) {
        tarvane_test_support::PointerDriver pointer(_world, _mouse, [this] { steps(2); });
        ASSERT_TRUE(pointer.Tap(_main->FindTab(tab)->TabToggle));
        steps(20);
        ASSERT_EQ(_main->CurrentBottomTab(), tab);
    }
    Pixels capture(const std::string& name) {
        Pixels shot;
        EXPECT_TRUE(_window.TryCapture(shot.argb, shot.width, shot.height));
        _window.SaveScreenshot((fs::path(TARVANE_BINARY_DIR) / ("lobby_screens_" + name + ".bmp")).string());
        return shot;
    }
    // The pixel under a point of a node (fractions of its rectangle from the lower left).
    std::uint32_t pixel_at(const Pixels& shot, platform::engine::Transform& node, float fx = 0.5f,
                           float fy = 0.5f) {
        auto& rect = dynamic_cast<platform::engine::RectTransform&>(node);
        const auto corners = rect.GetWorldCorners();
        const platform::engine::Vector3 world{corners[0].x + (corners[2].x - corners[0].x) * fx,
                                              corners[0].y + (corners[2].y - corners[0].y) * fy, 0.0f};
        const auto screen = _camera ? _camera->WorldToScreenPoint(world) : world;
        const int x = std::clamp(static_cast<int>(screen.x), 0, shot.width - 1);
        const int y = std::clamp(shot.height - 1 - static_cast<int>(screen.y), 0, shot.height - 1);
        return shot.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) +
                         static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    }
    platform::engine::Transform* panel_node(Tab tab, const std::string& name) {
        const auto* entry = _main->FindTab(tab);
        return entry && entry->TabPanelUI ? LobbyFlowDriver::FindActive(entry->TabPanelUI->transform(), name)
                                          : nullptr;
    }

    tarvane_test_support::XServer _x;
    platform::sdl::SdlWindow _window;
    tarvane_test_support::SdlPointer _mouse{_window};
    fs::path _data;
    platform::engine::World _world;
    Framework* _framework = nullptr;
    platform::engine::Camera* _camera = nullptr;
    RizeMainUI* _main = nullptr;
};

std::uint32_t rgb(const platform::engine::Color& c) {
    auto channel = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Colours drawn from a nearly opaque panel differ from its own by a few steps in each channel.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 6) {
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

TEST_F(LobbyScreensWindowTest, BattleButtonIconIsDrawnNotBlank) {
    ASSERT_NO_FATAL_FAILURE(select(Tab::Battle));
    platform::engine::Transform* button = panel_node(Tab::Battle, "BattleButton");
    ASSERT_NE(button, nullptr);
    platform::engine::Transform* icon = button->Find("DiamondImage");
    ASSERT_NE(icon, nullptr);
    const Pixels shot = capture("battle");
    const std::uint32_t centre = pixel_at(shot, *icon);
    EXPECT_NE(centre, 0xFFFFFFu) << "a white square where the icon should be";
    EXPECT_NE(centre, pixel_at(shot, *button, 0.05f, 0.5f)) << "the icon does not show on the button";
}

TEST_F(LobbyScreensWindowTest, ShopOffersLieBelowTheLevelGiftPackNotOverIt) {
    ASSERT_NO_FATAL_FAILURE(select(Tab::Shop));
    platform::engine::Transform* chests = panel_node(Tab::Shop, "TreasureGroup");
    platform::engine::Transform* pack = panel_node(Tab::Shop, "MainGroupCurrentLevelButton");
    ASSERT_TRUE(chests && pack);
    const Pixels shot = capture("shop");
    const auto* chest_image = chests->gameObject().GetComponent<platform::engine::Image>();
    const auto* pack_image = pack->gameObject().GetComponent<platform::engine::Image>();
    ASSERT_TRUE(chest_image && pack_image);
    const std::uint32_t chest_colour = rgb(chest_image->GetColor());
    const std::uint32_t pack_colour = rgb(pack_image->GetColor());
    ASSERT_FALSE(near(chest_colour, pack_colour));
    // Each block shows its own colour, the gift pack's lowest corners included.
    EXPECT_TRUE(near(pixel_at(shot, *chests, 0.95f, 0.5f), chest_colour));
    for (float fx : {0.03f, 0.97f})
        EXPECT_TRUE(near(pixel_at(shot, *pack, fx, 0.03f), pack_colour))
            << "the chest offers cover the gift pack";
}

}  // namespace
}  // namespace DIDadezazev
