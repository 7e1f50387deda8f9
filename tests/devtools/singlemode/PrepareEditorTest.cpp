/*
 * Drives the prepare-deck editor window inside a running game. SetUp fills one player record and
 * then hands that same shared object to the panel, so taps on the window and reads through deck()
 * meet in the same data. The fixture tests tap seats and bag cells or switch the active type, then
 * compare what is visible with the config tables and the stored ReferenceId values. The last test
 * needs no game and checks only a default-constructed unit record.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/singlemode/TarvaneSingleModeUI.h"
#include "devtools/singlemode/TarvaneSingleUnitEditorConfig.h"
#include "framework/config/ConfigManager.h"
#include "framework/game/Game.h"
#include "framework/root/Framework.h"
#include "framework/ui/UIManager.h"
#include "platform/engine/canvas/Canvas.h"
#include "progression/CommonExtension.h"
#include "tests/support/WholeGameFixture.h"
#include "tests/support/WindowTaps.h"

namespace DIDadezazev {
namespace {

class PrepareEditorTest : public tarvane_test_support::WholeGameFixture {
protected:
    PrepareEditorTest() : WholeGameFixture(Options::InFolder("editor").StartedAfter(120)) {}

    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function. The wrapper makes
        // this one return as well, so ui() and tables() are not reached on a game that failed to
        // start.
        ASSERT_NO_FATAL_FAILURE(WholeGameFixture::SetUp());
        player = std::make_shared<Common::PlayerData>();
        TarvaneRizeModeMainUI::init_player_resource(*player, tables());
        panel = ui().CreateUI<TarvaneSingleModePlayerUI>(TarvaneSingleModePlayerUI::TemplatePath,
                                                         ui().LayerRoot(UILayer::Common));
        ASSERT_NE(panel, nullptr);
        // Drawn and tapped above the login window, as a window that carried it would be.
        auto& canvas = panel->gameObject().AddComponent<platform::engine::Canvas>();
        canvas.SetOverrideSorting(true);
        // The order lies 100 above the value reported for the Common layer, so 200 would give 300.
        canvas.SetSortingOrder(ui().GetWindowMaxSortingOrder(UILayer::Common) + 100);
        panel->gameObject().AddComponent<platform::engine::GraphicRaycaster>();
        panel->Init(player);
    }
    const IConfigSource& tables() const { return framework().ConfigManager()->Tables(); }
    TarvaneSingleModePrepareContainerUI& editor() const { return *panel->Player(); }
    TarvaneSingleModeCellContainerUI& seats(Common::ResourceType type) const {
        return *editor().Row(type)->CellContainer();
    }
    // Returns the live deck of the current group, not a copy: only the pointer is copied, so a
    // write through it changes player. The result of Find is dereferenced unchecked, so the type
    // must be present in the group.
    std::shared_ptr<Common::PrepareData> deck(Common::ResourceType type) const {
        return *Progression::CommonExtension::GetCurrentPrepareGroup(*player)->PrepareDict.Find(type);
    }
    // Counts cells by their own active flag. The size of BagCells() would not do, because unused
    // cells are hidden and stay in the list.
    std::size_t shown_bag_cells() const {
        std::size_t n = 0;
        for (auto* cell : editor().BagCells())
            n += cell->gameObject().IsActiveSelf() ? 1 : 0;
        return n;
    }

    // Shared with the panel, so edits made by taps show up here without any copying back.
    std::shared_ptr<Common::PlayerData> player;
    TarvaneSingleModePlayerUI* panel = nullptr;
};

TEST_F(PrepareEditorTest, RowsShowTheirTypeAndHideSeatsBeyondTheTypesCount) {
    EXPECT_EQ(editor().Row(Common::ResourceType_Tower)->ResourceName(), "Tower");
    EXPECT_EQ(editor().Row(Common::ResourceType_Producer)->ResourceName(), "Producer");
    const auto& towers = seats(Common::ResourceType_Tower).CellList();
    const auto& producers = seats(Common::ResourceType_Producer).CellList();
    ASSERT_EQ(towers.size(), 7u);
    // The limit comes from the loaded data, so the test follows the tables. With a limit of 4,
    // towers 0 to 3 must be active and 4 to 6 hidden.
    const auto max_of = [&](Common::ResourceType type) {
        return editor().ResourceDataDict().at(type).MaxPrepareSeatCount;
    };
    for (std::size_t k = 0; k < towers.size(); ++k)
        EXPECT_EQ(towers[k]->gameObject().IsActiveSelf(),
                  static_cast<std::int32_t>(k) < max_of(Common::ResourceType_Tower))
            << k;
    for (std::size_t k = 0; k < producers.size(); ++k)
        EXPECT_EQ(producers[k]->gameObject().IsActiveSelf(),
                  static_cast<std::int32_t>(k) < max_of(Common::ResourceType_Producer))
            << k;
    EXPECT_FALSE(panel->CellBag()->gameObject().IsActiveSelf()) << "the bag waits for a seat";
}

TEST_F(PrepareEditorTest, ASeatChosenAndACardPlacedChangeOnlyTheGivenRecord) {
    // Taken before the first tap. If Clone shared its cells with the original, the check on
    // before_cell below would see the new card.
    const auto before = player->Clone();
    const std::int32_t old_reference = (*deck(Common::ResourceType_Tower)->CellDict.Find(1))->ReferenceId;
    const auto& towers = seats(Common::ResourceType_Tower).CellList();
    ASSERT_TRUE(tap_settled(towers[1]));
    EXPECT_EQ(editor().ActiveId(), 1);
    EXPECT_TRUE(panel->CellBag()->gameObject().IsActiveSelf());
    EXPECT_TRUE(towers[1]->ActiveShown());
    EXPECT_FALSE(towers[0]->ActiveShown());
    const auto& configs = editor().ResourceDataDict().at(Common::ResourceType_Tower).ResourceConfigList;
    ASSERT_EQ(shown_bag_cells(), configs.size());
    // Picks a card that differs from the one already in the seat, since placing the same card
    // would change nothing. If configs[3] is the old card, index 4 is used, otherwise 3. The tap
    // below repeats the choice because bag cell and config share an index.
    const auto& placed = configs[configs[3]->ID == old_reference ? 4 : 3];
    ASSERT_TRUE(tap_settled(editor().BagCells()[configs[3]->ID == old_reference ? 4 : 3]));
    EXPECT_EQ((*deck(Common::ResourceType_Tower)->CellDict.Find(1))->ReferenceId, placed->ID);
    EXPECT_TRUE(towers[1]->ItemShown());
    const auto before_cell = Progression::CommonExtension::GetCurrentPrepareGroup(*before)
                                 ->PrepareDict.At(Common::ResourceType_Tower)
                                 ->CellDict.At(1);
    EXPECT_EQ(before_cell->ReferenceId, old_reference) << "a copy taken before is not touched";
    EXPECT_FALSE(player->Equals(*before));
}

TEST_F(PrepareEditorTest, ABagRefreshedForASmallerTypeKeepsItsCellsAndHidesTheRest) {
    editor().SetActiveType(Common::ResourceType_Tower);
    const std::size_t towers = editor().BagCells().size();
    editor().SetActiveType(Common::ResourceType_Producer);
    const std::size_t producers =
        editor().ResourceDataDict().at(Common::ResourceType_Producer).ResourceConfigList.size();
    // Without fewer producers than towers no cell would have to be hidden, and the two checks
    // below would prove nothing. With 10 towers and 6 producers, 10 cells must remain and 6 be
    // shown.
    ASSERT_LT(producers, towers);
    EXPECT_EQ(editor().BagCells().size(), towers);
    EXPECT_EQ(shown_bag_cells(), producers);
}

TEST_F(PrepareEditorTest, ASeatWithNoCardOrAnUnknownCardShowsNoIcon) {
    // The two writes below go straight into the record and bypass the window, so the seats are
    // redrawn only by the tap that follows. Reference 0 stands for an empty seat, and 999999 for
    // an ID the tables are expected not to hold.
    const auto& towers = seats(Common::ResourceType_Tower).CellList();
    (*deck(Common::ResourceType_Tower)->CellDict.Find(0))->ReferenceId = 0;
    (*deck(Common::ResourceType_Tower)->CellDict.Find(2))->ReferenceId = 999999;
    ASSERT_TRUE(tap_settled(
        seats(Common::ResourceType_Producer).CellList()[0]));  // any seat refresh redraws both rows
    EXPECT_FALSE(towers[0]->ItemShown());
    EXPECT_FALSE(towers[2]->ItemShown());
    EXPECT_FALSE(towers[0]->ResourceConfig);
}

TEST_F(PrepareEditorTest, TheModeWindowFillsTheDecksOfANewRecord) {
    auto fresh = std::make_shared<Common::PlayerData>();
    TarvaneRizeModeMainUI::init_player_resource(*fresh, tables());
    for (const auto& row : tables().ConfigList<TarvaneResourceConfig>()) {
        // Rows with any other open level are skipped, so the test says nothing about their state
        // in a new record.
        if (row->OpenLevel != Common::OpenLevel_All) continue;
        const auto* entry = fresh->ResourceDict.Find(row->ID);
        ASSERT_TRUE(entry) << row->ID;
        EXPECT_TRUE((*entry)->Unlock);
        EXPECT_EQ((*entry)->Level, 1);
    }
    const auto group = Progression::CommonExtension::GetCurrentPrepareGroup(*fresh);
    const auto* tower_seats = group->PrepareDict.Find(Common::ResourceType_Tower);
    ASSERT_TRUE(tower_seats);
    // Counts seats whose reference is not 0, so references 5, 0 and 7 would give 2. One filled
    // tower seat is enough to pass, and which card it holds is left open.
    std::int32_t filled = 0;
    for (const auto& [index, cell] : (*tower_seats)->CellDict)
        filled += cell->ReferenceId != 0 ? 1 : 0;
    EXPECT_GT(filled, 0);
}

}  // namespace
}  // namespace DIDadezazev

namespace DIDadezazev {
namespace {

TEST(UnitEditorRecords, AUnitDefaultsToFrameSprites) {
    TarvaneSingleUnitEditorConfig_Unit unit;
    EXPECT_EQ(unit.Style, TarvaneSingleUnitEditorConfig_Style_FrameComponent);
    EXPECT_TRUE(unit.ComponentList.empty());
}

}  // namespace
}  // namespace DIDadezazev
