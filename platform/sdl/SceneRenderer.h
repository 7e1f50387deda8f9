#pragma once

#include <SDL.h>

#include <optional>

#include "platform/engine/canvas/CanvasUpdate.h"
#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Vector2.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {
class Image;
class Text;
}  // namespace platform::engine

namespace platform::sdl {

class FontCache;

// Draws one frame of a world onto an SDL renderer whose output is the engine's screen: the scene's
// sprites through each camera (lowest depth first), then every canvas graphic in the canvas draw
// order. Images are filled rectangles (a sprite's colour tints them), text goes through the font
// cache; masks clip by their screen rectangle.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, FontCache& fonts) : _renderer(renderer), _fonts(fonts) {}

    void Draw(engine::World& world);

    engine::Color Background = {0.08f, 0.09f, 0.12f, 1.0f};

private:
    void draw_sprites(engine::World& world);
    void draw_canvas(engine::World& world);
    void draw_graphic(const engine::CanvasGraphic& item);
    void draw_image(const engine::Image& image, SDL_FRect rect);
    void draw_text(const engine::Text& text, SDL_FRect rect, float scale);
    void fill(SDL_FRect rect, const engine::Color& color);
    // Screen pixels (lower left) to renderer pixels (upper left), as the box around the points.
    SDL_FRect to_output(engine::Vector2 lower, engine::Vector2 upper) const;
    std::optional<SDL_Rect> clip_of(const engine::CanvasGraphic& item) const;

    SDL_Renderer* _renderer;
    FontCache& _fonts;
    int _output_height = 0;
};

}  // namespace platform::sdl
