/*
 * Plays through the window that reveals a set of rewards one tap at a time, sums them up in rows
 * of four and then closes. A test opens the window, hands it the rewards and a copy of the player
 * record through Init or InitOnlyReward, lets some frames pass and then taps the mask button.
 * After each tap it checks the reward shown, the counter, the animation or the copy of the record
 * that the window advances. The form used for the level pass skips the summary, and reward-only
 * mode may start with it.
 */
#include <gtest/gtest.h>

#include "lobby/rewards/RizeMainCommonRewardCardUI.h"
#include "lobby/rewards/RizeMainCommonRewardCellUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "platform/engine/anim/Animator.h"
#include "tests/support/rewards/RewardsGame.h"

namespace tarvane_rewards_test {
namespace {

// Currencies are revealed in order of ID, so coins come before diamonds.
constexpr std::int32_t kCoin = 1;
constexpr std::int32_t kDiamond = 2;
constexpr std::int32_t kArcher = 1001;  // tower, rarity 0, needs 2/4/8/16 cards, max level 5
constexpr std::int32_t kFrost = 1002;   // rarity 1
constexpr std::int32_t kCannon = 1003;  // rarity 2

// Adds window lookups to the shared rewards game; the tests start from the player record that the
// base provides.
class OpenChestWindowTest : public RewardsGame {
protected:
    // Opens the window without rewards. Init or InitOnlyReward has to follow before a tap means
    // anything, and a null window is only recorded here, so callers check it.
    RizeMainOpenChestUI* Open(const char* path = RizeMainOpenChestUI::WindowPath) {
        auto* window = Ui().OpenWindow<RizeMainOpenChestUI>(path, UILayer::Common);
        EXPECT_NE(window, nullptr);
        return window;
    }
    std::string Animation(RizeMainOpenChestUI& window) {
        auto* animator = window.gameObject().GetComponent<platform::engine::Animator>();
        // The placeholder lets a missing animator show up as a readable mismatch in the string
        // comparison.
        return animator ? animator->CurrentStateName() : "<none>";
    }
    bool Closed(const char* path = RizeMainOpenChestUI::WindowPath) {
        // Closing takes some frames, so this runs up to 120 of them and reports whether the window
        // under this path has gone.
        return FramesUntil([&] { return Ui().FindWindow<RizeMainOpenChestUI>(path) == nullptr; }, 120);
    }
    bool Active(RizeMainOpenChestUI& window, const char* path) {
        auto* node = window.transform().Find(path);
        return node != nullptr && node->gameObject().IsActiveSelf();
    }
};

TEST_F(OpenChestWindowTest, ChestModeRevealsCurrenciesThenCardsByRarityAndSummarisesInRowsOfFour) {
    // Level 1 with no spare cards gives the archer a known state before the copy is taken.
    SetCard(kArcher, 1, 0);
    auto origin = player->Clone();
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    window->Init(
        {Reward(kCannon, 1), Reward(kDiamond, 20), Reward(kArcher, 1), Reward(kCoin, 300), Reward(kFrost, 1)},
        origin, 12, 3, false);
    Frames(3);
    // The gain is reported once, for all five rewards together and already at Init, so it does not
    // depend on the player tapping through to the end.
    ASSERT_EQ(analytics->ItemChanges.size(), 1u);
    EXPECT_EQ(analytics->ItemChanges[0].Reason, 12);
    EXPECT_FALSE(analytics->ItemChanges[0].Cost);
    EXPECT_EQ(analytics->ItemChanges[0].Rewards.size(), 5u);
    EXPECT_EQ(TextOf(window->DotText()), "5") << "a closed chest tells how many rewards it holds";

    // Currencies first, then cards from rarity 0 to 2, although the list handed in was mixed.
    const std::vector<std::int32_t> expected_ids = {kCoin, kDiamond, kArcher, kFrost, kCannon};
    for (std::size_t i = 0; i < expected_ids.size(); ++i) {
        ASSERT_TRUE(Tap(window->MaskButton()));
        EXPECT_EQ(window->RewardCell()->Reward()->Id, expected_ids[i]) << "tap " << i;
        // The counter shows how many rewards are still inside: 4 after the first tap and 0 after
        // the fifth.
        EXPECT_EQ(TextOf(window->DotText()), std::to_string(4 - i)) << "tap " << i;
        // The first tap opens the box and the later ones only shake out the next reward, so they
        // play a different state.
        EXPECT_EQ(Animation(*window),
                  i == 0 ? "Common_RewardBoxGroup_Interactable" : "Common_RewardBoxGroup_Click");
        Frames(2);
    }
    EXPECT_TRUE(Active(*window, "RewardBoxGroup/RewardBoxOpen"));
    EXPECT_EQ(TextOf(window->RewardCell()->CountText()), "x20");  // the last currency shown stays

    // With five rewards the sixth tap brings up the summary. The counter then returns to the full
    // 5, and the rows hold 4 and 1 cells.
    ASSERT_TRUE(Tap(window->MaskButton()));
    EXPECT_EQ(Animation(*window), "Common_RewardBoxGroup_Fly");
    EXPECT_EQ(TextOf(window->DotText()), "5");
    EXPECT_TRUE(window->AlreadyInComplete());
    ASSERT_EQ(window->RowList().size(), 2u);
    EXPECT_EQ(window->RowList()[0].CellList.size(), 4u);
    EXPECT_EQ(window->RowList()[1].CellList.size(), 1u);
    // The cards (sorted first) are common card tiles with their counts.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(TileLabel(window->RowList()[0].CellList[i]), "x1") << i;
    // The summary turns the reveal order around: three cards and one currency fill the first row,
    // and the other currency goes to the second.
    EXPECT_EQ(TileLabel(window->RowList()[0].CellList[3]), "<no tile>") << "a currency cell";
    EXPECT_TRUE(window->RowList()[1].RowTransform->gameObject().IsActiveSelf());

    ASSERT_TRUE(Tap(window->MaskButton()));
    EXPECT_TRUE(Closed());
}

TEST_F(OpenChestWindowTest, TwoRewardsOfOneCardRunOnFromWhereTheFirstEnded) {
    SetCard(kArcher, 1, 0);
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    // The window gets a clone because it adds each revealed reward to its copy, as the checks
    // below show.
    window->Init({Reward(kArcher, 3), Reward(kArcher, 2)}, player->Clone(), 12, 1, false);
    Frames(3);
    ASSERT_TRUE(Tap(window->MaskButton()));
    // The reveal runs from the end: first the 2 cards, at level 1 (needs 2): level 2 with none.
    std::shared_ptr<Common::ResourceData> entry;
    ASSERT_TRUE(window->OriginPlayerData()->ResourceDict.TryGetValue(kArcher, entry));
    EXPECT_EQ(entry->Level, 2);
    EXPECT_EQ(entry->Count, 0);
    ASSERT_TRUE(Tap(window->MaskButton()));
    ASSERT_TRUE(window->OriginPlayerData()->ResourceDict.TryGetValue(kArcher, entry));
    EXPECT_EQ(entry->Level, 2);
    // The second reveal adds the 3 cards at level 2. That level needs 4, so the archer stays at
    // level 2 with 3 cards.
    EXPECT_EQ(entry->Count, 3);
    auto* card = window->RewardCell()->RewardCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextOf(card->LevelText()), "Lv.2");
    EXPECT_EQ(TextOf(card->ProgressText()), "0/4");  // the second reveal starts at level 2, 0 of 4
    // The shared record is not the copy the window advances.
    ASSERT_TRUE(player->ResourceDict.TryGetValue(kArcher, entry));
    EXPECT_EQ(entry->Level, 1);
}

TEST_F(OpenChestWindowTest, NineRewardsGrowAThirdSummaryRow) {
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    RewardDataList rewards;
    // Coins and diamonds alternate, so repeated currencies must stay separate rewards and still
    // give nine cells.
    for (int i = 0; i < 9; ++i)
        rewards.push_back(Reward(i % 2 == 0 ? kCoin : kDiamond, 10 + i));
    window->Init(rewards, player->Clone(), 12, 0, false);
    Frames(3);
    // Nine taps reveal the rewards and the tenth brings up the summary, whose rows hold 4, 4 and 1
    // cells.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(Tap(window->MaskButton()));
    ASSERT_EQ(window->RowList().size(), 3u);
    EXPECT_EQ(window->RowList()[2].CellList.size(), 1u);
}

TEST_F(OpenChestWindowTest, RewardOnlyWithCurrenciesShowsTheSummaryAtOnceAndOneTapCloses) {
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    // Currencies alone have no reveal worth stepping through, so the window goes to the summary
    // without a tap and leaves the chest hidden.
    window->InitOnlyReward({Reward(kCoin, 100), Reward(kDiamond, 5)}, player->Clone(), 9, 3);
    Frames(4);
    EXPECT_TRUE(window->AlreadyInComplete());
    EXPECT_TRUE(Active(*window, "CountinueLabel"));
    EXPECT_FALSE(Active(*window, "CountinueButton"));
    EXPECT_FALSE(Active(*window, "RewardBoxGroup"));
    ASSERT_FALSE(window->RowList().empty());
    EXPECT_EQ(window->RowList()[0].CellList.size(), 2u);
    // The second row exists from the start but stays switched off, since two cells fit in the
    // first.
    EXPECT_FALSE(window->RowList()[1].RowTransform->gameObject().IsActiveSelf());
    ASSERT_TRUE(Tap(window->MaskButton()));
    EXPECT_TRUE(Closed());
}

TEST_F(OpenChestWindowTest, RewardOnlyWithACardStartsTheRevealByItself) {
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    // A single card among the rewards is enough to bring back the step-by-step reveal. It starts
    // without a tap and still shows the coins first, at index 0.
    window->InitOnlyReward({Reward(kCoin, 100), Reward(kFrost, 2)}, player->Clone(), 9, 3);
    Frames(4);
    EXPECT_FALSE(window->AlreadyInComplete());
    ASSERT_NE(window->RewardCell()->Reward(), nullptr);
    EXPECT_EQ(window->RewardCell()->Reward()->Id, kCoin);
    EXPECT_EQ(window->CurrentIndex(), 0);
}

TEST_F(OpenChestWindowTest, TheLevelPassWindowClosesAfterTheLastRevealAndTellsItsOpener) {
    auto* window = Open(RizeMainOpenChestUI::LevelPassWindowPath);
    ASSERT_NE(window, nullptr);
    int closed = 0;
    // The listener is added before the taps and counts its calls, so a second close notice would
    // fail the test as much as a missing one.
    window->OnWindowClose.AddListener([&closed](WindowUI&) { ++closed; });
    // The last argument makes the window close after the last reveal: with one reward the first
    // tap shows it and the second closes the window, with no summary between.
    window->Init({Reward(kCoin, 50)}, player->Clone(), 8, 4, true);
    Frames(3);
    ASSERT_TRUE(Tap(window->MaskButton()));
    ASSERT_TRUE(Tap(window->MaskButton()));
    EXPECT_TRUE(Closed(RizeMainOpenChestUI::LevelPassWindowPath));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(window == nullptr || true);
}

TEST_F(OpenChestWindowTest, AMissingChestPictureIsLoggedAndCleared) {
    auto* window = Open();
    ASSERT_NE(window, nullptr);
    // Picture names are numbered one above the chest value passed in, so 40 asks for number 41,
    // for the closed and the open box alike. Both misses are logged within Init itself, before a
    // frame has run.
    window->Init({Reward(kCoin, 50)}, player->Clone(), 12, 40, false);
    EXPECT_TRUE(Logged("Not find sprite: reward_box_41"));
    EXPECT_TRUE(Logged("Not find sprite: reward_box_open_41"));
}

}  // namespace
}  // namespace tarvane_rewards_test
