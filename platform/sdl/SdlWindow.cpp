/*
 * Runs the game in an SDL window: it opens the window, turns SDL events into engine input, and
 * steps, draws and presents frames. TryOpen has to succeed before Run, Step or Frame is called, as
 * these use the renderer, the fonts and the scene it creates. Every frame goes in the same order:
 * events, world, drawing, present. The pointer mapping is shared state: refresh_size rebuilds it,
 * and the event handling, the viewport and the captures all read it. Pixels are read back before
 * the present within a frame, because SDL does not keep the back buffer's content afterwards.
 */
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Application.h"
#include "platform/engine/system/Device.h"
#include "platform/engine/system/Log.h"
#include "platform/engine/system/Screen.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudio.h"

namespace platform::sdl {

namespace {
// As the frame host: a killed process loses little of the preferences store.
constexpr std::uint64_t kPrefsSaveEveryFrames = 300;
constexpr std::uint64_t kDefaultScreenshotFrame = 60;
// Mouse pointers use id 0; fingers take ids from 1 so a touch screen and a mouse never collide.
constexpr int kFirstFingerPointer = 1;

int frame_rate() {
    // A target of zero or less counts as unset and gives 60.
    const int target = engine::Device::TargetFrameRate();
    return target > 0 ? target : 60;
}

std::uint64_t screenshot_frame() {
    const char* text = std::getenv("TARVANE_SCREENSHOT_FRAME");
    if (text == nullptr || *text == '\0') return kDefaultScreenshotFrame;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    // The whole text has to be a positive number: "120" gives 120, while "0" and "12x" fall back
    // to the default.
    return (end != text && *end == '\0' && value > 0) ? value : kDefaultScreenshotFrame;
}
}  // namespace

// The order matters. Scene renderers free their textures while the SDL renderer exists, and they
// refer to the fonts. The measurer holds a raw pointer to the font cache, so it is removed before
// the cache goes, and the cache goes before TTF_Quit. The checks let this run after a TryOpen that
// stopped halfway.
SdlWindow::~SdlWindow() {
    _frame_renderer.reset();
    engine::Text::SetMeasurer(nullptr);
    _scene.reset();
    _fonts.reset();
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    if (TTF_WasInit() > 0) TTF_Quit();
    if (_video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On failure the parts already made stay in the members, and the destructor releases them.
bool SdlWindow::TryOpen(const std::string& title, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    _video_started = true;
    SDL_Rect usable{0, 0, DefaultWidth, DefaultHeight};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    // A usable area of 1920 by 1040 gives a window of 585 by 1040, placed 667 from the area's left
    // edge.
    const PortraitArea size =
        known ? FitPortrait(usable.w, usable.h) : PortraitArea{0, 0, DefaultWidth, DefaultHeight};
    const int x = known ? usable.x + size.X : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = known ? usable.y + size.Y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    _window = SDL_CreateWindow(title.c_str(), x, y, size.Width, size.Height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr) {
        error = SDL_GetError();
        return false;
    }
    if (known) fit_frame(usable);
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    // Software rendering is the fallback. Neither call asks for vertical sync, so Run paces the
    // frames itself.
    if (_renderer == nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (_renderer == nullptr) {
        error = SDL_GetError();
        return false;
    }
    _fonts = std::make_unique<FontCache>();
    if (_fonts->IsUsable())
        engine::Text::SetMeasurer(
            [fonts = _fonts.get()](const engine::Text& text) { return fonts->Measure(text); });
    else
        engine::Log::Write(engine::LogChannel::Warning, "sdl: DejaVu Sans not found; text is not drawn");
    // Typed characters reach HandleEvent as SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
    // Needs the renderer for the pixel size, and gives the engine its screen size before the first
    // frame.
    refresh_size();
    _scene = std::make_unique<SceneRenderer>(_renderer, *_fonts);
    return true;
}

void SdlWindow::fit_frame(const SDL_Rect& usable) {
    // The window manager's frame (title bar, borders) has to fit the usable area as well, where
    // it is known this early.
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) != 0 ||
        top + bottom + left + right <= 0)
        return;
    // With 1920 by 1040 usable and a title bar of 30, the content shrinks to 568 by 1010.
    const PortraitArea size = FitPortrait(usable.w - left - right, usable.h - top - bottom);
    if (size.Width <= 0 || size.Height <= 0) return;
    SDL_SetWindowSize(_window, size.Width, size.Height);
    // SDL positions the content and not the frame, so the left and top borders are added.
    SDL_SetWindowPosition(_window, usable.x + left + size.X, usable.y + top + size.Y);
}

void SdlWindow::refresh_size() {
    int window_width = 1;
    int window_height = 1;
    int pixel_width = 1;
    int pixel_height = 1;
    SDL_GetWindowSize(_window, &window_width, &window_height);
    // The window size is in points and the output size in pixels; on a high-density display the
    // two differ, and the mapping needs both.
    SDL_GetRendererOutputSize(_renderer, &pixel_width, &pixel_height);
    // Any window shape shows the game at 9:16, with bars beside or above and below it.
    _mapping = PointerMapping::Letterboxed(window_width, window_height, pixel_width, pixel_height);
    apply_area();
    const PortraitArea area = _mapping.Area();
    // The engine sees only the game's area as its screen, so its layout does not include the bars.
    engine::Screen::SetSize(area.Width, area.Height);
}

void SdlWindow::apply_area() {
    // Also called after a screenshot, which takes the viewport away for a moment.
    if (_renderer == nullptr) return;
    const PortraitArea area = _mapping.Area();
    const SDL_Rect viewport{area.X, area.Y, area.Width, area.Height};
    SDL_RenderSetViewport(_renderer, &viewport);
}

// Gives a finger the lowest free id and keeps it until the finger lifts. With ids 1 and 2 in use,
// lifting the first frees 1 for the next finger.
int SdlWindow::finger_pointer(SDL_FingerID finger) {
    if (auto found = _fingers.find(finger); found != _fingers.end()) return found->second;
    int id = kFirstFingerPointer;
    while (
        std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    _fingers.emplace(finger, id);
    return id;
}

void SdlWindow::HandleEvent(engine::World& world, const SDL_Event& event) {
    engine::EventSystem& events = engine::EventSystem::Of(world);
    switch (event.type) {
        case SDL_QUIT:
            engine::Application::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for resizes by the user and by the program alike, so one case
            // covers both.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _window != nullptr) refresh_size();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events too; the copies SDL makes of them are skipped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            {
                const engine::Vector2 at = _mapping.WindowToScreen(static_cast<float>(event.button.x),
                                                                   static_cast<float>(event.button.y));
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    events.PointerDown(0, at);
                else
                    events.PointerUp(0, at);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves count only while the left button is held; plain hovering is not passed on.
            if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0)
                break;
            events.PointerMove(0, _mapping.WindowToScreen(static_cast<float>(event.motion.x),
                                                          static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Some systems report the wheel reversed; the sign is turned back so that scrolling
            // has one direction for the engine.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            events.Scroll(_mapping.WindowToScreen(static_cast<float>(event.wheel.mouseX),
                                                  static_cast<float>(event.wheel.mouseY)),
                          event.wheel.preciseY * flip);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = finger_pointer(event.tfinger.fingerId);
            const engine::Vector2 at = _mapping.TouchToScreen(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) events.PointerDown(id, at);
            if (event.type == SDL_FINGERMOTION) events.PointerMove(id, at);
            if (event.type == SDL_FINGERUP) {
                events.PointerUp(id, at);
                // Forgotten only after PointerUp has used the id, which then becomes free for
                // another finger.
                _fingers.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_TEXTINPUT:
            events.TextInput(event.text.text);
            break;
        case SDL_KEYDOWN:
            // Only editing and control keys are passed on here; the characters themselves arrive
            // as SDL_TEXTINPUT.
            if (event.key.keysym.sym == SDLK_BACKSPACE) events.KeyDown(engine::Key::Backspace);
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                events.KeyDown(engine::Key::Return);
            if (event.key.keysym.sym == SDLK_ESCAPE) events.KeyDown(engine::Key::Escape);
            break;
        default:
            break;
    }
}

// Empties the queue, so the world's next step sees all input that has arrived so far.
void SdlWindow::pump(engine::World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(world, event);
}

void SdlWindow::save_screenshot(const std::string& path) {
    // The whole window, bars included.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    // Reading with a null rectangle covers just the viewport, so the viewport is lifted to include
    // the bars and put back right after the read.
    SDL_RenderSetViewport(_renderer, nullptr);
    const bool read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                           surface->pitch) == 0;
    apply_area();
    if (read && SDL_SaveBMP(surface, path.c_str()) == 0)
        engine::Log::Write(engine::LogChannel::Info, "sdl: screenshot written to " + path);
    else
        engine::Log::Write(engine::LogChannel::Warning,
                           std::string("sdl: screenshot failed: ") + SDL_GetError());
    SDL_FreeSurface(surface);
}

void SdlWindow::attach_audio(engine::World& world) {
    if (_audio_attached) return;
    // Set before the attempt, so a missing device is tried and logged once and not in every Step.
    _audio_attached = true;
    std::string error;
    if (std::unique_ptr<SdlAudioBackend> audio = SdlAudioBackend::TryOpen(error))
        engine::AudioSystem::Of(world).SetBackend(std::move(audio));
    else
        engine::Log::Write(engine::LogChannel::Warning,
                           "sdl: no audio device (" + error + "); sounds stay silent");
}

// Steps and draws one frame with the caller's dt and does not wait or attach audio. It draws with
// a renderer of its own, made at first use, which keeps its own texture cache apart from the one
// in _scene.
void SdlWindow::Frame(engine::World& world, float dt, bool capture) {
    pump(world);
    world.RunFrame(dt);
    if (!_frame_renderer) _frame_renderer = std::make_unique<SceneRenderer>(_renderer, *_fonts);
    _frame_renderer->Draw(world);
    if (capture) {
        // The game's area: pixels in the engine's screen units.
        const PortraitArea area = _mapping.Area();
        _capture.Width = area.Width;
        _capture.Height = area.Height;
        _capture.Pixels.assign(
            static_cast<std::size_t>(_capture.Width) * static_cast<std::size_t>(_capture.Height), 0);
        // The row length is 4 bytes for each ARGB pixel. If the read fails, the capture is emptied
        // so that no stale picture remains.
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _capture.Pixels.data(),
                                 _capture.Width * 4) != 0)
            _capture = {};
    }
    SDL_RenderPresent(_renderer);
}

void SdlWindow::Run(engine::World& world, std::uint64_t max_frames) {
    using Clock = std::chrono::steady_clock;
    const char* screenshot = std::getenv("TARVANE_SCREENSHOT");
    const std::uint64_t shot_frame = screenshot_frame();
    attach_audio(world);
    SceneRenderer& scene = *_scene;
    float dt = 1.0f / static_cast<float>(frame_rate());
    // A max_frames of 0 runs until a quit is requested.
    for (std::uint64_t run = 0;
         !engine::Application::IsQuitRequested() && (max_frames == 0 || run < max_frames);) {
        const Clock::time_point start = Clock::now();
        pump(world);
        // Checked again because the events just handled may have asked to quit; the world then
        // gets no further step.
        if (engine::Application::IsQuitRequested()) break;
        world.RunFrame(dt);
        // Counted before the screenshot test, so the first frame is number 1.
        ++run;
        scene.Draw(world);
        if (screenshot != nullptr && *screenshot != '\0' && run == shot_frame) save_screenshot(screenshot);
        SDL_RenderPresent(_renderer);
        if (run % kPrefsSaveEveryFrames == 0) engine::Prefs::Save();
        // The rate is read again each frame, so a change of the target takes effect at once.
        const auto frame_length = std::chrono::duration<double>(1.0 / frame_rate());
        // The wait is measured from the frame's start, so the work done is part of it; a late
        // frame does not wait.
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frame_length));
        // The next step gets the real length of this frame, waiting included: 20 ms of work at a
        // target of 60 gives about 0.02.
        dt = std::chrono::duration<float>(Clock::now() - start).count();
    }
    world.Quit();
    // Saved after Quit, so preferences written while the world shuts down are stored too.
    engine::Prefs::Save();
}

// Runs one frame as Run does, but with the caller's dt and without pacing, screenshots or saving
// preferences.
void SdlWindow::Step(engine::World& world, float dt) {
    attach_audio(world);
    pump(world);
    world.RunFrame(dt);
    _scene->Draw(world);
    SDL_RenderPresent(_renderer);
}

bool SdlWindow::TryCapture(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    // The game's area (the reads are relative to the renderer's viewport), pixels in the engine's
    // screen units.
    const PortraitArea area = _mapping.Area();
    width = area.Width;
    height = area.Height;
    // An empty area fails before the buffer is touched, though width and height have already been
    // set.
    if (width <= 0 || height <= 0) return false;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    return SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
}

engine::Vector2 SdlWindow::ScreenToWindow(engine::Vector2 screen) const {
    return _mapping.ScreenToWindow(screen);
}

}  // namespace platform::sdl
