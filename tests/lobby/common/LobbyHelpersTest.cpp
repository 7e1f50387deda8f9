/*
 * Checks the lobby's small display helpers against the game's real config tables and icon assets:
 * the upgrade progress text and bar, icon sprites and the reminder badge. The progress tests seed
 * a card into a player record held by the fixture, run the helper on one shared label and bar,
 * then read both widgets back. Expected costs are looked up from the config at run time, so a
 * balance change doesn't break the numbers. The icon and reminder tests build their own nodes and
 * leave the shared widgets alone.
 */
#include <gtest/gtest.h>

#include "battle/core/BattlePropertyConfigExtension.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "lobby/common/CommonCardExtension.h"
#include "lobby/common/CommonUtilsExtension.h"
#include "lobby/common/TarvaneCommonReminder.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "tests/lobby/services/LobbyServicesFixture.h"

namespace lobby_services_test {
namespace {

constexpr std::int32_t kTower = 1001;
constexpr std::int32_t kHero = 3101;  // neither tower nor producer, below its top level

class LobbyHelpersTest : public LobbyServicesFixture {
protected:
    void SetUp() override {
        LobbyServicesFixture::SetUp();
        Start();
        platform::engine::GameObject& bar = world.CreateGameObject("Bar", UI().LayerRoot(UILayer::Common));
        fill = &EnsureRectTransform(bar);
        // A width of 7 matches no result the helper is expected to write, so finding it later
        // proves the bar was left untouched; the same goes for the label's text.
        fill->SetSizeDelta({7.0f, 30.0f});
        text = &world.CreateGameObject("Progress", UI().LayerRoot(UILayer::Common))
                    .AddComponent<platform::engine::Text>();
        text->SetText("unchanged");
    }
    // Copies needed to go up from the given level. EXPECT is used because gtest's ASSERT macros
    // can't return from a non-void function; callers check that the result is above zero before
    // dividing by it.
    std::int32_t need_at(std::int32_t level) const {
        const auto config = framework->ConfigManager()->Config<TarvaneResourceConfig>(kTower);
        std::int32_t cost_id = 0;
        std::int32_t need = 0;
        EXPECT_TRUE(Battle::BattlePropertyConfigExtension::TryFindUpgradeInfo(
            *config, level, framework->ConfigManager()->Tables(), cost_id, need));
        EXPECT_EQ(cost_id, kTower) << "a card pays its upgrade with its own copies";
        return need;
    }
    // Setting an id again replaces its entry, which lets one test run several counts in turn.
    void card(std::int32_t id, std::int32_t level, std::int32_t count) {
        auto entry = std::make_shared<Common::ResourceData>();
        entry->Id = id;
        entry->Level = level;
        entry->Count = count;
        player.ResourceDict.Set(id, entry);
    }
    void progress(std::int32_t id) {
        CommonCardExtension::SetUpGradeProgress(player, id, *framework->ConfigManager(), text, fill, 400.0f);
    }

    // gtest builds a fresh fixture for each test, so this starts with no cards.
    Common::PlayerData player;
    platform::engine::RectTransform* fill = nullptr;
    platform::engine::Text* text = nullptr;
};

TEST_F(LobbyHelpersTest, UpgradeProgressShowsCopiesOverTheCostAndAClampedBar) {
    const std::int32_t need = need_at(1);
    ASSERT_GT(need, 0);
    struct Case {
        std::int32_t count;
        float width;
    };
    // With a need of 10 the counts are 15, 2 and 0: the bar stops at 400, then shows 400 * 2 / 10
    // = 80, then 0. The text still shows the unclamped 15/10.
    for (const Case c :
         {Case{need * 3 / 2, 400.0f}, Case{need / 4, 400.0f * (need / 4) / need}, Case{0, 0.0f}}) {
        card(kTower, 1, c.count);
        progress(kTower);
        EXPECT_EQ(text->GetText(), std::to_string(c.count) + "/" + std::to_string(need));
        EXPECT_FLOAT_EQ(fill->SizeDelta().x, c.width);
        EXPECT_FLOAT_EQ(fill->SizeDelta().y, 30.0f) << "the bar keeps its height";
    }
}

TEST_F(LobbyHelpersTest, UpgradeProgressAtTheTopLevelAndForCardsWithoutACost) {
    const auto config = framework->ConfigManager()->Config<TarvaneResourceConfig>(kTower);
    card(kTower, config->MaxLevel, 3);
    progress(kTower);
    EXPECT_EQ(text->GetText(), "MaxLevel");
    EXPECT_FLOAT_EQ(fill->SizeDelta().x, 400.0f);

    // The top-level case has just written both widgets, so the markers must go back before
    // checking that nothing is written.
    text->SetText("unchanged");
    fill->SetSizeDelta({7.0f, 30.0f});
    card(kHero, 1, 5);
    progress(kHero);
    EXPECT_EQ(text->GetText(), "unchanged");
    EXPECT_FLOAT_EQ(fill->SizeDelta().x, 7.0f);

    // A card the player has never had is read as level 0 with no copies (and so entered).
    player.ResourceDict = {};
    progress(kTower);
    EXPECT_TRUE(player.ResourceDict.ContainsKey(kTower));
}

TEST_F(LobbyHelpersTest, IconsComeFromTheIconAtlasByIdAndAMissingOneClearsTheImage) {
    auto& image = world.CreateGameObject("Icon", UI().LayerRoot(UILayer::Common))
                      .AddComponent<platform::engine::Image>();
    CommonUtilsExtension::SetIconSprite(&image, 1, &UI());
    ASSERT_TRUE(image.GetSprite());
    EXPECT_EQ(image.GetSprite()->Name(), "1");
    CommonUtilsExtension::SetIconSprite(&image, 1, &UI(), true);
    ASSERT_TRUE(image.GetSprite());
    EXPECT_EQ(image.GetSprite()->Name(), "1_r");
    // The image still holds the sprite from the call before, so an empty one here means it was
    // cleared, not merely never set.
    CommonUtilsExtension::SetIconSprite(&image, 987654, &UI());
    EXPECT_FALSE(image.GetSprite());
}

TEST_F(LobbyHelpersTest, TheReminderShowsAndHidesItsWholeBadge) {
    platform::engine::GameObject& badge = world.CreateGameObject("Reminder", UI().LayerRoot(UILayer::Common));
    platform::engine::GameObject& dot = world.CreateGameObject("Dot", &badge.transform());
    auto* reminder = UI().CreateUI<TarvaneCommonReminder>(&badge.transform());
    reminder->Refresh(false);
    // The child is checked through the hierarchy, so hiding the badge's root counts even though
    // the dot's own flag isn't changed.
    EXPECT_FALSE(dot.IsActiveInHierarchy());
    reminder->Refresh(true);
    EXPECT_TRUE(dot.IsActiveInHierarchy());
}

}  // namespace
}  // namespace lobby_services_test
