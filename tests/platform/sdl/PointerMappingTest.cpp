/*
 * Checks how SDL input positions turn into engine screen pixels, first as plain arithmetic and
 * then through real events. The mapping tests call PointerMapping and FitPortrait directly: SDL
 * counts y down from the top, the engine counts it up from the bottom, and a letterboxed window
 * shifts the origin to the corner of the game's area. The window tests pass hand-made SDL events
 * to SdlWindow::HandleEvent and read the outcome from the world's EventSystem, a scroll handler or
 * the application's quit flag.
 */
#include "platform/sdl/PointerMapping.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Screen.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {
namespace {

// The four numbers of the mapping are the window's width and height in points, then the drawable's
// width and height in pixels; the two sizes differ on a high-density display.
struct MappingCase {
    const char* name;
    PointerMapping mapping;
    float x, y;
    float expected_x, expected_y;
};

TEST(PointerMappingTest, WindowPointsBecomePixelsFromTheLowerLeft) {
    const MappingCase cases[] = {
        {"top left", {540, 960, 540, 960}, 0.0f, 0.0f, 0.0f, 960.0f},
        {"bottom right", {540, 960, 540, 960}, 540.0f, 960.0f, 540.0f, 0.0f},
        {"middle", {540, 960, 540, 960}, 270.0f, 240.0f, 270.0f, 720.0f},
        {"double density", {540, 960, 1080, 1920}, 100.0f, 100.0f, 200.0f, 1720.0f},
        {"minimised window", {0, 0, 0, 0}, 5.0f, 5.0f, 0.0f, 0.0f},
    };
    for (const MappingCase& c : cases) {
        // With double density the point (100, 100) is scaled by 2 and flipped: x = 200, y = 1920 -
        // 200 = 1720. A minimised window has no size to divide by, so it has to give (0, 0) and
        // not NaN or infinity.
        const engine::Vector2 at = c.mapping.WindowToScreen(c.x, c.y);
        EXPECT_FLOAT_EQ(at.x, c.expected_x) << c.name;
        EXPECT_FLOAT_EQ(at.y, c.expected_y) << c.name;
    }
}

TEST(PointerMappingTest, TouchFractionsBecomePixelsFromTheLowerLeft) {
    const PointerMapping mapping{540, 960, 1080, 1920};
    // Touches come as fractions of the window, so only the pixel size matters: x = 0.25 * 1080 =
    // 270, and y = 1920 - 0.25 * 1920 = 1440.
    const engine::Vector2 at = mapping.TouchToScreen(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(at.x, 270.0f);
    EXPECT_FLOAT_EQ(at.y, 1440.0f);
}

TEST(PointerMappingTest, AnyWindowShapeShowsTheGameAtNineToSixteenInItsMiddle) {
    struct Case {
        const char* name;
        int width, height;
        PortraitArea expected;
    };
    const Case cases[] = {
        {"portrait already", 540, 960, {0, 0, 540, 960}},
        {"wide: bars left and right", 900, 700, {253, 0, 393, 700}},
        {"narrow: bars above and below", 400, 940, {0, 114, 400, 711}},
        {"a 900-high desktop", 1440, 900, {467, 0, 506, 900}},
        {"nothing to show", 0, 700, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The side that is too long is cut to 9:16, and both the size and the offset drop their
        // fractions. For 900 x 700 the width is 700 * 9 / 16 = 393.75, so 393, and the left bar is
        // (900 - 393) / 2 = 253.5, so 253. For 400 x 940 the height is 400 * 16 / 9 = 711 and the
        // bar is 114. A window without width gives an empty area.
        const PortraitArea area = FitPortrait(c.width, c.height);
        EXPECT_EQ(area.X, c.expected.X) << c.name;
        EXPECT_EQ(area.Y, c.expected.Y) << c.name;
        EXPECT_EQ(area.Width, c.expected.Width) << c.name;
        EXPECT_EQ(area.Height, c.expected.Height) << c.name;
    }
}

TEST(PointerMappingTest, InALetterboxedWindowTheGamesAreaIsTheScreen) {
    // 900 x 700 points on a drawable of twice the pixels: the game's area is 787 x 1400 pixels
    // from 506 pixels in.
    const PointerMapping mapping = PointerMapping::Letterboxed(900, 700, 1800, 1400);
    // 1400 * 9 / 16 is 787.5 and is cut to 787; the bar beside it is (1800 - 787) / 2 = 506.5, cut
    // to 506.
    EXPECT_EQ(mapping.Area().Width, 787);
    EXPECT_EQ(mapping.Area().Height, 1400);
    // Area() is in drawable pixels while WindowToScreen takes points, hence the division by 2. The
    // bottom of the window, y = 700, is the engine's y = 0.
    const engine::Vector2 corner =
        mapping.WindowToScreen(static_cast<float>(mapping.Area().X) / 2.0f, 700.0f);
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
    // A click in a bar lies outside the screen; every point maps back where it came from.
    EXPECT_LT(mapping.WindowToScreen(10.0f, 350.0f).x, 0.0f);
    // The two conversions must be inverses, bars and density included, or a position handed back
    // to SDL would miss the spot it was read from.
    const engine::Vector2 back = mapping.ScreenToWindow(mapping.WindowToScreen(450.0f, 123.0f));
    EXPECT_FLOAT_EQ(back.x, 450.0f);
    EXPECT_FLOAT_EQ(back.y, 123.0f);
}

// Gives each test a fresh world and a window that was never opened on a display: events go
// straight to HandleEvent, and the mapping is set by hand to one pixel per point, so only the flip
// of y changes a position.
class WindowEventTest : public ::testing::Test {
protected:
    engine::World world;
    SdlWindow window;

    void SetUp() override { window.SetMapping({540, 960, 540, 960}); }

    void Send(const SDL_Event& event) { window.HandleEvent(world, event); }
    // Press and release share SDL's button layout, so one builder serves both types. A test passes
    // SDL_TOUCH_MOUSEID as which to imitate the mouse events SDL derives from touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
};

TEST_F(WindowEventTest, MousePressAndReleaseReachTheEventSystemInEnginePixels) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
    engine::EventSystem& events = engine::EventSystem::Of(world);
    EXPECT_TRUE(events.GetPointer(0));
    EXPECT_FLOAT_EQ(events.PointerPosition(0).x, 100.0f);
    // 60 points below the top of a 960-high window is 960 - 60 = 900 from the bottom.
    EXPECT_FLOAT_EQ(events.PointerPosition(0).y, 900.0f);
    Send(Mouse(SDL_MOUSEBUTTONUP, 100, 60));
    EXPECT_FALSE(events.GetPointer(0));
}

TEST_F(WindowEventTest, MouseCopiesOfTouchesAreSkippedAndFingersGetTheirOwnPointers) {
    // SDL can report one touch both as a finger and as a mouse. If the mouse copy were handled
    // too, a single tap would press two pointers.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_TOUCH_MOUSEID));
    engine::EventSystem& events = engine::EventSystem::Of(world);
    EXPECT_FALSE(events.GetPointer(0));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    Send(finger);
    // Pointer 0 belongs to the mouse, so the first finger gets pointer 1 whatever SDL calls it;
    // here its id is 77. The release must find the same pointer again through that id.
    EXPECT_TRUE(events.GetPointer(1));
    EXPECT_FLOAT_EQ(events.PointerPosition(1).y, 480.0f);
    finger.type = SDL_FINGERUP;
    Send(finger);
    EXPECT_FALSE(events.GetPointer(1));
}

// Records the wheel events that reach an object under the whole screen.
class WheelRecorder : public engine::Behaviour, public engine::IScrollHandler {
public:
    void OnScroll(engine::PointerEventData& data) override {
        Seen.push_back({data.Position.x, data.Position.y, data.ScrollDelta.y});
    }
    std::vector<std::array<float, 3>> Seen;
};

TEST_F(WindowEventTest, TheMouseWheelReachesTheScrollHandlerUnderTheMouse) {
    engine::GameObject& canvas_object = world.CreateGameObject("UIRoot");
    engine::RectTransform& root = EnsureRectTransform(canvas_object);
    auto& canvas = canvas_object.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas_object.AddComponent<engine::GraphicRaycaster>();
    // The screen size is static and outlives a test, so it is set here to agree with the window
    // mapping of SetUp; otherwise the wheel's position and the canvas would use different scales.
    engine::Screen::SetSize(540, 960);
    engine::GameObject& pad = world.CreateGameObject("Pad", &root);
    // Larger than the 540 x 960 screen on both sides, so the mouse position is sure to fall on the
    // pad.
    EnsureRectTransform(pad).SetSizeDelta({2000, 2000});
    pad.AddComponent<engine::Image>();
    auto& recorder = pad.AddComponent<WheelRecorder>();

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 60;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.0f;
    Send(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // a flipped wheel reports the other sign
    Send(wheel);
    // A wheel event that stems from a touch must be dropped, so the recorder still holds two
    // entries after this third send.
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    Send(wheel);
    const std::vector<std::array<float, 3>> expected{{100.0f, 900.0f, 2.0f}, {100.0f, 900.0f, -2.0f}};
    EXPECT_EQ(recorder.Seen, expected);
}

TEST_F(WindowEventTest, ClosingTheWindowAsksTheEngineToQuit) {
    // The quit request is static. Clearing it first keeps an earlier request from passing this
    // test, and clearing it at the end keeps this one from reaching later tests.
    engine::Application::ClearQuitRequest();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    engine::Application::ClearQuitRequest();
}

}  // namespace
}  // namespace platform::sdl
