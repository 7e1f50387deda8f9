#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/World.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/PointerMapping.h"
#include "platform/sdl/SceneRenderer.h"

namespace platform::sdl {

class SceneRenderer;

// A desktop window that shows a world and feeds it the mouse, touch and keyboard: the real-time
// frame loop of the engine with drawing after every frame. Closing the window asks the engine to
// quit; the loop then ends like the frame host's (the quit callback, a save of the preferences).
// Sounds play through the default audio device when there is one.
//
// The window opens at the largest 9:16 size that fits the display's usable area; whatever shape
// the user gives it, the game keeps 9:16 in the middle with bars around it (the engine's screen
// is that area).
//
// TARVANE_SCREENSHOT=<path>.bmp writes the frame numbered TARVANE_SCREENSHOT_FRAME (default 60).
class SdlWindow {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and its renderer and installs the text measurer; false with `error`.
    bool TryOpen(const std::string& title, std::string& error);
    // Runs until a quit is requested, or for max_frames frames when that is above 0.
    void Run(engine::World& world, std::uint64_t max_frames = 0);
    // One frame without waiting: the queued events, the world's frame of dt seconds, the drawing.
    void Step(engine::World& world, float dt);
    // The last drawn frame of the game's area as 0xAARRGGBB pixels, rows from the top; false when
    // it cannot be read.
    bool TryCapture(std::vector<std::uint32_t>& pixels, int& width, int& height);
    // The whole window, bars included, as a BMP file.
    void SaveScreenshot(const std::string& path) { save_screenshot(path); }
    // The window pixel of a point in screen pixels (lower left origin).
    engine::Vector2 ScreenToWindow(engine::Vector2 screen) const;

    // The pixels of one drawn frame: ARGB8888, rows from the top.
    struct Capture {
        int Width = 0;
        int Height = 0;
        std::vector<std::uint32_t> Pixels;
    };
    // One frame of the loop without its pacing (tests that drive the game): the queued events,
    // the world's frame and the drawing; with `capture` the drawn pixels are kept in LastCapture.
    void Frame(engine::World& world, float dt, bool capture = false);
    const Capture& LastCapture() const { return _capture; }

    // One SDL event, as the engine sees it (public for the loop's tests).
    void HandleEvent(engine::World& world, const SDL_Event& event);
    const PointerMapping& Mapping() const { return _mapping; }
    // The SDL window (null before TryOpen), for what the desktop does to it: resizing, moving.
    SDL_Window* Native() const { return _window; }
    void SetMapping(const PointerMapping& mapping) { _mapping = mapping; }

private:
    void refresh_size();
    void fit_frame(const SDL_Rect& usable);
    // The renderer draws into the game's area.
    void apply_area();
    void pump(engine::World& world);
    void attach_audio(engine::World& world);
    int finger_pointer(SDL_FingerID finger);
    void save_screenshot(const std::string& path);

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<FontCache> _fonts;
    std::unique_ptr<SceneRenderer> _scene;
    bool _audio_attached = false;
    PointerMapping _mapping;
    std::map<SDL_FingerID, int> _fingers;
    bool _video_started = false;
    Capture _capture;
    // Frame's renderer, kept so that its decoded pictures stay between frames.
    std::unique_ptr<SceneRenderer> _frame_renderer;
};

}  // namespace platform::sdl
