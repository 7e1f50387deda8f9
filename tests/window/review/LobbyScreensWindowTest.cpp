// Lobby screens in a real SDL window under an Xvfb of the test's own, probed for what a player
// would see as broken: a blank icon, a block drawn over another. Skipped where no X server can
// start. Screenshots are left in the test's build folder.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/ModuleFactory.h"
#include "framework/game/GameStartup.h"
#include "framework/game/StartScene.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/main/RizeMainUI.h"
#include "lobby/medalroad/RizeMainMapMainUI.h"
#include "lobby/medalroad/RizeMainMapWidgets.h"
#include "lobby/medalroad/RizeMianMapChooseRewardUI.h"
#include "lobby/rewards/RizeMainCommonRewardUI.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Screen.h"
#include "platform/sdl/SdlWindow.h"
#include "schemas/Login.msg.h"
#include "server/host/FakeLobbyServer.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DrivingHost.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PackagedGameFolder.h"
#include "tests/support/SdlPointer.h"
#include "tests/support/TestScreen.h"
#include "tests/support/WindowMouse.h"
#include "tests/support/flow/LobbyFlowDriver.h"
#include "tests/support/flow/WindowHarness.h"

namespace DIDadezazev {
namespace {

namespace fs = std::filesystem;
using Tab = RizeMainUI::BottomTabType;
using tarvane_test_support::LobbyFlowDriver;
using tarvane_test_support::Pixels;

// One frame at 60 per second, so 20 frames are a third of a second and 600 are ten seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Brings up the whole framework in a real window with the lobby main window open, then lets tests
// act through mouse events and judge by captured pixels. Two ways lead from a node to the screen:
// screen_of goes through the canvas and aims the mouse, while pixel_at goes through the UI camera
// and reads a capture. Tests that need server answers call log_in_process on top of the player
// made in start_lobby.
class LobbyScreensWindowTest : public ::testing::Test {
protected:
    // The game folder is opened before the framework starts, and its failure fails the test, while
    // a missing screen skips it. The main window comes last because it needs both the framework
    // and the player record from start_lobby.
    void SetUp() override {
        std::string why;
        ASSERT_TRUE(_game_folder.TryOpen("lobby-screens", why)) << why;
        if (!_screen.TryOpen(why)) GTEST_SKIP() << why;
        start_lobby();
        _main = _framework->UIManager()->OpenWindow<RizeMainUI>(RizeMainUI::WindowPath);
        ASSERT_NE(_main, nullptr);
        steps(20);
    }

    void steps(int frames) {
        for (int i = 0; i < frames; ++i)
            _window.Step(_world, kFrame);
    }
    // Tests the condition before each frame and once more at the end, so a change made by the last
    // frame still counts. The default limit is ten seconds of game time.
    bool steps_until(const std::function<bool()>& condition, int max_frames = 600) {
        for (int i = 0; i < max_frames && !condition(); ++i)
            steps(1);
        return condition();
    }
    // A point of a canvas node on the screen (fractions of its rectangle from the lower left).
    platform::engine::Vector2 screen_of(const platform::engine::Transform& node, float fx = 0.5f,
                                        float fy = 0.5f) const {
        // Casting to a reference throws std::bad_cast for a node without a RectTransform, so a
        // wrong node ends the test at once.
        const auto& rect = dynamic_cast<const platform::engine::RectTransform&>(node);
        platform::engine::Canvas* canvas = platform::engine::Canvas::Of(node.gameObject());
        const auto corners = rect.GetWorldCorners();
        // Corner 0 is the lower left and corner 2 the upper right, and the point is interpolated
        // between them. With x from 100 to 300, an fx of 0.25 gives 150.
        const platform::engine::Vector3 world{corners[0].x + (corners[2].x - corners[0].x) * fx,
                                              corners[0].y + (corners[2].y - corners[0].y) * fy, 0.0f};
        // A node outside a canvas has its world position taken as the screen position.
        return canvas ? canvas->WorldToScreen(world) : platform::engine::Vector2{world.x, world.y};
    }
    // Two frames follow each event so that the press, each move and the release are seen in
    // separate frames and not merged into one.
    void mouse(Uint32 type, platform::engine::Vector2 screen) {
        tarvane_test_support::PushMouse(_window, type, screen);
        steps(2);
    }
    // The mouse pressed, moved along a line and released, as a player does (no moves: a tap).
    void drag(platform::engine::Vector2 from, platform::engine::Vector2 to, int moves = 8) {
        // The moves are evenly spaced and the last one lands exactly on the target: from x 100 to
        // 180 in 8 moves gives 110, 120 and so on to 180. With no moves the loop body never runs,
        // so nothing is divided by zero and the press and release make a tap.
        mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int i = 1; i <= moves; ++i)
            mouse(SDL_MOUSEMOTION,
                  {from.x + (to.x - from.x) * static_cast<float>(i) / static_cast<float>(moves),
                   from.y + (to.y - from.y) * static_cast<float>(i) / static_cast<float>(moves)});
        mouse(SDL_MOUSEBUTTONUP, to);
    }
    void tap(const platform::engine::Transform& node) { drag(screen_of(node), screen_of(node), 0); }
    // Gives null for a window that is missing and also for one not yet, or no longer, in the
    // Opened state. Tests can therefore wait on it both for a window to open and for it to go.
    template <class TWindow>
    TWindow* opened(const std::string& path = "") const {
        TWindow* window = _framework->UIManager()->FindWindow<TWindow>(path);
        return window && window->State() == WindowUI::WindowState::Opened ? window : nullptr;
    }
    // The in-process lobby server answers from now on; the player it knows has these medals (both
    // now and at most), as has the shared record.
    void log_in_process(std::int32_t medals) {
        // Any ASSERT in here returns from this helper alone, so the calling test wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        auto* net = NetManager::Of(_framework);
        ASSERT_NE(net, nullptr);
        ProtocolManager& dispatcher = *net->ProtocolManager();
        const platform::engine::Routine connecting =
            dispatcher.ConnectFakeProtocolServer<TarvaneFakeProtocolServer>();
        // The server is attached by a routine that needs frames to advance, so it is stepped to
        // its end before the server object is asked for.
        ASSERT_TRUE(steps_until([&] { return connecting.Done(); }));
        auto* server = dispatcher.GetFakeProtocolServer<TarvaneFakeProtocolServer>();
        ASSERT_NE(server, nullptr);
        std::shared_ptr<Protocol::S2C_Login> login;
        dispatcher.RegisterProtocolListener<Protocol::S2C_Login>(
            std::function<void(const std::shared_ptr<Protocol::S2C_Login>&)>(
                [&login](const auto& m) { login = m; }));
        auto c2s = std::make_shared<Protocol::C2S_Login>();
        c2s->Uuid = "review-player";
        dispatcher.Send(c2s);
        ASSERT_TRUE(steps_until([&] { return login != nullptr; }));
        // The login was sent by hand, so the token of the new session has to be given to the
        // dispatcher by hand too, before the tests send anything else.
        dispatcher.TokenPropertyName = "Token";
        dispatcher.InsertToken = login->Token;
        Server::ClientPtr client;
        ASSERT_TRUE(server->LobbyServer()->FindClient(login->PlayerData->InfoData->Id, client));
        // The changed copy is handed over whole by SetPlayerData further down, in place of the
        // record that start_lobby made.
        auto player = login->PlayerData->Clone();
        // The list holds shared pointers, so the writes land in the records themselves: the one
        // the server keeps for this client and the one the screens will show. Both must agree, or
        // the road would offer rewards by one medal count while the server knew another.
        for (const auto& battle : {client->Data()->PlayerData->BattleData, player->BattleData}) {
            // A new player may have no PvE part yet, and the fields below are written through it.
            if (!battle->PveData) battle->PveData = std::make_shared<Common::PVEData>();
            battle->MedalCount = medals;
            battle->MaxMedalCount = medals;
            battle->CurrentMapId = 1;
            battle->PveData->WaveLevel = 1000;
            battle->PveData->PveTreasureChestOpenTimes = 1000;
        }
        _framework->ShareDataManager()->Data<CommonShareData>()->SetPlayerData(player);
        steps(5);
    }
    // A player far enough on for every tab to be open.
    void start_lobby() {
        // Starting the framework takes several frames, so it is given a callback that draws them.
        const auto started = tarvane_test_support::StartFrameworkIn(
            _world, tarvane_test_support::GameStartOptions().Net(), [this] { steps(1); });
        _camera = started.Game->UICamera;
        _framework = started.Framework;
        ASSERT_TRUE(started.Started);
        auto data = _framework->ShareDataManager()->Data<CommonShareData>();
        const std::int64_t now = 1'900'000'000'000;
        // The server time is set before the player record, so whatever reacts to the record
        // already has a clock to compare with.
        data->OnReceivedServerTimestamp(now);
        // This record is built by hand without any login. The high wave level and chest count open
        // the tabs, and the nested parts are created here because the assignments go through them.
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
        // The tab is switched by a real click and not by a call, so a button that is covered or
        // dead fails here. The 20 frames let the new panel settle, and the last check makes sure
        // that the click reached this tab and no other.
        tarvane_test_support::PointerDriver pointer(_world, _mouse, [this] { steps(2); });
        ASSERT_TRUE(pointer.Tap(_main->FindTab(tab)->TabToggle));
        steps(20);
        ASSERT_EQ(_main->CurrentBottomTab(), tab);
    }
    // Returns the pixels for probing and also leaves a picture on disk: capture("shop") writes
    // lobby_screens_shop.bmp beside the test program. It returns a value, so a failed capture is
    // recorded with EXPECT and not ASSERT.
    Pixels capture(const std::string& name) {
        Pixels shot;
        EXPECT_TRUE(_window.TryCapture(shot.argb, shot.width, shot.height));
        _window.SaveScreenshot(
            (tarvane_test_support::ProgramDir() / ("lobby_screens_" + name + ".bmp")).string());
        return shot;
    }
    // The pixel under a point of a node (fractions of its rectangle from the lower left).
    std::uint32_t pixel_at(const Pixels& shot, platform::engine::Transform& node, float fx = 0.5f,
                           float fy = 0.5f) {
        auto& rect = dynamic_cast<platform::engine::RectTransform&>(node);
        const auto corners = rect.GetWorldCorners();
        const platform::engine::Vector3 world{corners[0].x + (corners[2].x - corners[0].x) * fx,
                                              corners[0].y + (corners[2].y - corners[0].y) * fy, 0.0f};
        // Without a camera the world position serves as the screen position.
        const auto screen = _camera ? _camera->WorldToScreenPoint(world) : world;
        const int x = std::clamp(static_cast<int>(screen.x), 0, shot.width - 1);
        // Screen points count y from the bottom, the captured rows from the top, so y is turned
        // over: in a shot 960 high, y 0 is row 959. Clamping makes a point outside the picture
        // read the nearest edge pixel instead of memory beyond the array.
        const int y = std::clamp(shot.height - 1 - static_cast<int>(screen.y), 0, shot.height - 1);
        // The pixels lie row after row, and the mask drops the alpha byte so that the result
        // compares directly with the values from rgb.
        return shot.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) +
                         static_cast<std::size_t>(x)] &
               0xFFFFFFu;
    }
    // Gives null when the tab is unknown, when its panel does not exist yet or when no active node
    // has the name, so a hidden node counts as missing.
    platform::engine::Transform* panel_node(Tab tab, const std::string& name) {
        const auto* entry = _main->FindTab(tab);
        return entry && entry->TabPanelUI ? LobbyFlowDriver::FindActive(entry->TabPanelUI->transform(), name)
                                          : nullptr;
    }

    // The order of these members matters. The window reference is taken from the screen and the
    // mouse is built on the window, so each must follow the one it uses. Destruction runs
    // backwards, so the world goes before the game folder and the screen.
    tarvane_test_support::TestScreen _screen;
    platform::sdl::SdlWindow& _window = _screen.Window();
    tarvane_test_support::SdlPointer _mouse{_window};
    tarvane_test_support::PackagedGameFolder _game_folder;
    platform::engine::World _world;
    Framework* _framework = nullptr;
    platform::engine::Camera* _camera = nullptr;
    RizeMainUI* _main = nullptr;
};

// Packs a colour as 0xRRGGBB, the form pixel_at returns. Adding a half rounds to the nearest step:
// 0.5 becomes 128. The channels are expected to lie between 0 and 1, since a larger value would
// spill into its neighbour.
std::uint32_t rgb(const platform::engine::Color& c) {
    auto channel = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Colours drawn from a nearly opaque panel differ from its own by a few steps in each channel.
bool near(std::uint32_t a, std::uint32_t b, int tolerance = 6) {
    // The channels are compared one by one, because a single step of red changes the packed number
    // by 65,536. With the default tolerance 0x102030 is near 0x162030, six steps apart, but not
    // near 0x172030.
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
    // Two ways of being blank are tested on this one pixel: a white square, which an image without
    // its picture would show, and the plain button colour, which means that nothing was drawn
    // there. The second sample is taken near the button's left edge, clear of the icon in the
    // middle.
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
    // If the two blocks had nearly the same colour, the pixels could not tell which of them is on
    // top, and the checks below would prove nothing.
    ASSERT_FALSE(near(chest_colour, pack_colour));
    // Each block shows its own colour, the gift pack's lowest corners included.
    EXPECT_TRUE(near(pixel_at(shot, *chests, 0.95f, 0.5f), chest_colour));
    // Both lower corners are probed, 3% in from the sides and the bottom, because an overlap from
    // the block beneath would show there first.
    for (float fx : {0.03f, 0.97f})
        EXPECT_TRUE(near(pixel_at(shot, *pack, fx, 0.03f), pack_colour))
            << "the chest offers cover the gift pack";
}

// The top edge of a canvas node and its bottom edge, in screen pixels.
std::pair<float, float> vertical_extent(const platform::engine::Transform& node) {
    const auto& rect = dynamic_cast<const platform::engine::RectTransform&>(node);
    platform::engine::Canvas* canvas = platform::engine::Canvas::Of(node.gameObject());
    const auto corners = rect.GetWorldCorners();
    const auto low =
        canvas ? canvas->WorldToScreen(corners[0]) : platform::engine::Vector2{corners[0].x, corners[0].y};
    const auto high =
        canvas ? canvas->WorldToScreen(corners[2]) : platform::engine::Vector2{corners[2].x, corners[2].y};
    // Screen y grows upwards, so the first value, the top edge, is the larger one.
    return {high.y, low.y};
}

TEST_F(LobbyScreensWindowTest, AResizedWindowKeepsThePortraitShapeAndTheLobbyLayout) {
    ASSERT_NO_FATAL_FAILURE(select(Tab::PveIdle));
    struct Shape {
        const char* name;
        int width;
        int height;
    };
    // One shape is limited by its height and the other by its width. At 900 x 700 the picture is
    // 393 wide and 700 high; at 400 x 940 it is 400 wide and 711 high.
    for (const Shape& shape : {Shape{"wide", 900, 700}, Shape{"narrow", 400, 940}}) {
        SCOPED_TRACE(shape.name);
        // The resize reaches the game through window events, so frames must run before the screen
        // size is read.
        SDL_SetWindowSize(_window.Native(), shape.width, shape.height);
        steps(20);
        const int w = platform::engine::Screen::Width();
        const int h = platform::engine::Screen::Height();
        // The game keeps the phone's shape, as large as the window allows; bars fill the rest.
        EXPECT_NEAR(static_cast<float>(w) / static_cast<float>(h), 9.0f / 16.0f, 0.01f) << w << "x" << h;
        // Matching one side is enough, as the whole-number division rounds down and the other side
        // may come out a pixel off. The ratio check above already ties the two sides together.
        EXPECT_TRUE(w == std::min(shape.width, shape.height * 9 / 16) ||
                    h == std::min(shape.height, shape.width * 16 / 9))
            << w << "x" << h;
        const Pixels shot = capture(std::string("resized_") + shape.name);
        // The capture has the width of the game picture, without the side bars, which is why
        // points on nodes can be looked up in it directly.
        EXPECT_EQ(shot.width, w);
        // The top boxes stay below the top bar; the Explore button lies wholly on the screen.
        platform::engine::Transform* bar = LobbyFlowDriver::FindActive(_main->transform(), "TopBox");
        platform::engine::Transform* chest = panel_node(Tab::PveIdle, "PVETreasureBox");
        platform::engine::Transform* explore = panel_node(Tab::PveIdle, "BattleButton");
        ASSERT_TRUE(bar && chest && explore);
        // The chest's top edge may not be higher than the bar's bottom edge. One pixel is allowed
        // for rounding after the scaling.
        EXPECT_LE(vertical_extent(*chest).first, vertical_extent(*bar).second + 1.0f) << "under the top bar";
        const auto [top, bottom] = vertical_extent(*explore);
        EXPECT_LE(top, static_cast<float>(h));
        EXPECT_GE(bottom, 0.0f);
        const auto* button_image = explore->gameObject().GetComponent<platform::engine::Image>();
        ASSERT_NE(button_image, nullptr);
        // Two opposite corners of the button are sampled, so a block lying over either end would
        // show.
        EXPECT_TRUE(near(pixel_at(shot, *explore, 0.1f, 0.1f), rgb(button_image->GetColor())));
        EXPECT_TRUE(near(pixel_at(shot, *explore, 0.9f, 0.9f), rgb(button_image->GetColor())));
    }
}

// A desktop of 1440 x 900: the window opens as large as fits it, at 9:16.
TEST(WindowSizeTest, TheWindowOpensAtTheLargestPortraitSizeTheDisplayHolds) {
    // This test needs neither the framework nor the game folder, so it opens a screen directly and
    // does not use the fixture.
    tarvane_test_support::TestScreen screen;
    std::string why;
    if (!screen.TryOpen(why, "1440x900x24")) GTEST_SKIP() << why;
    platform::sdl::SdlWindow& window = screen.Window();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window.Native(), &w, &h);
    // On this display the height is the limit: 900 * 9 / 16 gives a width of about 506, far below
    // 1440. The height may fall short by up to 10 pixels, which leaves room for rounding while
    // still catching a window that is clearly too small.
    EXPECT_LE(h, 900) << "the window is taller than the display";
    EXPECT_GE(h, 890) << "the window could be larger";
    EXPECT_NEAR(static_cast<float>(w) / static_cast<float>(h), 9.0f / 16.0f, 0.01f) << w << "x" << h;
    // Only x and y of this rectangle are filled in, so the bottom edge is worked out from the
    // height read above.
    SDL_Rect bounds{};
    SDL_GetWindowPosition(window.Native(), &bounds.x, &bounds.y);
    EXPECT_GE(bounds.y, 0);
    EXPECT_LE(bounds.y + h, 900);
}

// Every label of the main tabs is as wide as its text, measured with the window's font: a text
// wider than its box runs into its neighbours or under a mask's edge.
TEST_F(LobbyScreensWindowTest, EveryLabelOfTheMainTabsHoldsItsText) {
    for (const Tab tab : {Tab::Shop, Tab::Battle, Tab::Card, Tab::PveIdle}) {
        ASSERT_NO_FATAL_FAILURE(select(tab));
        const auto* entry = _main->FindTab(tab);
        ASSERT_TRUE(entry && entry->TabPanelUI);
        std::vector<platform::engine::Text*> labels;
        // A std::function is used because the walk calls itself by name, which a plain auto lambda
        // cannot do.
        std::function<void(platform::engine::Transform&)> collect = [&](platform::engine::Transform& node) {
            // Leaving at an inactive node skips everything beneath it as well, so hidden labels
            // are not measured.
            if (!node.gameObject().IsActiveInHierarchy()) return;
            if (auto* text = node.gameObject().GetComponent<platform::engine::Text>()) labels.push_back(text);
            for (platform::engine::Transform* child : node.Children())
                if (child != nullptr) collect(*child);
        };
        collect(entry->TabPanelUI->transform());
        // Guards against an empty pass: with no labels found, the loop below would check nothing
        // and still succeed.
        EXPECT_FALSE(labels.empty());
        for (platform::engine::Text* text : labels) {
            if (text->PlainText().empty()) continue;
            const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(&text->transform());
            ASSERT_NE(rect, nullptr);
            // Half a unit is allowed for rounding in the measured text. A label of 100.4 in a box
            // of 100 passes, one of 100.6 does not.
            EXPECT_LE(text->PreferredSize().x, rect->Size().x + 0.5f)
                << "\"" << text->PlainText() << "\" (" << text->gameObject().Name()
                << ") is wider than its box";
        }
    }
}

TEST_F(LobbyScreensWindowTest, TheCardTabFirstShowsTheHeroKindSelected) {
    ASSERT_NO_FATAL_FAILURE(select(Tab::Card));
    platform::engine::Transform* hero = panel_node(Tab::Card, "ProducerTab");
    platform::engine::Transform* tower = panel_node(Tab::Card, "TowerTab");
    ASSERT_TRUE(hero && tower);
    // The expected colour is read from the tab's own checkmark, so a change of palette does not
    // break the test.
    platform::engine::Transform* check = hero->Find("Checkmark");
    ASSERT_NE(check, nullptr);
    const auto* check_image = check->gameObject().GetComponent<platform::engine::Image>();
    ASSERT_NE(check_image, nullptr);
    const Pixels shot = capture("card_tab");
    // The Hero tab wears its selection colour on first display; the Tower tab does not.
    EXPECT_TRUE(near(pixel_at(shot, *hero, 0.06f, 0.5f), rgb(check_image->GetColor())))
        << "the Hero tab looks unselected";
    EXPECT_FALSE(near(pixel_at(shot, *tower, 0.06f, 0.5f), rgb(check_image->GetColor())));
}

TEST_F(LobbyScreensWindowTest, MedalRoadRewardsAreClaimedByTapsTheRoadScrollsAndTheRedDotClears) {
    // The medals must be in both records before the Battle tab is probed, since the red dot
    // depends on rewards waiting there. The count has to cover the four rewards claimed below.
    ASSERT_NO_FATAL_FAILURE(log_in_process(320));
    ASSERT_NO_FATAL_FAILURE(select(Tab::Battle));
    platform::engine::Transform* map = panel_node(Tab::Battle, "MapBox");
    ASSERT_NE(map, nullptr);
    platform::engine::Transform* dot = map->Find("Map/Reminder");
    ASSERT_NE(dot, nullptr);
    ASSERT_TRUE(dot->gameObject().IsActiveInHierarchy()) << "rewards wait: the map shows its red dot";
    tap(*map->Find("Map"));
    RizeMainMapMainUI* road = nullptr;
    // The assignment inside the condition keeps the window pointer for the rest of the test once
    // the wait succeeds.
    ASSERT_TRUE(steps_until([&] { return (road = opened<RizeMainMapMainUI>()) != nullptr; }));
    steps(30);
    capture("medal_road");
    // The list mixes entries of several types, so an id counts only together with the Reward type.
    // An unknown id gives null.
    const auto item = [&](std::int32_t id) -> RizeMainMapRewardItemUI* {
        for (const auto& entry : road->MedalList())
            if (entry.Type == RizeMainMapMainUI::MapItemType::Reward && entry.ID == id) return entry.Item;
        return nullptr;
    };
    // The player record is fetched on every call, because a claim may replace it and a kept
    // pointer would go on showing the old state. A missing entry counts as not claimed.
    const auto claimed = [&](std::int32_t id) {
        const auto player = _framework->ShareDataManager()->Data<CommonShareData>()->PlayerData();
        std::shared_ptr<Common::BattleMapRewardData> status;
        return player->BattleData->MapRewardDict.TryGetValue(id, status) && status &&
               status->Status == Common::RewardStatus_Claim;
    };
    // The road scrolls under a drag; the first claim brings the next reward back to the middle.
    auto* content = dynamic_cast<platform::engine::RectTransform*>(
        road->transform().Find("Content/ScrollView/Viewport/Content"));
    ASSERT_NE(content, nullptr);
    platform::engine::Transform* viewport = road->transform().Find("Content/ScrollView/Viewport");
    const float before = content->AnchoredPosition().y;
    // (The road opens at its lowest rewards: a finger moving down brings the higher ones in.)
    drag(screen_of(*viewport, 0.5f, 0.7f), screen_of(*viewport, 0.5f, 0.3f));
    steps(30);
    // The distance is compared without its sign, so the check does not depend on which way the
    // content's y runs. Fifty units are well beyond a small settling movement.
    EXPECT_GT(std::abs(content->AnchoredPosition().y - before), 50.0f) << "a drag does not scroll the road";
    // Rewards 1 to 3 are claimed by a tap each; reward 4 offers a choice.
    for (std::int32_t id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        RizeMainMapRewardItemUI* reward = item(id);
        ASSERT_NE(reward, nullptr);
        // The rewards are taken in order, so each round waits until its own reward has become the
        // next one to claim.
        ASSERT_TRUE(steps_until([&] { return reward->IsNextClaim(); }));
        // The tap point is worked out once from where the button stands, so a tap during the
        // scroll would miss it. Forty frames are two thirds of a second.
        steps(40);  // the road's move to it
        tap(reward->Button()->transform());
        if (id == 4) {
            RizeMianMapChooseRewardUI* chooser = nullptr;
            ASSERT_TRUE(steps_until([&] {
                return (chooser = opened<RizeMianMapChooseRewardUI>()) != nullptr;
            })) << "the reward with choices opens no chooser";
            steps(30);
            capture("medal_road_chooser");
            ASSERT_EQ(chooser->Items().size(), 2u);
            // The second choice is tapped, so the test does not rest on whatever the first entry
            // may stand for by default.
            tap(chooser->Items()[1]->transform());
        }
        RizeMainCommonRewardUI* got = nullptr;
        ASSERT_TRUE(steps_until([&] { return (got = opened<RizeMainCommonRewardUI>()) != nullptr; }))
            << "a tap on the reward claims nothing";
        steps(30);
        if (id == 1) capture("medal_road_reward");
        // Checked while the reward window is still open, so the claim is seen to come from the tap
        // on the reward and not from closing this window.
        EXPECT_TRUE(claimed(id));
        tap(*got->transform().Find("MaskButton"));
        // The window has to be gone before the next round, or opened would find this one again and
        // take it for the next reward's.
        ASSERT_TRUE(steps_until([&] { return opened<RizeMainCommonRewardUI>() == nullptr; }));
    }
    steps(40);
    capture("medal_road_claimed");
    EXPECT_TRUE(item(4)->Checked()->gameObject().IsActiveInHierarchy());
    tap(*road->transform().Find("Content/CloseBox/Button"));
    // The road window has to close before the map beneath is judged, and road must not be used
    // after this point.
    ASSERT_TRUE(steps_until([&] { return opened<RizeMainMapMainUI>() == nullptr; }));
    steps(10);
    // This is the same node that was active at the start, so the check shows the dot going out
    // after the claims and not a dot that never lit.
    EXPECT_FALSE(dot->gameObject().IsActiveInHierarchy()) << "nothing is left to claim: the red dot goes";
}

}  // namespace
}  // namespace DIDadezazev
