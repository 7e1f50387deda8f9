/*
 * Opens the matching window and the two play-times popups in a real SDL window and checks them
 * through their widgets as well as through the colours in captured frames. Each test stores a
 * player record first, gets its window opened, runs frames of which the last is captured, and then
 * saves or samples the picture. A scripted server answers match operations with a default reply,
 * while the match confirmation is put straight into the dispatcher. All tests are skipped when no
 * screen can be opened.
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
#include "tests/support/TestScreen.h"

namespace lobby_services_test {
namespace {

using platform::engine::Vector2;
using tarvane_test_support::Rgb;
using namespace DIDadezazev::Protocol;

class LobbyServicesScreenTest : public LobbyServicesFixture {
protected:
    // The scripted server is started after the screen check, so a skipped test never starts one.
    // The handler reads the server member when a message arrives, by which time it has been set.
    void SetUp() override {
        LobbyServicesFixture::SetUp();
        std::string why;
        if (!screen.TryOpen(why)) GTEST_SKIP() << why;
        window = &screen.Window();
        server = &StartScripted();
        server->On<C2S_MatchOperation>([this](const C2S_MatchOperation&) {
            S2C_MatchOperation reply;
            server->Send(reply);
        });
    }
    // Frames of 50 ms with no real pause between them, so 20 frames are one second of game time. A
    // test that samples pixels must ask for a capture first.
    void Run(int frames, bool capture = false) {
        for (int i = 0; i < frames; ++i)
            window->Frame(world, 0.05f, capture && i == frames - 1);
    }
    // A point inside a button, off its caption.
    Rgb ButtonPixel(const platform::engine::Component& ui) const {
        const Vector2 centre = screen.WindowPoint(ui);
        const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(&ui.transform());
        platform::engine::Canvas* canvas = platform::engine::Canvas::Of(ui.gameObject());
        const auto corners = rect->GetWorldCorners();
        // The width is measured between the lower left and upper right corners after both are
        // turned into screen points, so it follows the scale of the canvas.
        const float width = canvas->WorldToScreen(corners[2]).x - canvas->WorldToScreen(corners[0]).x;
        // The point lies 45% of the width left of the centre. On a button 200 pixels wide that is
        // 90 pixels out, 10 inside the left edge.
        return screen.Pixel({centre.x - width * 0.45f, centre.y});
    }

    tarvane_test_support::TestScreen screen;
    platform::sdl::SdlWindow* window = nullptr;
    ScriptedLobbyServer* server = nullptr;
};

TEST_F(LobbyServicesScreenTest, TheMatchingWindowShowsItsTipAndARedCancelThatGreysAfterTheMatch) {
    common_data()->SetPlayerData(MakePlayer());
    lobby().RequireEnterPvp();
    Run(20, true);
    auto* matching = UI().FindWindow<RizeMainMatchingUI>(RizeMainMatchingUI::WindowPath);
    ASSERT_NE(matching, nullptr);
    EXPECT_FALSE(matching->TipText()->GetText().empty());
    screen.Save("matching");
    EXPECT_TRUE(
        tarvane_test_support::TestScreen::Near(ButtonPixel(*matching->CancelButton()), {0xc0, 0x40, 0x40}))
        << "the red cancel button";

    // A long tip is broken into lines that fit the tip box.
    auto* tip_box =
        matching->transform().Find("TipBox")->gameObject().GetComponent<platform::engine::Button>();
    // Taps go on until the tip on show contains a line break, 50 at most. The assertion after the
    // loop tells a long tip found from a search given up.
    for (int i = 0; i < 50 && matching->TipText()->GetText().find('\n') == std::string::npos; ++i)
        ASSERT_TRUE(Tap(tip_box));
    ASSERT_NE(matching->TipText()->GetText().find('\n'), std::string::npos);
    Run(10, true);
    screen.Save("matching_long_tip");
    const auto* tip_rect =
        dynamic_cast<const platform::engine::RectTransform*>(&matching->TipText()->transform());
    // The preferred width is that of the widest line, so the breaks must have been put where the
    // box needs them.
    EXPECT_LE(matching->TipText()->PreferredSize().x, tip_rect->Size().x);

    // Handed over as if it had just been received, so the test chooses the moment and needs no
    // server message. The frames after it let the button change before its pixel is taken.
    dispatcher().OnReceivedProtocol(std::make_shared<S2C_MatchConfirm>());
    Run(10, true);
    screen.Save("matching_confirmed");
    EXPECT_FALSE(tarvane_test_support::TestScreen::Near(ButtonPixel(*matching->CancelButton()),
                                                        {0xc0, 0x40, 0x40}, 10))
        << "a cancel that can no longer be used does not look the same";
}

TEST_F(LobbyServicesScreenTest, ThePlayTimesPopupsShowTheirButtonsAndCountdown) {
    auto player = MakePlayer();
    player->BattleData->CurrentMapId = 1;
    player->BattleData->PveData->PveRewardAdTimes = 2;
    // The same instant as the server time below, here in seconds and there in milliseconds. No
    // time has passed since the last reset, so the counts set above stay as they are.
    player->BattleData->PvpDailyLastResetTimestamp = 1'800'000'000;
    player->BattleData->PveData->LastResetTimestamp = 1'800'000'000;
    common_data()->OnReceivedServerTimestamp(1'800'000'000'000);
    common_data()->SetPlayerData(player);
    // The video is ready before either popup opens, so the hidden video button in the PvP popup
    // cannot be put down to a missing video.
    Register<tarvane_test_support::FakeRewardedVideo>()->Loaded = true;

    auto* pvp = UI().OpenWindow<BattleMainInsufficientUI>(BattleMainInsufficientUI::PvpWindowPath);
    ASSERT_NE(pvp, nullptr);
    pvp->Init(true);
    Run(20, true);
    screen.Save("playtimes_pvp");
    EXPECT_FALSE(pvp->VideoButton()->gameObject().IsActiveSelf());
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(ButtonPixel(*pvp->PayButton()), {0x7a, 0x4a, 0xd0}))
        << "the purple pay button";
    // Both popups are of one class and differ by path and Init argument. The first is closed and
    // given a second to go, so that it does not cover the pixels sampled from the next.
    pvp->Close();
    Run(20);

    auto* pve = UI().OpenWindow<BattleMainInsufficientUI>(BattleMainInsufficientUI::PveWindowPath);
    ASSERT_NE(pve, nullptr);
    pve->Init(false);
    Run(20, true);
    screen.Save("playtimes_pve");
    // The 2 is the PveRewardAdTimes put into the record above.
    EXPECT_EQ(pve->VideoText()->GetText(), "2/3");
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(ButtonPixel(*pve->VideoButton()), {0x3c, 0x9a, 0x4a}))
        << "the green video button";
    EXPECT_TRUE(tarvane_test_support::TestScreen::Near(ButtonPixel(*pve->PayButton()), {0x7a, 0x4a, 0xd0}));
}

}  // namespace
}  // namespace lobby_services_test
