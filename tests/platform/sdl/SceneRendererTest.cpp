/*
 * Draws small canvases with SceneRenderer into a memory surface and compares single pixels, and
 * checks the fonts that text is drawn and measured with. A test builds its objects with Node and
 * Panel, calls Draw once, then reads colours with Pixel. Canvas positions count from the centre
 * with y up, while pixels count from the top left with y down, so a canvas point (x, y) lands at
 * pixel (50 + x, 50 - y). Tests that need installed fonts skip themselves where those are absent.
 */
#include "platform/sdl/SceneRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Mask.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/system/Screen.h"
#include "platform/sdl/FontCache.h"

namespace platform::sdl {
namespace {

using engine::Color;
using engine::Vector2;

// Canvas units, surface pixels and the engine's screen size all use this one number, which is what
// keeps one unit equal to one pixel.
constexpr int kSize = 100;

// A 100 x 100 overlay canvas (one unit per pixel, origin at the centre) drawn by the software
// renderer into a surface, so the pixels can be read without a display.
class SceneRendererTest : public ::testing::Test {
protected:
    engine::World world;
    engine::RectTransform* root = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    FontCache fonts;

    void SetUp() override {
        engine::Screen::SetSize(kSize, kSize);
        // The 32-bit ARGB format is what lets Pixel read a whole pixel as one Uint32 and mask the
        // alpha off.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        engine::GameObject& canvas_object = world.CreateGameObject("UIRoot");
        root = &EnsureRectTransform(canvas_object);
        // No canvas update is made here: drawing must settle the canvas by itself.
        canvas_object.AddComponent<engine::Canvas>().SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    }
    void TearDown() override {
        // The software renderer draws into the surface, so it has to go before the surface is
        // freed.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    // Adds a rectangle under the given parent, or under the canvas root when parent is null. The
    // position is that of the rectangle's centre, measured from the centre of its parent.
    engine::RectTransform& Node(const std::string& name, Vector2 position, Vector2 size,
                                engine::Transform* parent = nullptr) {
        engine::RectTransform& rect =
            EnsureRectTransform(world.CreateGameObject(name, parent ? parent : root));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    engine::Image& Panel(const std::string& name, Vector2 position, Vector2 size, Color color,
                         engine::Transform* parent = nullptr) {
        engine::Image& image = Node(name, position, size, parent).gameObject().AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    void Draw() {
        SceneRenderer scene(renderer, fonts);
        scene.Background = Color::Black();
        scene.Draw(world);
        // SDL may queue drawing commands; presenting carries them out, so the surface holds the
        // picture before Pixel looks at it.
        SDL_RenderPresent(renderer);
    }
    // The pixel at x from the left, y from the top, as 0xRRGGBB.
    Uint32 Pixel(int x, int y) const {
        // Rows are stepped by pitch, which is in bytes and may exceed width * 4; only then is the
        // row indexed as 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFFu;
    }
};

TEST_F(SceneRendererTest, ImagesFillTheirRectanglesBackToFront) {
    Panel("Red", {-20.0f, 20.0f}, {40.0f, 20.0f}, {1.0f, 0.0f, 0.0f, 1.0f});  // x 10..50, y from top 20..40
    Panel("Blue", {0.0f, 20.0f}, {20.0f, 20.0f}, {0.0f, 0.0f, 1.0f, 1.0f});   // x 40..60, over the red
    Panel("Hidden", {30.0f, -30.0f}, {20.0f, 20.0f}, Color::White()).gameObject().SetActive(false);
    Draw();
    // (45, 25) lies in both panels and must show blue, the later sibling. (5, 25) is left of the
    // red and (15, 45) below it. (80, 80) is the centre of the inactive white panel, so it stays
    // background.
    const struct {
        int x, y;
        Uint32 rgb;
    } cases[] = {{15, 25, 0xFF0000}, {45, 25, 0x0000FF}, {55, 35, 0x0000FF},
                 {5, 25, 0x000000},  {15, 45, 0x000000}, {80, 80, 0x000000}};
    for (const auto& c : cases)
        EXPECT_EQ(Pixel(c.x, c.y), c.rgb) << c.x << "," << c.y;
}

TEST_F(SceneRendererTest, GroupAlphaFadesAndMasksClip) {
    // The centre of this panel is pixel (50 - 30, 50 + 30) = (20, 80). A group alpha of 0 must
    // hide it although its own colour is opaque white.
    engine::Image& faded = Panel("Faded", {-30.0f, -30.0f}, {20.0f, 20.0f}, Color::White());
    faded.gameObject().AddComponent<engine::CanvasGroup>().Alpha = 0.0f;
    engine::RectTransform& frame = Node("Frame", {20.0f, 0.0f}, {20.0f, 20.0f});  // x 60..80, y 40..60
    frame.gameObject().AddComponent<engine::RectMask2D>();
    // Without the mask this panel would span x 40..100 around the frame's centre at 70. Pixels 55
    // and 85 lie inside that span but outside the frame's 60..80, so they show the clipping on
    // both sides.
    Panel("Wide", {0.0f, 0.0f}, {60.0f, 10.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, &frame);
    Draw();
    EXPECT_EQ(Pixel(20, 80), 0x000000u);
    EXPECT_EQ(Pixel(70, 50), 0x00FF00u);
    EXPECT_EQ(Pixel(55, 50), 0x000000u);
    EXPECT_EQ(Pixel(85, 50), 0x000000u);
}

TEST_F(SceneRendererTest, TextLabelsDrawInsideTheirRectangleAndAreMeasuredByTheFont) {
    if (!fonts.IsUsable()) GTEST_SKIP() << "DejaVu Sans is not installed";
    engine::Text& label =
        Node("Label", {0.0f, 0.0f}, {80.0f, 40.0f}).gameObject().AddComponent<engine::Text>();
    // Holds one bold and one plain letter; the tags are markup and must be neither drawn nor
    // measured.
    label.SetText("<b>H</b>H");
    label.FontSize = 30;
    label.Alignment = engine::TextAnchor::MiddleCenter;
    Draw();
    int lit_inside = 0;
    int lit_outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The 80 x 40 label is centred on the 100 x 100 surface, which gives x 10..90 and y
            // 30..70. Any lit pixel beyond that means the text was misplaced or spilled over.
            const bool inside = x >= 10 && x < 90 && y >= 30 && y < 70;
            if (Pixel(x, y) != 0) ++(inside ? lit_inside : lit_outside);
        }
    EXPECT_GT(lit_inside, 50);
    EXPECT_EQ(lit_outside, 0);

    const Vector2 one = fonts.Measure(label);
    label.SetText("HH\nHHHH");
    const Vector2 two = fonts.Measure(label);
    EXPECT_GT(one.x, 20.0f);
    // Four letters against two should be about twice as wide; the factor 1.5 leaves room for the
    // bold letter. If the tags were measured as letters, the first label would be too wide for
    // this to hold. The second line must double the height, to within a pixel.
    EXPECT_GT(two.x, one.x * 1.5f);
    EXPECT_NEAR(two.y, one.y * 2.0f, 1.0f);
}

// HasCjk looks only at the text, so its checks run on any machine; the skip comes after them and
// before the first use of a font file.
TEST(FontCacheTest, ChineseTextTakesTheCjkFaceAndLatinTextDejaVu) {
    EXPECT_TRUE(FontCache::HasCjk("阵营: Camp1"));
    EXPECT_TRUE(FontCache::HasCjk("x\xEF\xBC\x9A"));  // a full-width colon
    EXPECT_FALSE(FontCache::HasCjk("Wave 1/3"));
    EXPECT_FALSE(FontCache::HasCjk("caf\xC3\xA9 \xE2\x82\xAC"));  // accents and the euro sign
    FontCache fonts;
    if (!fonts.IsUsable() || !std::filesystem::exists(FontCache::CjkFace))
        GTEST_SKIP() << "DejaVu Sans or WenQuanYi Micro Hei is not installed";
    TTF_Font* latin = fonts.FontFor("Energy", 24, false, false);
    TTF_Font* cjk = fonts.FontFor("伤害量", 24, false, false);
    ASSERT_NE(cjk, nullptr);
    EXPECT_NE(cjk, latin);
    // Latin text must give the very same handle as asking for the plain font, so equal size and
    // style share one opened face.
    EXPECT_EQ(latin, fonts.Font(24, false, false));
    EXPECT_GT(fonts.MeasureLine("伤害量", 24, false, false).x, 40.0f) << "the glyphs have width";
}

}  // namespace
}  // namespace platform::sdl
