// The first chest's guide, as a new player meets it: it waits for the tap on the chest in the
// chest window. The window's Continue must not close the window under the waiting step, which
// would leave the guide running with its pointer over every screen that follows.
#include <gtest/gtest.h>

#include "battle/core/BattleExtensionCard.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/pass/RizeMainBattlePassMain.h"
#include "tests/support/player/PlayerGame.h"
#include "tests/support/tutorial/TutorialPlayer.h"

namespace DIDadezazev {
namespace {

constexpr std::int32_t kChestGuide = 2;
constexpr std::int32_t kTapTheChestStep = 203;
constexpr const char* kChestWindow = "Common/Common_RewardBox";

class ChestGuideTest : public tarvane_test_support::PlayerGame {
public:
    GuideManager* Guides() const { return framework().SubsystemContainer()->Subsystem<GuideManager>(); }
    bool StepRunning(std::int32_t id) const {
        const GuideManager::Guide* guide = Guides() ? Guides()->CurrentGuide() : nullptr;
        if (guide == nullptr) return false;
        for (const auto* step : guide->RunningStepList())
            if (step != nullptr && step->IsRunning() && step->Config->ID == id) return true;
        return false;
    }
    // A tap where the chest is drawn (whatever takes it there) ends the chest guide.
    void TapTheChestAndSeeTheGuideEnd(WindowUI& chest) {
        platform::engine::Transform* picture = chest.transform().Find("RewardBoxGroup/RewardBox");
        ASSERT_NE(picture, nullptr);
        const auto at = Pointer().ScreenOf(*picture);
        ASSERT_TRUE(at.has_value());
        Pointer().TapAt(*at);
        EXPECT_TRUE(FramesUntil(
            [&] {
                const GuideManager::Guide* guide = Guides()->CurrentGuide();
                return guide == nullptr || guide->GuideID != kChestGuide;
            },
            120));
    }
    // From the login window through the entry battle (its guide followed) to the lobby, until the
    // chest guide waits for the tap on the chest.
    ::testing::AssertionResult PlayUntilTheChestStep() {
        tarvane_test_support::TutorialPlayer tutorial(framework());
        for (int i = 0; i < 60 * 60 * 10; ++i) {
            if (StepRunning(kTapTheChestStep)) return ::testing::AssertionSuccess();
            if (!tutorial.Follow()) {
                if (i % 4 == 0) BuyACard();
                if (WindowUI* pass = Opened<WindowUI>("BattleMain/BattleMain_LevelPass"))
                    (void)TapIn(pass, "MaskButton");  // its rewards one by one, then it closes
                if (WindowUI* settle = Opened<WindowUI>("BattleMain/BattleMain_SettlePVE"))
                    (void)TapIn(settle, "Content/ExitButton");
            }
            Frame();
        }
        std::string open;
        for (const auto& [path, window] : UI().Windows())
            open += path + " ";
        return ::testing::AssertionFailure() << "the chest guide's tap step never ran; open: " << open;
    }
};

TEST_F(ChestGuideTest, ContinueDoesNotCloseTheFirstChestUnderItsGuideAndTheChestTapEndsTheGuide) {
    ASSERT_NO_FATAL_FAILURE(StartGame(false));
    ASSERT_NO_FATAL_FAILURE(TapSingleMode());
    ASSERT_TRUE(PlayUntilTheChestStep());
    ASSERT_TRUE(Settle());
    WindowUI* chest = Opened<WindowUI>(kChestWindow);
    ASSERT_NE(chest, nullptr);

    // The player goes for Continue first.
    platform::engine::Transform* next = chest->transform().Find("CountinueButton");
    ASSERT_NE(next, nullptr);
    (void)Pointer().Tap(*next);  // the guide's mask may take it
    Frames(30);
    ASSERT_NE(Opened<WindowUI>(kChestWindow), nullptr) << "Continue closed the chest under its guide step";
    EXPECT_TRUE(StepRunning(kTapTheChestStep));

    // The tap on the chest ends the guide, and nothing of it stays on screen.
    ASSERT_NO_FATAL_FAILURE(TapTheChestAndSeeTheGuideEnd(*chest));
    EXPECT_EQ(UI().FindWindow<WindowUI>("Guide/Guide_MaskFinger"), nullptr);
    // Only the chest window took the tap: the lobby's Explore under it starts no battle.
    Frames(60);
    EXPECT_TRUE(InLobby()) << "the tap on the chest reached the lobby under its window";
    EXPECT_NE(Opened<WindowUI>(kChestWindow), nullptr);
}

// A window that opens over the chest while its step waits (the pass, reached in the moment before
// the mask came up) hides the hole: the player can still close it, and then tap the chest.
TEST_F(ChestGuideTest, AWindowOverTheChestUnderItsGuideCanBeClosedAndTheChestTappedAfterwards) {
    ASSERT_NO_FATAL_FAILURE(StartGame(false));
    ASSERT_NO_FATAL_FAILURE(TapSingleMode());
    ASSERT_TRUE(PlayUntilTheChestStep());
    ASSERT_TRUE(Settle());
    WindowUI* pass = RizeMainBattlePassMain::Open(&UI());
    ASSERT_NE(pass, nullptr);
    ASSERT_TRUE(Settle());

    ASSERT_TRUE(TapIn(pass, "Content/BottomBox/Close"))
        << "the guide's mask swallows the pass window's close";
    EXPECT_TRUE(
        FramesUntil([&] { return Opened<WindowUI>(RizeMainBattlePassMain::WindowPath) == nullptr; }, 120));
    EXPECT_TRUE(StepRunning(kTapTheChestStep));

    WindowUI* chest = Opened<WindowUI>(kChestWindow);
    ASSERT_NE(chest, nullptr);
    ASSERT_NO_FATAL_FAILURE(TapTheChestAndSeeTheGuideEnd(*chest));
}

}  // namespace
}  // namespace DIDadezazev
