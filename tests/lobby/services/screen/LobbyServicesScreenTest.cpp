/*
 * Draws lobby windows into a real SDL window on a virtual X server and checks widget state
 * together with the colours of captured pixels. The fixture brings up the X server, then the
 * window, then a scripted lobby server that answers match requests. A test opens a lobby window
 * and runs frames with capture on; the pixel and screenshot helpers read that last capture, so
 * they come after such a run. Where no X server or SDL window can be had, the tests skip.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "lobby/matching/RizeMainMatchingUI.h"
#include "lobby/playtimes/BattleMainInsufficientUI.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "platform/sdl/SdlWindow.h"
#include "schemas/Match.msg.h"
#include "tests/lobby/services/LobbyServicesFixture.h"
#include "tests/support/XServer.h"

namespace lobby_services_test {
namespace {

using platform::engine::Vector2;
using namespace DIDadezazev::Protocol;

struct Rgb {
    int r, g, b;
};

class LobbyServicesScreenTest : public LobbyServicesFixture {
protected:
    void SetUp() override {
        LobbyServicesFixture::SetUp();
        std::string error;
        if (!xvfb.TryStart(error)) GTEST_SKIP() << error << "; the window test needs an X server";
        ::setenv("DISPLAY", xvfb.Display().c_str(), 1);
        // SDL reads DISPLAY when it connects to the X server, so the variable has to be set before
        // the window is opened.
        window = std::make_unique<platform::sdl::SdlWindow>();
        if (!window->TryOpen("Tarvane lobby services test", error)) {
            window.reset();
            GTEST_SKIP() << "no SDL window under Xvfb: " << error;
        }
        server = &StartScripted();
        // The reply is sent with its default field values. The handler reads the server member
        // when a request arrives, so the member is assigned first.
        server->On<C2S_MatchOperation>([this](const C2S_MatchOperation&) {
            S2C_MatchOperation reply;
            server->Send(reply);
        });
    }
    void TearDown() override {
        // The window goes while the X server it is connected to still runs. GoogleTest calls
        // TearDown after a skip in SetUp too, so the window may already be null here.
        window.reset();
        xvfb.Stop();
        LobbyServicesFixture::TearDown();
    }
    // With a step of 0.05 s, 20 frames stand for one second of scene time. Only the last frame is
    // captured, so the picture shows the state after the whole run.
    void Run(int frames, bool capture = false) {
        for (int i = 0; i < frames; ++i)
            window->Frame(world, 0.05f, capture && i == frames - 1);
    }
    // Gives the centre of a widget in capture pixels: the mean of its four projected corners, with
    // y flipped because screen y grows upwards and capture rows grow downwards. In a capture 960
    // high, a screen y of 200 becomes row 760. The height comes from the last capture, so one must
    // have been taken.
    Vector2 WindowPoint(const platform::engine::Component& ui) const {
        const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(&ui.transform());
        EXPECT_NE(rect, nullptr);
        platform::engine::Canvas* canvas = platform::engine::Canvas::Of(ui.gameObject());
        EXPECT_NE(canvas, nullptr);
        // EXPECT does not leave the method, and ASSERT cannot be used in one that returns a value,
        // so this return keeps the null pointers from being used.
        if (rect == nullptr || canvas == nullptr) return {0.0f, 0.0f};
        Vector2 sum{0.0f, 0.0f};
        for (const auto& corner : rect->GetWorldCorners()) {
            const Vector2 p = canvas->WorldToScreen(corner);
            sum = {sum.x + p.x / 4.0f, sum.y + p.y / 4.0f};
        }
        return {sum.x, static_cast<float>(window->LastCapture().Height) - sum.y};
    }
    Rgb Pixel(Vector2 at) const {
        const auto& capture = window->LastCapture();
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        if (!(x >= 0 && y >= 0 && x < capture.Width && y < capture.Height)) {
            ADD_FAILURE() << "outside the capture: " << x << "," << y;
            return {-1, -1, -1};
        }
        // Rows are stored one after another from the top. A value of 0xFFC04040 unpacks to red
        // 192, green 64 and blue 64; the alpha byte is dropped.
        const std::uint32_t argb = capture.Pixels[static_cast<std::size_t>(y * capture.Width + x)];
        return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                static_cast<int>(argb & 0xFF)};
    }
    // The tolerance holds per channel: against a red of 192, values from 152 to 232 pass by
    // default, and one channel outside its range is enough to fail.
    static bool Near(Rgb a, Rgb b, int tolerance = 40) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // A point inside a button, off its caption.
    Rgb ButtonPixel(const platform::engine::Component& ui) const {
        const Vector2 centre = WindowPoint(ui);
        const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(&ui.transform());
        platform::engine::Canvas* canvas = platform::engine::Canvas::Of(ui.gameObject());
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their difference in x is the full width on
        // screen.
        const float width = canvas->WorldToScreen(corners[2]).x - canvas->WorldToScreen(corners[0]).x;
        // Going 45 % of the width left of the centre lands 5 % inside the left edge: on a button
        // 200 wide, 90 left of the centre and 10 from the edge.
        return Pixel({centre.x - width * 0.45f, centre.y});
    }
    void Save(const std::string& name) const {
        const char* folder = std::getenv("TARVANE_WINDOW_SHOTS");
        if (folder == nullptr || *folder == '\0') return;
        const auto& capture = window->LastCapture();
        // The surface borrows the capture's pixels instead of copying them, so freeing it leaves
        // the capture intact. The cast is needed because SDL takes a non-const pointer; saving
        // only reads. The pitch is in bytes, four per pixel.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(capture.Pixels.data()), capture.Width, capture.Height, 32,
            capture.Width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr) return;
        SDL_SaveBMP(surface, (std::string(folder) + "/" + name + ".bmp").c_str());
        SDL_FreeSurface(surface);
    }

    tarvane_test_support::XServer xvfb;
    std::unique_ptr<platform::sdl::SdlWindow> window;
    ScriptedLobbyServer* server = nullptr;
};

TEST_F(LobbyServicesScreenTest, TheMatchingWindowShowsItsTipAndARedCancelThatGreysAfterTheMatch) {
    common_data()->SetPlayerData(MakePlayer());
    lobby().RequireEnterPvp();
    Run(20, true);
    auto* matching = UI().FindWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath);
    ASSERT_NE(matching, nullptr);
    EXPECT_FALSE(matching->TipText()->GetText().empty());
    Save("matching");
    EXPECT_TRUE(Near(ButtonPixel(*matching->CancelButton()), {0xc0, 0x40, 0x40})) << "the red cancel button";

    // A long tip is broken into lines that fit the tip box.
    auto* tip_box =
        matching->transform().Find("TipBox")->gameObject().GetComponent<platform::engine::Button>();
    // Taps on the tip box until a tip with a line break shows. The limit of fifty keeps the loop
    // finite, and the assertion after it fails if no such tip came up.
    for (int i = 0; i < 50 && matching->TipText()->GetText().find('\n') == std::string::npos; ++i)
        ASSERT_TRUE(Tap(tip_box));
    ASSERT_NE(matching->TipText()->GetText().find('\n'), std::string::npos);
    Run(10, true);
    Save("matching_long_tip");
    const auto* tip_rect =
        dynamic_cast<const platform::engine::RectTransform*>(&matching->TipText()->transform());
    EXPECT_LE(matching->TipText()->PreferredSize().x, tip_rect->Size().x);

    dispatcher().OnReceivedProtocol(std::make_shared<S2C_MatchConfirm>());
    Run(10, true);
    Save("matching_confirmed");
    // The tolerance is 10 here instead of 40, so that a muted red counts as changed: a red channel
    // of 170 is within 40 of 192 but not within 10.
    EXPECT_FALSE(Near(ButtonPixel(*matching->CancelButton()), {0xc0, 0x40, 0x40}, 10))
        << "a cancel that can no longer be used does not look the same";
}

TEST_F(LobbyServicesScreenTest, ThePlayTimesPopupsShowTheirButtonsAndCountdown) {
    auto player = MakePlayer();
    player->BattleData->CurrentMapId = 1;
    player->BattleData->PveData->PveRewardAdTimes = 2;
    player->BattleData->PvpDailyLastResetTimestamp = 1'800'000'000;
    player->BattleData->PveData->LastResetTimestamp = 1'800'000'000;
    // The server clock takes milliseconds while the reset stamps above are in seconds; both name
    // the same moment. It lies 8 hours into a UTC day, so 16 hours remain until the next day
    // starts.
    common_data()->OnReceivedServerTimestamp(1'800'000'000'000);
    common_data()->SetPlayerData(player);
    Register<tarvane_test_support::FakeRewardedVideo>()->Loaded = true;

    auto* pvp = UI().OpenWindow<BattleMainInsufficientUI>(BattleMainInsufficientUI::PvpWindowPath);
    ASSERT_NE(pvp, nullptr);
    pvp->Init(true);
    Run(20, true);
    Save("playtimes_pvp");
    // The PVP popup hides its video button although a loaded video is registered.
    EXPECT_FALSE(pvp->VideoButton()->gameObject().IsActiveSelf());
    EXPECT_TRUE(Near(ButtonPixel(*pvp->PayButton()), {0x7a, 0x4a, 0xd0})) << "the purple pay button";
    pvp->Close();
    Run(20);

    auto* pve = UI().OpenWindow<BattleMainInsufficientUI>(BattleMainInsufficientUI::PveWindowPath);
    ASSERT_NE(pve, nullptr);
    pve->Init(false);
    Run(20, true);
    Save("playtimes_pve");
    // The first number is the PveRewardAdTimes of 2 set on the player above.
    EXPECT_EQ(pve->VideoText()->GetText(), "2/3");
    EXPECT_TRUE(Near(ButtonPixel(*pve->VideoButton()), {0x3c, 0x9a, 0x4a})) << "the green video button";
    EXPECT_TRUE(Near(ButtonPixel(*pve->PayButton()), {0x7a, 0x4a, 0xd0}));
}

}  // namespace
}  // namespace lobby_services_test
