// The widgets a battle map anchors: the wave progress and the build controller, on every map.
#include <gtest/gtest.h>

#include "battle/common/CommonExtensionScheduler.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/view/BattleLevelProgressDisplay.h"
#include "battle_client/windows/BattleMainPlayerControllerUI.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattleLevelConfig.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/CanvasUpdate.h"
#include "platform/engine/scene/Renderer.h"
#include "tests/battle_client/windows/support/WindowsGame.h"
#include "tests/support/PointerDriver.h"

namespace tarvane_windows_test {
namespace {

using platform::engine::GameObject;
using platform::engine::Transform;

// Makes one wave per number, with that many blank produce entries: {5, 3} is a level of two waves
// with five and three monsters to come.
std::shared_ptr<Battle::BattleLevel> level_of_waves(std::initializer_list<std::size_t> entries) {
    auto level = std::make_shared<Battle::BattleLevel>();
    for (std::size_t count : entries) {
        auto wave = std::make_shared<Battle::BattleWave>();
        for (std::size_t i = 0; i < count; ++i)
            wave->ProduceDataList.push_back(std::make_shared<Battle::BattleProduceData>());
        level->WaveList.push_back(wave);
    }
    return level;
}

// Reads each cell's own active flag, not whether it can be seen: a cell may count as shown while
// the row above it is hidden.
std::vector<bool> shown_cells(const BattleLevelProgressDisplay& display) {
    std::vector<bool> shown;
    for (const auto* cell : display.CellList())
        shown.push_back(cell->gameObject().IsActiveSelf());
    return shown;
}

class BattleMapWidgetsTest : public WindowsGame {};

// Produced monsters leave the row; the cells of one wave are reused by the next; a wave index
// outside the level hides the whole row.
TEST_F(BattleMapWidgetsTest, TheWaveProgressShowsTheMonstersStillToComeAndReusesItsCells) {
    // Only the framework runs here, without a battle, so nothing but the test's own calls to Sync
    // changes the row.
    StartFramework();
    GameObject* loaded =
        UI().LoadUIGameObject(BattleLevelProgressDisplay::TemplatePath, UI().LayerRoot(UILayer::SceneUI));
    ASSERT_NE(loaded, nullptr);
    auto* display = BaseUI::Create<BattleLevelProgressDisplay>(&loaded->transform(), &UI());
    const auto level = level_of_waves({5, 3});
    auto player = std::make_shared<Battle::BattlePlayer>();
    player->WaveData = std::make_shared<Battle::BattlePlayerWaveData>();
    player->WaveData->WaveIndex = 0;
    // Two of the five monsters are out already, so cells 0 and 1 are hidden and the other three
    // keep their places.
    player->WaveData->WaveProduceIndex = 2;
    display->Sync(player, level);
    EXPECT_EQ(shown_cells(*display), (std::vector<bool>{false, false, true, true, true}));
    // This is a copy of the list of cell pointers, not a reference to it; otherwise the comparison
    // after the next sync would set the list against itself.
    const auto first_cells = display->CellList();

    // The second wave needs three of the five cells. The first three must be switched on again,
    // though two were hidden before, and the spare ones stay hidden instead of being destroyed.
    player->WaveData->WaveIndex = 1;
    player->WaveData->WaveProduceIndex = 0;
    display->Sync(player, level);
    EXPECT_EQ(display->CellList(), first_cells) << "the cells are kept and reused";
    EXPECT_EQ(shown_cells(*display), (std::vector<bool>{true, true, true, false, false}));

    // The level has waves 0 and 1, so these are the nearest indexes outside on both sides. Going
    // back to a valid index afterwards must show the row again.
    for (std::int32_t outside : {-1, 2}) {
        player->WaveData->WaveIndex = outside;
        display->Sync(player, level);
        EXPECT_FALSE(loaded->IsActiveSelf()) << outside;
    }
    player->WaveData->WaveIndex = 1;
    display->Sync(player, level);
    EXPECT_TRUE(loaded->IsActiveSelf());

    auto* cell = display->CellList()[0];
    // True as the second argument darkens the icon to half colour with its alpha kept at 1, and
    // false restores it, so a reused cell carries no dark tint over.
    cell->Refresh(301, true);
    EXPECT_FLOAT_EQ(cell->Icon()->GetColor().r, 0.5f);
    EXPECT_FLOAT_EQ(cell->Icon()->GetColor().a, 1.0f);
    cell->Refresh(301, false);
    EXPECT_FLOAT_EQ(cell->Icon()->GetColor().g, 1.0f);
}

// The PVE level of each of the four maps.
class EveryMapTest : public BattleMapWidgetsTest, public ::testing::WithParamInterface<std::int32_t> {};
// The values are level ids, not map ids: each is handed to StartBattle, and the map is read from
// that level's config row. Every TEST_P below runs once for each of them.
INSTANTIATE_TEST_SUITE_P(Maps, EveryMapTest, ::testing::Values(2, 12, 22, 32));

// Gives null both when the scene layer has no root and when no controller lies below it, so
// callers assert on the result before using it.
BattleMainPlayerControllerUI* controller_of(UIManager& ui) {
    Transform* scene_ui = ui.LayerRoot(UILayer::SceneUI);
    return scene_ui ? scene_ui->gameObject().GetComponentInChildren<BattleMainPlayerControllerUI>() : nullptr;
}

// Drops the depth, as the tests compare places only in the plane of the screen.
platform::engine::Vector2 screen_of(const Transform& t, platform::engine::Camera& camera) {
    const auto p = camera.WorldToScreenPoint(t.Position());
    return {p.x, p.y};
}

// The level is played on its own map, whose anchors bring the build controller (kept over its
// anchor, synced with the player's energy) and the wave progress of the local player.
TEST_P(EveryMapTest, TheMapOfTheLevelOpensTheBuildControllerAndTheWaveProgress) {
    StartBattle(GetParam());
    const auto row = framework->ConfigManager()->Config<TarvaneBattleLevelConfig>(GetParam());
    ASSERT_NE(row, nullptr);
    BattleDisplayManager* display = Driver()->BattleDisplayManager();
    ASSERT_NE(display->BattleMapObject(), nullptr);
    EXPECT_EQ(display->BattleMapObject()->Name(), "BattleMap_" + std::to_string(row->MapID));
    EXPECT_EQ(Context().Battle->BattleMap->Id, row->MapID);

    auto* controller = controller_of(UI());
    ASSERT_NE(controller, nullptr) << "the map carries ui_tip/player_controller_tip";
    // Waits for the preparation time to end, for at most 400 * 0.05 = 20 s of game time. Running
    // out of steps is no failure in itself; the checks that follow would show it.
    for (int i = 0; i < 400 && !Battle::CommonExtension::IsArrived(Context().Battle->BattlePrepareScheduler);
         ++i)
        Frame(0.05f);
    // A few more frames let the controller take over the player's energy and settle over its
    // anchor before both are measured.
    Frames(3);
    EXPECT_EQ(controller->EnergyText()->GetText(), std::to_string(Driver()->BattlePlayer()->Energy));
    Transform* anchor = display->BattleMapObject()->transform().Find("ui_tip/player_controller_tip");
    ASSERT_NE(anchor, nullptr);
    auto* canvas = platform::engine::Canvas::Of(controller->gameObject());
    ASSERT_NE(canvas, nullptr);
    // The anchor belongs to the map and is projected by the main camera, while the controller lies
    // on a canvas with its own conversion. Their world positions can't be compared directly, so
    // both are taken to screen points, with one unit of tolerance.
    const auto want = screen_of(*anchor, *framework->Context().MainCamera);
    const auto got = canvas->WorldToScreen(controller->transform().Position());
    EXPECT_NEAR(got.x, want.x, 1.0f);
    EXPECT_NEAR(got.y, want.y, 1.0f);

    BattleLevelProgressDisplay* progress = display->LevelProgressDisplay();
    ASSERT_NE(progress, nullptr) << "the map carries a level-progress anchor";
    const auto& waves = Driver()->BattlePlayer()->WaveData;
    // The index is signed and can lie outside the level. It is checked before the cast below,
    // which would turn -1 into a huge index.
    ASSERT_GE(waves->WaveIndex, 0);
    const auto& wave = Context().Battle->BattleLevel->WaveList[static_cast<std::size_t>(waves->WaveIndex)];
    std::size_t shown = 0;
    for (bool on : shown_cells(*progress))
        shown += on ? 1 : 0;
    // The row shows what is still to come: with 10 entries in the wave and 3 produced, 7 cells
    // must be on.
    EXPECT_EQ(shown, wave->ProduceDataList.size() - static_cast<std::size_t>(waves->WaveProduceIndex));
}

// A rectangle in screen coordinates, with left <= right and bottom <= top. Overlaps relies on that
// order.
struct ScreenBox {
    float left, bottom, right, top;
    bool Overlaps(const ScreenBox& other) const {
        // The comparisons are strict, so boxes that only share an edge do not overlap: one from 0
        // to 10 and one from 10 to 20 count as apart.
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

// The screen boxes of the map's path dots, slot pads and blocks.
void collect_board_marks(const Transform& node, platform::engine::Camera& camera,
                         std::vector<std::pair<std::string, ScreenBox>>& marks) {
    // Marks are picked by object name together with a sprite renderer, so renaming these objects
    // in a map takes them out of the check.
    const std::string& name = node.gameObject().Name();
    if (const auto* sprite = node.gameObject().GetComponent<platform::engine::SpriteRenderer>();
        sprite != nullptr && (name == "dot" || name == "pad" || name.starts_with("block"))) {
        const auto centre = node.Position();
        const auto scale = node.LossyScale();
        // Half the sprite's size in world units: a size of 2 at a total scale of 1.5 reaches 1.5
        // to each side. Rotation is left out, and the scale must not be negative, or low and high
        // would change places.
        const float half_x = sprite->Size.x * scale.x * 0.5f;
        const float half_y = sprite->Size.y * scale.y * 0.5f;
        const auto low = camera.WorldToScreenPoint({centre.x - half_x, centre.y - half_y, centre.z});
        const auto high = camera.WorldToScreenPoint({centre.x + half_x, centre.y + half_y, centre.z});
        marks.emplace_back(name, ScreenBox{low.x, low.y, high.x, high.y});
    }
    // Goes on into the children whether or not this node was a mark, so marks nested at any depth
    // are found.
    for (const Transform* child : node.Children())
        collect_board_marks(*child, camera, marks);
}

// The build controller lies in free ground: over no path, slot or block of its map.
TEST_P(EveryMapTest, TheBuildControllerCoversNoPathSlotOrBlockOfItsMap) {
    StartBattle(GetParam());
    auto* controller = controller_of(UI());
    ASSERT_NE(controller, nullptr);
    for (int i = 0; i < 400 && !Battle::CommonExtension::IsArrived(Context().Battle->BattlePrepareScheduler);
         ++i)
        Frame(0.05f);
    Frames(3);
    Transform* anchor =
        Driver()->BattleDisplayManager()->BattleMapObject()->transform().Find("ui_tip/player_controller_tip");
    ASSERT_NE(anchor, nullptr);
    // Its place is its anchor's, its size that of its rectangle.
    tarvane_test_support::PointerDriver pointer(framework->gameObject().world());
    // (0, 0) and (1, 1) name opposite corners of the rectangle. The result may be empty, hence the
    // assertion before the values are read.
    const auto low = pointer.ScreenOf(controller->transform(), 0.0f, 0.0f);
    const auto high = pointer.ScreenOf(controller->transform(), 1.0f, 1.0f);
    ASSERT_TRUE(low && high);
    const auto centre = screen_of(*anchor, *framework->Context().MainCamera);
    // Only the size comes from the measured corners; the box is then centred on the anchor.
    // Corners at x = 100 and 300 give a half width of 100, so an anchor at 500 makes a panel from
    // 400 to 600.
    const float half_width = (high->x - low->x) * 0.5f;
    const float half_height = (high->y - low->y) * 0.5f;
    const ScreenBox panel{centre.x - half_width, centre.y - half_height, centre.x + half_width,
                          centre.y + half_height};
    std::vector<std::pair<std::string, ScreenBox>> marks;
    collect_board_marks(Driver()->BattleDisplayManager()->BattleMapObject()->transform(),
                        *framework->Context().MainCamera, marks);
    // Without marks the loop below would check nothing and pass, so a fair number of them is
    // required first.
    ASSERT_GT(marks.size(), 10u);
    for (const auto& [name, box] : marks)
        EXPECT_FALSE(panel.Overlaps(box))
            << name << " at " << box.left << "," << box.bottom << " under the panel " << panel.left << ","
            << panel.bottom << " to " << panel.right << "," << panel.top << " anchor " << anchor->Position().x
            << "," << anchor->Position().y;
}

// The wave progress, filled with the longest wave a level ships (22 entries), lies in free ground
// on screen: over no path, slot or block of its map, so no monster walks under it.
TEST_P(EveryMapTest, AFullWaveProgressCoversNoPathSlotOrBlockOfItsMap) {
    StartBattle(GetParam());
    for (int i = 0; i < 400 && !Battle::CommonExtension::IsArrived(Context().Battle->BattlePrepareScheduler);
         ++i)
        Frame(0.05f);
    // The wave is edited by hand below and must stay as set through the frames that follow, so
    // play is halted first.
    Driver()->ChangePlayingStatus(false);
    BattleLevelProgressDisplay* progress = Driver()->BattleDisplayManager()->LevelProgressDisplay();
    ASSERT_NE(progress, nullptr);
    const auto& player = Driver()->BattlePlayer();
    ASSERT_GE(player->WaveData->WaveIndex, 0);
    // A reference into the running battle's level, not a copy: the entries added here are what the
    // sync below reads.
    auto& wave =
        *Context().Battle->BattleLevel->WaveList[static_cast<std::size_t>(player->WaveData->WaveIndex)];
    ASSERT_FALSE(wave.ProduceDataList.empty());
    // Fills the wave up with separate clones of its first entry, which is why it may not be empty.
    // A wave that already has more than 22 entries is not shortened, and the count at the end
    // would then fail.
    while (wave.ProduceDataList.size() < 22)
        wave.ProduceDataList.Add(wave.ProduceDataList[0]->Clone());
    // With nothing counted as produced, all entries show, which makes the row as long as it can
    // get for this wave.
    player->WaveData->WaveProduceIndex = 0;
    progress->Sync(player, Context().Battle->BattleLevel);
    Frames(3);
    std::vector<std::pair<std::string, ScreenBox>> marks;
    collect_board_marks(Driver()->BattleDisplayManager()->BattleMapObject()->transform(),
                        *framework->Context().MainCamera, marks);
    ASSERT_GT(marks.size(), 10u);
    tarvane_test_support::PointerDriver pointer(framework->gameObject().world());
    std::size_t checked = 0;
    // The layout places the new cells when the canvas is next drawn or raycast.
    platform::engine::CanvasUpdate::Of(world).Rebuild();
    Frames(2);
    for (const BattleLevelProgressDisplay::Cell* cell : progress->CellList()) {
        // Spare cells are kept but switched off, and they cover nothing. The whole hierarchy is
        // asked here, so a hidden row would leave no cell to check.
        if (!cell->gameObject().IsActiveInHierarchy()) continue;
        const auto low = pointer.ScreenOf(cell->transform(), 0.0f, 0.0f);
        const auto high = pointer.ScreenOf(cell->transform(), 1.0f, 1.0f);
        ASSERT_TRUE(low && high) << "a cell lies off screen";
        EXPECT_GE(low->x, 0.0f);
        EXPECT_LE(high->x, static_cast<float>(platform::engine::Screen::Width()));
        // Each cell is compared on its own, so a mark that shows through a gap between two cells
        // is allowed.
        const ScreenBox box{low->x, low->y, high->x, high->y};
        for (const auto& [name, mark] : marks)
            EXPECT_FALSE(box.Overlaps(mark)) << name << " at " << mark.left << "," << mark.bottom
                                             << " under the cell at " << box.left << "," << box.bottom;
        ++checked;
    }
    // Proves that the loop really looked at the full row; with hidden cells the checks above would
    // have passed unseen.
    EXPECT_EQ(checked, 22u);
}

}  // namespace
}  // namespace tarvane_windows_test
