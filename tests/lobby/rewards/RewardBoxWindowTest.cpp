/*
 * Drives the reward box and the claim window and reads back their texts, active flags, child
 * counts and animator state. A box is opened with a reward list and left to run a few frames; taps
 * on its mask button then reveal the rewards one at a time from the end of the list, and one more
 * tap lays out the summary. A box of n rewards therefore needs n + 1 taps before its lines can be
 * checked. Card levels come from the fixture's player record, which has to be set up before the
 * reveal that reads it.
 */
#include <gtest/gtest.h>

#include "lobby/rewards/RizeMainRewardBoxUI.h"
#include "platform/engine/anim/Animator.h"
#include "tests/support/rewards/RewardsGame.h"

namespace tarvane_rewards_test {
namespace {

constexpr std::int32_t kArcher = 1001;
constexpr std::int32_t kEssence = 3101;  // an element card: neither producer nor tower

class RewardBoxWindowTest : public RewardsGame {
protected:
    // Takes the list by value, so a caller may pass a temporary or keep its own copy. A failed
    // open is recorded with EXPECT, because ASSERT cannot be used in a function that returns a
    // value; the result may then be null and the caller has to stop.
    RizeMainRewardBoxUI* Open(RewardDataList rewards) {
        auto* window = Ui().OpenWindow<RizeMainRewardBoxUI>(RizeMainRewardBoxUI::WindowPath, UILayer::Common);
        EXPECT_NE(window, nullptr);
        if (window) window->Init(std::move(rewards));
        Frames(3);
        return window;
    }
    std::string State(RizeMainRewardBoxUI& window) {
        auto* animator = window.gameObject().GetComponent<platform::engine::Animator>();
        return animator ? animator->CurrentStateName() : "<none>";
    }
};

TEST_F(RewardBoxWindowTest, ThreeRewardsRevealFromTheLastWithACountdownThenSummarise) {
    auto* window = Open({Reward(1, 10), Reward(2, 20), Reward(kArcher, 3)});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Logged("reward_list:3"));
    // Indexed by tap. The list is revealed backwards, so tap 1 shows the 20 and tap 2 the 10; slot
    // 0 is blank because tap 0 shows the card, whose count sits on its tile.
    const std::vector<std::string> counts = {"", "x20", "x10"};
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(Tap(window->MaskButton()));
        // The number counts the rewards still hidden: 2, 1, 0 over the three taps.
        EXPECT_EQ(TextOf(window->DotText()), std::to_string(2 - tap));
        EXPECT_EQ(State(*window),
                  tap == 0 ? "Common_RewardBoxGroup_Interactable" : "Common_RewardBoxGroup_Click");
        if (tap > 0) {
            EXPECT_EQ(TextOf(window->RevealCell()->CountText()), counts[static_cast<std::size_t>(tap)]);
        } else {
            // The card is shown by the common card tile, with its count.
            auto* cell = window->RevealCell()->transform().Find("InfoGroup/IconGroup/Cell");
            ASSERT_NE(cell, nullptr);
            // Has to stop the test on failure, since the next line takes child 0.
            ASSERT_EQ(cell->ChildCount(), 1u);
            EXPECT_EQ(TileLabel(cell->GetChild(0)), "x3");
        }
    }
    // Nothing is left to reveal, so this fourth tap moves to the summary and the number returns to
    // the full count of 3.
    ASSERT_TRUE(Tap(window->MaskButton()));
    EXPECT_EQ(State(*window), "Common_RewardBoxGroup_Fly");
    EXPECT_EQ(TextOf(window->DotText()), "3");
    EXPECT_TRUE(window->AlreadyInComplete());
    // The card goes to the first line and the two currencies to the third, which leaves the second
    // line inactive.
    EXPECT_EQ(window->FirstLine()->ChildCount(), 1u);
    EXPECT_EQ(TileLabel(window->FirstLine()->GetChild(0)), "x3");
    EXPECT_EQ(window->ThirdLine()->ChildCount(), 2u);
    EXPECT_FALSE(window->SecondLine()->gameObject().IsActiveSelf());
    EXPECT_TRUE(window->Blank()->gameObject().IsActiveSelf());
    ASSERT_TRUE(Tap(window->MaskButton()));  // later taps do nothing
    EXPECT_EQ(window->ThirdLine()->ChildCount(), 2u);
}

TEST_F(RewardBoxWindowTest, OneRewardShowsOnTheFirstTapAndSummarisesOnTheSecond) {
    auto* window = Open({Reward(kArcher, 1)});
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(Tap(window->MaskButton()));
    EXPECT_EQ(State(*window), "Common_RewardBoxGroup_Interactable");
    EXPECT_EQ(TextOf(window->DotText()), "0");
    ASSERT_TRUE(Tap(window->MaskButton()));
    EXPECT_TRUE(window->AlreadyInComplete());
}

TEST_F(RewardBoxWindowTest, TheFirstLineTakesEveryTowerButOnlyFourOtherCards) {
    RewardDataList towers;
    RewardDataList others;
    for (int i = 0; i < 6; ++i) {
        towers.push_back(Reward(kArcher, 1));
        others.push_back(Reward(kEssence, 1));
    }
    auto* tower_box = Open(towers);
    // Six taps reveal the six rewards and the seventh builds the summary.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(Tap(tower_box->MaskButton()));
    EXPECT_EQ(tower_box->FirstLine()->ChildCount(), 6u);
    tower_box->Close();
    // Closing may take some frames, so the second box is opened only once the manager no longer
    // finds the first.
    ASSERT_TRUE(FramesUntil([&] { return Ui().FindWindow<RizeMainRewardBoxUI>() == nullptr; }));
    auto* other_box = Open(others);
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(Tap(other_box->MaskButton()));
    EXPECT_EQ(other_box->FirstLine()->ChildCount(), 4u);
}

TEST_F(RewardBoxWindowTest, ACardAtItsMaximumLevelReadsMaxLevelWithAFullBar) {
    SetCard(kArcher, 5, 3);
    auto* window = Open({Reward(kArcher, 1)});
    ASSERT_TRUE(Tap(window->MaskButton()));
    auto* cell = window->RevealCell();
    EXPECT_EQ(TextOf(cell->ProgressText()), "MaxLevel");
    EXPECT_FLOAT_EQ(cell->ProgressFill()->SizeDelta().x, cell->TotalProgressWidth());
    EXPECT_EQ(TextOf(cell->TypeText()), "Tower");
    // The stored level and count change while the first box is still on its reveal; only the box
    // opened below is checked against them.
    SetCard(kArcher, 2, 4);  // exactly the cost of level 2: ready to upgrade
    ASSERT_TRUE(Tap(window->MaskButton()));
    auto* again = Open({Reward(kArcher, 1)});
    ASSERT_TRUE(Tap(again->MaskButton()));
    // Reads 4/4 and not 5/4: the reveal shows the stored count without adding the reward of 1 to
    // it.
    EXPECT_EQ(TextOf(again->RevealCell()->ProgressText()), "4/4");
    EXPECT_TRUE(again->RevealCell()->ActiveProgress()->gameObject().IsActiveSelf());
}

TEST_F(RewardBoxWindowTest, TheClaimWindowShowsACurrencyOrACardWithItsCount) {
    auto* window = Ui().OpenWindow<RizeMainRewardClaimUI>(RizeMainRewardClaimUI::WindowPath, UILayer::Common);
    ASSERT_NE(window, nullptr);
    window->Show(Reward(2, 50));
    EXPECT_TRUE(window->CurrencyIcon()->gameObject().IsActiveSelf());
    EXPECT_FALSE(window->CardIcon()->gameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(window->CurrencyCount()), "x50");
    // The same window is shown twice, so this call must also switch off the currency icon that the
    // first one turned on.
    window->Show(Reward(kArcher, 3));
    EXPECT_TRUE(window->CardIcon()->gameObject().IsActiveSelf());
    EXPECT_FALSE(window->CurrencyIcon()->gameObject().IsActiveSelf());
    EXPECT_EQ(TextOf(window->CardCount()), "x3");
    // The common card tile at level 1 without its label, in front of the count.
    EXPECT_EQ(TileLabel(window->CardIcon()->GetChild(0)), "<hidden>");
    // With the label hidden, the tile's config ID is what tells which card is shown.
    EXPECT_EQ(window->CardIcon()
                  ->GetChild(0)
                  ->gameObject()
                  .GetComponent<RizeMianCommonUnit>()
                  ->ResourceConfig()
                  ->ID,
              kArcher);
}

}  // namespace
}  // namespace tarvane_rewards_test
