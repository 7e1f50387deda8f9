// A new player's first name, as the tutorial asks for it: once the lobby's first tour (the first
// chest, the card tab) is over, the nickname window opens without its close button; the name typed
// and confirmed with the pointer reaches the lobby server and the window closes. The question is
// asked once.
#include <gtest/gtest.h>

#include "battle/core/BattleExtensionCard.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "lobby/cards/RizeMainChangeNameUI.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "platform/engine/input/EventSystem.h"
#include "tests/support/player/PlayerGame.h"
#include "tests/support/tutorial/TutorialPlayer.h"

namespace DIDadezazev {
namespace {

constexpr std::int32_t kCardTabGuide = 3;
constexpr std::int32_t kNicknameGuide = 4;

class NicknameGuideTest : public tarvane_test_support::PlayerGame {
public:
    GuideManager* Guides() const { return framework().SubsystemContainer()->Subsystem<GuideManager>(); }
    std::int32_t CurrentGuide() const {
        const GuideManager::Guide* guide = Guides() ? Guides()->CurrentGuide() : nullptr;
        return guide ? guide->GuideID : 0;
    }
    RizeMainChangeNameUI* NameWindow() const {
        return Opened<RizeMainChangeNameUI>(RizeMainChangeNameUI::WindowPath);
    }
    // The new player's road from the login window: the entry battle played as its guide leads, its
    // result windows tapped away, then the lobby's guides followed; a chest window a guide leaves
    // open is tapped through. Stops when `done` holds.
    ::testing::AssertionResult PlayUntil(tarvane_test_support::TutorialPlayer& tutorial,
                                         const std::function<bool()>& done) {
        for (int i = 0; i < 60 * 60 * 10; ++i) {
            if (done()) return ::testing::AssertionSuccess();
            if (!tutorial.Follow()) {
                if (i % 4 == 0) BuyACard();
                if (i % 20 == 0) tap_windows_away();
            }
            Frame();
        }
        std::string open;
        for (const auto& [path, window] : UI().Windows())
            open += path + " ";
        return ::testing::AssertionFailure() << "never reached; open: " << open;
    }

private:
    void tap_windows_away() {
        if (WindowUI* pass = Opened<WindowUI>("BattleMain/BattleMain_LevelPass"))
            (void)TapIn(pass, "MaskButton");
        if (WindowUI* settle = Opened<WindowUI>("BattleMain/BattleMain_SettlePVE"))
            (void)TapIn(settle, "Content/ExitButton");
        if (WindowUI* chest = Opened<WindowUI>(RizeMainOpenChestUI::WindowPath))
            (void)TapIn(chest, "MaskButton");
    }
};

TEST_F(NicknameGuideTest, AfterTheFirstTourTheNewPlayerIsAskedOnceForANameAndTheConfirmedNameIsKept) {
    ASSERT_NO_FATAL_FAILURE(StartGame(false));
    ASSERT_NO_FATAL_FAILURE(TapSingleMode());
    // The player follows every step but the naming, which this test does itself.
    tarvane_test_support::TutorialPlayer tutorial(framework());
    ASSERT_TRUE(PlayUntil(tutorial, [&] { return NameWindow() != nullptr; }));
    EXPECT_EQ(CurrentGuide(), kNicknameGuide);
    EXPECT_TRUE(tutorial.CompletedGuides().contains(kCardTabGuide)) << "the card tab's tour was cut short";
    // The lobby's guides before it were played through, none of them stuck.
    for (const std::int32_t guide : {2, kCardTabGuide})
        EXPECT_FALSE(tutorial.ForcedGuides().contains(guide)) << "guide " << guide << " was stuck";
    ASSERT_TRUE(Settle());
    RizeMainChangeNameUI* window = NameWindow();
    ASSERT_NE(window, nullptr);
    // No way out but a name: the close button is hidden, and a tap beside the window leaves it up.
    platform::engine::Transform* close =
        window->transform().Find("Content/CommonPopUpsTitleGroup/CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->gameObject().IsActiveInHierarchy());
    Pointer().TapAt({20.0f, 20.0f});
    Frames(30);
    ASSERT_EQ(NameWindow(), window);

    // A name too short is refused on the device; the window stays.
    ASSERT_TRUE(Tap(*window->transform().Find("Content/InputField")));
    auto& keys = platform::engine::EventSystem::Of(world);
    for (std::size_t i = 0, n = window->NameInput()->GetText().size(); i < n; ++i)
        keys.KeyDown(platform::engine::Key::Backspace);
    keys.TextInput("Ro");
    ASSERT_TRUE(TapIn(window, "Content/ConfirmButton"));
    Frames(30);
    ASSERT_EQ(NameWindow(), window) << "a two-letter name closed the window";
    EXPECT_EQ(CurrentGuide(), kNicknameGuide);

    // The full name, confirmed with the pointer: kept by the lobby, the window closes, the guide
    // is passed.
    ASSERT_TRUE(Tap(*window->transform().Find("Content/InputField")));
    keys.TextInput("wan");
    ASSERT_TRUE(TapIn(window, "Content/ConfirmButton"));
    ASSERT_TRUE(FramesUntil(
        [&] { return UI().FindWindow<WindowUI>(RizeMainChangeNameUI::WindowPath) == nullptr; }, 300))
        << "the nickname window did not close after a good name";
    ASSERT_TRUE(FramesUntil([&] { return CurrentGuide() == 0; }, 120));
    EXPECT_EQ(Common()->PlayerData()->InfoData->Nickname, "Rowan");
    ASSERT_NE(server_player(), nullptr);
    EXPECT_EQ(server_player()->InfoData->Nickname, "Rowan");
    ASSERT_TRUE(FramesUntil(
        [&] {
            const auto* passed = server_player()->GuideData
                                     ? server_player()->GuideData->GuideDict.Find(kNicknameGuide)
                                     : nullptr;
            return passed != nullptr && *passed == Common::GuideStatus_Pass;
        },
        120))
        << "the lobby did not record the naming as passed";
    EXPECT_TRUE(InLobby());

    // Asked once: the event that began the question begins nothing now.
    Guides()->AddTriggerEvent(GuideEvent(GuideTriggerType::GuideStepEnd, "303"));
    Frames(30);
    EXPECT_EQ(CurrentGuide(), 0);
    EXPECT_EQ(UI().FindWindow<WindowUI>(RizeMainChangeNameUI::WindowPath), nullptr);
}

}  // namespace
}  // namespace DIDadezazev
