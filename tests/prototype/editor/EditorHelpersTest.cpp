/*
 * Checks the editor helpers in a bare World: the advance flags, the mesh editor, and the colour
 * displays with their palette. The mesh editor turns vertices into child objects on entering,
 * copies their local positions back into the mesh as frames run, and removes them on leaving. A
 * colour display tints the parts below it from a remembered base colour and a stage, and the
 * palette factory clones a sample display into the cells of a grid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/World.h"
#include "prototype/editor/MeshEditor.h"
#include "prototype/editor/TarvaneColorDisplay.h"
#include "prototype/editor/TarvaneElementAdvanceFlags.h"

namespace DIDadezazev::Prototype {
namespace {

using platform::engine::Color;
using platform::engine::GameObject;
using platform::engine::SpriteRenderer;
using platform::engine::Vector3;

TEST(SpecialAdvanceTest, FlagsAreBits) {
    const int both = TarvaneElementSpecialAdvance::Cure | TarvaneElementSpecialAdvance::Taunt;
    EXPECT_TRUE(TarvaneElementSpecialAdvance::IsContain(both, TarvaneElementSpecialAdvance::Taunt));
    EXPECT_FALSE(TarvaneElementSpecialAdvance::IsContain(both, TarvaneElementSpecialAdvance::AttackTower));
    // None is not reported as contained, even when other flags are set, so it cannot be used to
    // ask whether a set is empty.
    EXPECT_FALSE(TarvaneElementSpecialAdvance::IsContain(both, TarvaneElementSpecialAdvance::None));
}

class MeshEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent stands away from the origin, so local and world positions of the handles
        // differ and cannot be mixed up unnoticed.
        object.transform().SetPosition({10.0f, 0.0f, 0.0f});
        auto& filter = object.AddComponent<platform::engine::MeshFilter>();
        filter.SharedMesh = std::make_shared<platform::engine::Mesh>();
        filter.SharedMesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
        // A child left from before. Entering has to clear it, or the tests would count four
        // children and not three.
        world.CreateGameObject("stale").transform().SetParent(&object.transform());
        editor = &object.AddComponent<MeshEditor>();
        editor->sprite = "vertex";
    }
    platform::engine::World world;
    // Must be declared after world, since members are initialised in order of declaration and this
    // one is created by it.
    GameObject& object = world.CreateGameObject("Quad");
    MeshEditor* editor = nullptr;
};

TEST_F(MeshEditorTest, EnteringBuildsOneHandlePerVertexOnce) {
    editor->EnterEditor();
    // Entering twice must not add a second set of handles.
    editor->EnterEditor();
    ASSERT_EQ(object.transform().ChildCount(), 3u);
    EXPECT_EQ(editor->HandleCount(), 3u);
    GameObject& second = object.transform().GetChild(1)->gameObject();
    EXPECT_EQ(second.Name(), "vertex_1");
    // Vertex 1 is at (2, 0, 0) in the mesh, and the parent at x = 10 puts its handle at 12 in the
    // world.
    EXPECT_EQ(second.transform().Position(), (Vector3{12.0f, 0.0f, 0.0f}));
    auto* renderer = second.GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SpriteName(), "vertex");
    EXPECT_EQ(renderer->SortingOrder, 1);
}

TEST_F(MeshEditorTest, DraggedHandlesBecomeTheVerticesEveryFrame) {
    editor->EnterEditor();
    object.transform().GetChild(2)->SetLocalPosition({4.0f, 4.0f, 0.0f});
    // The frame is what copies the handles into the mesh; moving a handle alone changes no vertex.
    world.RunFrame(0.016f);
    EXPECT_EQ(editor->mesh->Vertices()[2], (Vector3{4.0f, 4.0f, 0.0f}));
    // The bounds are worked out again with the vertices. With the corner dragged from (2, 2) to
    // (4, 4) they span 0 to 4 on both axes.
    EXPECT_EQ(editor->mesh->GetBounds().Size, (Vector3{4.0f, 4.0f, 0.0f}));
    editor->ExitEditor();
    // The handles are gone without a frame in between, so leaving does not wait for the end of a
    // frame.
    EXPECT_EQ(object.transform().ChildCount(), 0u);
    EXPECT_FALSE(editor->InEditor());
}

TEST_F(MeshEditorTest, NearVertexFindsTheClosestStrictlyWithinTheDistance) {
    editor->EnterEditor();
    // The point is 0.5 away from the handle at 12. At 13 the distance is exactly 1, which no
    // longer counts as within 1.
    EXPECT_EQ(editor->NearVertex({12.5f, 0.0f, 0.0f}, 1.0f),
              object.transform().GetChild(1)->gameObject().GetComponent<SpriteRenderer>());
    EXPECT_EQ(editor->NearVertex({13.0f, 0.0f, 0.0f}, 1.0f), nullptr);
    EXPECT_EQ(editor->NearVertex({50.0f, 0.0f, 0.0f}, 5.0f), nullptr);
}

TEST(ColorDisplayPropertyTest, SaturationFollowsBrightnessUnlessFixed) {
    TarvaneColorDisplayProperty part;
    part.BrightnessValue = 1.0f;
    EXPECT_FLOAT_EQ(part.Saturation(), 0.2f);
    part.BrightnessValue = 0.4f;
    EXPECT_FLOAT_EQ(part.Saturation(), 1.0f);
    // From here brightness has no say: at 1 the saturation would be 0.2, but it stays at 1.
    part.FixedSaturation = 1;
    part.BrightnessValue = 1.0f;
    EXPECT_FLOAT_EQ(part.Saturation(), 1.0f);
}

class ColorDisplayTest : public ::testing::Test {
protected:
    TarvaneColorDisplayProperty& part(GameObject& parent, const std::string& name, float brightness,
                                      int stage) {
        GameObject& child = world.CreateGameObject(name);
        child.transform().SetParent(&parent.transform());
        // An alpha of 0.5 differs from that of the base colours used below, which shows that a
        // refresh keeps the part's own alpha.
        child.AddComponent<SpriteRenderer>().Tint = Color{0.0f, 0.0f, 0.0f, 0.5f};
        auto& p = child.AddComponent<TarvaneColorDisplayProperty>();
        p.BrightnessValue = brightness;
        p.ColorStage = stage;
        // Full saturation takes the brightness rule out of the expected colours.
        p.FixedSaturation = 1;
        return p;
    }
    static Color tint(const TarvaneColorDisplayProperty& p) {
        return p.gameObject().GetComponent<SpriteRenderer>()->Tint;
    }
    platform::engine::World world;
};

TEST_F(ColorDisplayTest, PartsBelowTheirStageStayGreyAtTheirBrightness) {
    GameObject& root = world.CreateGameObject("Display");
    auto& display = root.AddComponent<TarvaneColorDisplay>();
    auto& late = part(root, "late", 0.5f, 2);
    display.Refresh(Color{1.0f, 0.0f, 0.0f, 1.0f}, 1);
    EXPECT_EQ(tint(late), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // This form passes a stage alone and reuses the red stored by the first call. The part has now
    // reached its stage 2, and red at brightness 0.5 gives (0.5, 0, 0).
    display.Refresh(2);
    EXPECT_EQ(tint(late), (Color{0.5f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(display.BaseColor, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(ColorDisplayTest, ABlackBaseGivesBrightnessLessAHalf) {
    GameObject& root = world.CreateGameObject("Display");
    auto& display = root.AddComponent<TarvaneColorDisplay>();
    auto& p = part(root, "p", 0.75f, 0);
    display.Refresh("#000000", 0);
    // Black has no hue to show, so the part turns grey at 0.75 - 0.5 = 0.25.
    EXPECT_FLOAT_EQ(tint(p).r, 0.25f);
    display.Refresh("not a colour", 0);
    // Text that cannot be read as a colour falls back to white instead of keeping the former base.
    EXPECT_EQ(display.BaseColor, Color::White());
}

TEST_F(ColorDisplayTest, ThePaletteLaysOutWhiteBlackAndHuesAndFollowsItsCount) {
    GameObject& holder = world.CreateGameObject("Palette");
    auto& grid = holder.AddComponent<platform::engine::Grid>();
    grid.CellSize = {2.0f, 2.0f, 0.0f};
    auto& factory = holder.AddComponent<TarvaneColorDisplayFactory>();
    GameObject& sample = world.CreateGameObject("Sample");
    sample.AddComponent<TarvaneColorDisplay>();
    factory.Produce(sample, 0);
    // White and black come first, followed by ten hues: 2 + 10 = 12.
    ASSERT_EQ(factory.DisplayList.size(), 12u);
    std::vector<std::string> names;
    for (const auto& display : factory.DisplayList)
        names.push_back(display->gameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"white", "black", "0", "0.1", "0.2", "0.3", "0.4", "0.5",
                                               "0.6", "0.7", "0.8", "0.9"}));
    // The cells are filled in rows of four: index 5 is 1 * 4 + 1, so column 1 of row 1, and index
    // 11 is 2 * 4 + 3, so column 3 of row 2.
    EXPECT_EQ(factory.DisplayList[5]->transform().LocalPosition(), grid.CellToLocal(1, 1));
    EXPECT_EQ(factory.DisplayList[11]->transform().LocalPosition(), grid.CellToLocal(3, 2));
    factory.HueLevelCount = 2;
    factory.Produce(sample, 0);
    EXPECT_EQ(factory.DisplayList.size(), 4u);
    // The former displays leave the holder at once; otherwise old and new children would add up.
    EXPECT_EQ(holder.transform().ChildCount(), 4u);
    // Hues are spaced evenly by their count, so with two of them index 3 is the second hue at 1 /
    // 2.
    EXPECT_EQ(factory.DisplayList[3]->gameObject().Name(), "0.5");
    factory.HueLevelCount = 4;
    factory.Produce(sample, 0);
    EXPECT_EQ(factory.DisplayList.size(), 6u);
}

}  // namespace
}  // namespace DIDadezazev::Prototype
