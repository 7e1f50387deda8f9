#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "platform/engine/canvas/CanvasUpdate.h"
#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Vector2.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {
class Image;
class Sprite;
class Text;
}  // namespace platform::engine

namespace platform::sdl {

class FontCache;

// Draws one frame of a world onto an SDL renderer whose output is the engine's screen: the scene's
// sprites through each camera (lowest depth first; within a camera by sorting order, then farther
// depth first), then every canvas graphic in the canvas draw order. PNG sprites are drawn as
// textures tinted by their renderer's colour (flipped and turned with their object); plain sprites
// and images are filled rectangles; skeletons are drawn as their tinted area. Text goes through
// the font cache; masks clip by their screen rectangle.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, FontCache& fonts) : _renderer(renderer), _fonts(fonts) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(engine::World& world);

    engine::Color Background = {0.08f, 0.09f, 0.12f, 1.0f};

private:
    void draw_sprites(engine::World& world);
    void draw_canvas(engine::World& world);
    void draw_graphic(const engine::CanvasGraphic& item);
    void draw_image(const engine::Image& image, SDL_FRect rect);
    void draw_text(const engine::Text& text, SDL_FRect rect, float scale);
    void fill(SDL_FRect rect, const engine::Color& color);
    // The texture of a PNG sprite, decoded once; null when it has no image or does not decode.
    SDL_Texture* texture_of(const std::shared_ptr<const engine::Sprite>& sprite);
    // Screen pixels (lower left) to renderer pixels (upper left), as the box around the points.
    SDL_FRect to_output(engine::Vector2 lower, engine::Vector2 upper) const;
    std::optional<SDL_Rect> clip_of(const engine::CanvasGraphic& item) const;

    SDL_Renderer* _renderer;
    FontCache& _fonts;
    int _output_height = 0;
    // Sprites are kept alive with their textures, so an address is never reused for another one.
    std::map<const engine::Sprite*, std::pair<std::shared_ptr<const engine::Sprite>, SDL_Texture*>> _textures;
};

}  // namespace platform::sdl
