/*
 * Turns the active objects of a world into SDL draw calls, one frame per Draw. Draw clears the
 * target, then paints the scene items camera by camera and lays the canvas graphics over them.
 * Both passes compute a box in engine pixels, turn it over with to_output and end in a textured
 * copy or a flat fill. Decoded pictures stay in _textures from frame to frame, while text textures
 * are made and freed at each use. The output height is read at the start of Draw, and the other
 * steps depend on it.
 */
#include "platform/sdl/SceneRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "platform/engine/anim/Skeleton.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Mask.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/system/Log.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/TextLayout.h"

namespace platform::sdl {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {
Uint8 channel(float value) {
    // Out-of-range values are clamped before the cast, so they cannot wrap around; 0.5 becomes
    // 128.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

template <class T>
void collect(engine::Transform& node, std::vector<T*>& found) {
    // An inactive object hides its whole subtree, whereas a disabled component below skips only
    // itself and its children are still visited. Parents are collected before children, and the
    // stable sorts keep that order for ties.
    if (!node.gameObject().IsActiveInHierarchy()) return;
    if (T* component = node.gameObject().GetComponent<T>(); component && component->IsActiveAndEnabled())
        found.push_back(component);
    for (engine::Transform* child : node.Children())
        collect(*child, found);
}

template <class T>
std::vector<T*> all_of(engine::World& world) {
    std::vector<T*> found;
    for (engine::Transform* root : world.Roots())
        collect(*root, found);
    return found;
}

// The box around a rectangle's four world corners, in screen pixels.
std::pair<Vector2, Vector2> screen_box(engine::Canvas& canvas, const engine::RectTransform& rect) {
    // The box starts inside out, so the first corner sets both ends. A turned rectangle gets the
    // larger upright box around it.
    Vector2 lower{1e30f, 1e30f};
    Vector2 upper{-1e30f, -1e30f};
    for (const Vector3& corner : rect.GetWorldCorners()) {
        const Vector2 p = canvas.WorldToScreen(corner);
        lower = {std::min(lower.x, p.x), std::min(lower.y, p.y)};
        upper = {std::max(upper.x, p.x), std::max(upper.y, p.y)};
    }
    return {lower, upper};
}

// Tells whether a mask on the same object wants its own picture left out. This affects only that
// graphic; clip_of still clips by every mask listed for an item.
bool hides_own_graphic(const engine::Graphic& graphic) {
    const auto* mask = graphic.gameObject().GetComponent<engine::Mask>();
    return mask != nullptr && mask->IsActiveAndEnabled() && !mask->ShowMaskGraphic;
}
}  // namespace

void SceneRenderer::Draw(engine::World& world) {
    // The renderer's viewport is the game's area; the rest of the window (bars) stays black.
    SDL_Rect area{};
    SDL_RenderGetViewport(_renderer, &area);
    // to_output subtracts from this height, so it has to be set before anything of the frame is
    // drawn.
    _output_height = area.h;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    // SDL clears the entire target and ignores the viewport, which is what blackens the bars. The
    // background therefore has to be a separate fill, which the viewport does limit.
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawColor(_renderer, channel(Background.r), channel(Background.g), channel(Background.b),
                           255);
    // Drawing coordinates are relative to the viewport, so the area starts at 0, 0 here and not at
    // area.x, area.y.
    const SDL_Rect whole{0, 0, area.w, area.h};
    SDL_RenderFillRect(_renderer, &whole);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    draw_sprites(world);
    draw_canvas(world);
    // The last graphic may have left its mask's clip set; it must not carry over to whatever is
    // drawn next.
    SDL_RenderSetClipRect(_renderer, nullptr);
}

SDL_FRect SceneRenderer::to_output(Vector2 lower, Vector2 upper) const {
    // The upper edge in engine pixels becomes the top edge of the output: with a height of 1600,
    // the corners (100, 200) and (300, 500) give x 100, y 1100, width 200 and height 300.
    return {lower.x, static_cast<float>(_output_height) - upper.y, upper.x - lower.x, upper.y - lower.y};
}

void SceneRenderer::fill(SDL_FRect rect, const Color& color) {
    if (color.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
    SDL_SetRenderDrawColor(_renderer, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    SDL_RenderFillRectF(_renderer, &rect);
}

// Has to run while the SDL renderer still exists, because destroying a renderer also frees its
// textures. SdlWindow resets its scene renderers first for this reason.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, entry] : _textures)
        if (entry.second != nullptr) SDL_DestroyTexture(entry.second);
}

SDL_Texture* SceneRenderer::texture_of(const std::shared_ptr<const engine::Sprite>& sprite) {
    // Null tells the callers to fall back to a filled rectangle in the sprite's colour.
    if (!sprite || !sprite->Png()) return nullptr;
    if (auto found = _textures.find(sprite.get()); found != _textures.end()) return found->second.second;
    const std::vector<std::uint8_t>& png = *sprite->Png();
    SDL_Texture* texture = nullptr;
    // The last argument hands the stream to SDL_image, which closes it whether or not the decoding
    // succeeds.
    if (SDL_RWops* bytes = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())))
        texture = IMG_LoadTexture_RW(_renderer, bytes, 1);
    if (texture == nullptr)
        engine::Log::Write(engine::LogChannel::Warning, "sdl: sprite " + sprite->Name() + " does not decode");
    else
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A failed decode is stored as null too, so a broken sprite is tried and logged once and not
    // in every frame.
    _textures[sprite.get()] = {sprite, texture};
    return texture;
}

namespace {
// One thing drawn in the scene: a sprite or a skeleton's area.
struct SceneItem {
    // Exactly one of renderer and skeleton is set; draw_sprites chooses the drawing path by
    // testing skeleton.
    const engine::Renderer* renderer = nullptr;
    const engine::SkeletonAnimation* skeleton = nullptr;
    int order = 0;
    float depth = 0.0f;
    int layer = 0;
};
}  // namespace

void SceneRenderer::draw_sprites(engine::World& world) {
    std::vector<engine::Camera*> cameras = all_of<engine::Camera>(world);
    std::stable_sort(cameras.begin(), cameras.end(), [](const engine::Camera* a, const engine::Camera* b) {
        return a->Depth() < b->Depth();
    });
    std::vector<SceneItem> items;
    for (const engine::SpriteRenderer* sprite : all_of<engine::SpriteRenderer>(world))
        items.push_back({sprite, nullptr, sprite->SortingOrder, sprite->transform().Position().z,
                         sprite->gameObject().Layer()});
    // Skeletons have no sorting order here and take 0, so among sprites of order 0 they are placed
    // by depth alone.
    for (const engine::SkeletonAnimation* skeleton : all_of<engine::SkeletonAnimation>(world))
        if (skeleton->HasData())
            items.push_back(
                {nullptr, skeleton, 0, skeleton->transform().Position().z, skeleton->gameObject().Layer()});
    // Lower orders first; within an order the farther (greater depth) first, so nearer units cover them.
    std::stable_sort(items.begin(), items.end(), [](const SceneItem& a, const SceneItem& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const engine::Camera* camera : cameras) {
        for (const SceneItem& item : items) {
            // The range test comes first because shifting by a negative or too large count is
            // undefined. Layer 5, for example, needs bit 32 in the camera's mask.
            if (item.layer < 0 || item.layer > 31 || (camera->CullingMask() & (1 << item.layer)) == 0)
                continue;
            const engine::Bounds bounds =
                item.skeleton ? item.skeleton->GetBounds() : item.renderer->GetBounds();
            // The box depends on the camera, so it is worked out again for each one; an item that
            // two cameras show is drawn twice.
            const Vector3 lower = camera->WorldToScreenPoint(bounds.Min());
            const Vector3 upper = camera->WorldToScreenPoint(bounds.Max());
            const SDL_FRect box = to_output(Vector2::From(lower), Vector2::From(upper));
            if (item.skeleton != nullptr) {
                fill(box, item.skeleton->Tint);
                continue;
            }
            const auto* sprite = static_cast<const engine::SpriteRenderer*>(item.renderer);
            Color color = sprite->Tint;
            // A null texture means a plain or undecodable sprite, which drops through to the flat
            // fill below.
            if (SDL_Texture* texture = texture_of(sprite->GetSprite())) {
                if (color.a <= 0.0f || box.w <= 0.0f || box.h <= 0.0f) continue;
                SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
                SDL_SetTextureAlphaMod(texture, channel(color.a));
                const Vector3 scale = sprite->transform().LossyScale();
                int flip = SDL_FLIP_NONE;
                // The flag and a negative scale cancel each other out: a sprite with FlipX set and
                // scale.x of -1 is drawn unflipped.
                if (sprite->FlipX != (scale.x < 0.0f)) flip |= SDL_FLIP_HORIZONTAL;
                if (sprite->FlipY != (scale.y < 0.0f)) flip |= SDL_FLIP_VERTICAL;
                // The engine turns counter-clockwise, SDL clockwise.
                const double angle = -static_cast<double>(sprite->transform().RotationZ());
                // The null source takes the whole picture, and the null centre makes it turn about
                // the middle of the box.
                SDL_RenderCopyExF(_renderer, texture, nullptr, &box, angle, nullptr,
                                  static_cast<SDL_RendererFlip>(flip));
                continue;
            }
            if (const auto& picture = sprite->GetSprite())
                color = multiply(color, Color::FromRgba32(picture->Rgba()));
            fill(box, color);
        }
    }
}

void SceneRenderer::draw_canvas(engine::World& world) {
    // As the pointer does before it hit-tests: rectangles settled (and the canvas service made in a
    // world where nothing asked for it yet).
    engine::CanvasUpdate::Of(world).Rebuild();
    for (const engine::CanvasGraphic& item : engine::CanvasUpdate::DrawOrder(world))
        draw_graphic(item);
}

// Intersects the screen boxes of all masks over the item. No value means there is no mask and the
// drawing is unclipped; a value with no size means that nothing can show. draw_graphic relies on
// this difference.
std::optional<SDL_Rect> SceneRenderer::clip_of(const engine::CanvasGraphic& item) const {
    std::optional<SDL_Rect> clip;
    for (const engine::RectTransform* mask : item.Masks) {
        engine::Canvas* canvas = engine::Canvas::Of(mask->gameObject());
        // A mask is measured on the canvas it belongs to; the item's own canvas stands in when
        // none is found.
        if (canvas == nullptr) canvas = item.canvas;
        const auto [lower, upper] = screen_box(*canvas, *mask);
        const SDL_FRect box = to_output(lower, upper);
        SDL_Rect rect{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                      static_cast<int>(std::ceil(box.w)), static_cast<int>(std::ceil(box.h))};
        if (clip) {
            SDL_Rect both{};
            // Masks that do not overlap give an explicit empty rectangle, and it stays empty
            // whatever masks follow.
            if (!SDL_IntersectRect(&*clip, &rect, &both)) both = {0, 0, 0, 0};
            rect = both;
        }
        clip = rect;
    }
    return clip;
}

void SceneRenderer::draw_graphic(const engine::CanvasGraphic& item) {
    if (item.graphic == nullptr || item.canvas == nullptr || hides_own_graphic(*item.graphic)) return;
    const std::optional<SDL_Rect> clip = clip_of(item);
    if (clip && (clip->w <= 0 || clip->h <= 0)) return;
    // Set for each graphic, with null for an unmasked one, so that the previous graphic's clip
    // does not stick.
    SDL_RenderSetClipRect(_renderer, clip ? &*clip : nullptr);
    const engine::RectTransform& rect = item.graphic->rectTransform();
    const auto [lower, upper] = screen_box(*item.canvas, rect);
    const SDL_FRect box = to_output(lower, upper);
    if (const auto* image = dynamic_cast<const engine::Image*>(item.graphic)) {
        draw_image(*image, box);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(item.graphic)) {
        const float height = rect.Size().y;
        // The scale is output pixels per unit of the label: a label 48 units high with a box of 96
        // pixels gives 2. A label without height uses 1 and avoids the division.
        draw_text(*text, box, height > 0.0f ? box.h / height : 1.0f);
    }
}

void SceneRenderer::draw_image(const engine::Image& image, SDL_FRect rect) {
    Color color = image.DrawColor();
    // A picture of its own (an icon) is drawn as it is, tinted by the image's colour.
    if (image.Type != engine::ImageType::Filled)
        if (SDL_Texture* texture = texture_of(image.GetSprite())) {
            SDL_SetTextureColorMod(texture, channel(color.r), channel(color.g), channel(color.b));
            SDL_SetTextureAlphaMod(texture, channel(color.a));
            SDL_RenderCopyF(_renderer, texture, nullptr, &rect);
            return;
        }
    if (const auto& sprite = image.GetSprite()) color = multiply(color, Color::FromRgba32(sprite->Rgba()));
    if (image.Type == engine::ImageType::Filled) {
        const float amount = std::clamp(image.FillAmount(), 0.0f, 1.0f);
        // Only the straight fills are cut; radial ones draw whole.
        if (image.Method == engine::FillMethod::Horizontal) {
            // For a width of 200 and an amount of 0.25, cut is 150. Origin 1 moves x by 150 and
            // keeps the right 50 pixels; other origins keep the left 50.
            const float cut = rect.w * (1.0f - amount);
            if (image.FillOrigin == 1) rect.x += cut;
            rect.w -= cut;
        } else if (image.Method == engine::FillMethod::Vertical) {
            const float cut = rect.h * (1.0f - amount);
            if (image.FillOrigin != 1) rect.y += cut;  // origin bottom keeps the lower part
            rect.h -= cut;
        }
    }
    fill(rect, color);
}

void SceneRenderer::draw_text(const engine::Text& text, SDL_FRect rect, float scale) {
    if (!_fonts.IsUsable()) return;
    // Runs bring their own colours, so only the ratio of drawn to own alpha is passed on to them:
    // 0.25 over 0.5 fades each run by half. An own alpha of 0 hides the text and avoids dividing
    // by zero.
    const float fade = text.GetColor().a > 0.0f ? text.DrawColor().a / text.GetColor().a : 0.0f;
    const std::vector<TextLine> lines = LayOutLines(text.Runs(), _fonts, scale);
    float total = 0.0f;
    for (const TextLine& line : lines)
        total += line.Height;
    const int anchor = static_cast<int>(text.Alignment);
    // The alignment value counts row by row through a 3 by 3 grid: 5 is column 2 and row 1, so
    // right-aligned and vertically centred.
    const int column = anchor % 3;
    const int row = anchor / 3;
    // Text taller than the box gives a negative offset: centred text then spills over both edges,
    // bottom-aligned text over the top.
    float y = rect.y + (row == 0 ? 0.0f : row == 1 ? (rect.h - total) * 0.5f : rect.h - total);
    for (const TextLine& line : lines) {
        float x = rect.x + (column == 0   ? 0.0f
                            : column == 1 ? (rect.w - line.Width) * 0.5f
                                          : rect.w - line.Width);
        for (const TextPiece& piece : line.Pieces) {
            TTF_Font* font =
                _fonts.FontFor(piece.Run.Text, piece.PixelSize, piece.Run.Bold, piece.Run.Italic);
            const Color& c = piece.Run.TextColor;
            const float alpha = c.a * fade;
            if (font != nullptr && alpha > 0.0f) {
                // The glyphs are rendered opaque and the alpha goes on the texture afterwards, so
                // it is applied once.
                const SDL_Color colour{channel(c.r), channel(c.g), channel(c.b), 255};
                if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, piece.Run.Text.c_str(), colour)) {
                    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface)) {
                        SDL_SetTextureAlphaMod(texture, channel(alpha));
                        const SDL_FRect target{x, y + (line.Height - static_cast<float>(surface->h)),
                                               static_cast<float>(surface->w),
                                               static_cast<float>(surface->h)};
                        SDL_RenderCopyF(_renderer, texture, nullptr, &target);
                        SDL_DestroyTexture(texture);
                    }
                    SDL_FreeSurface(surface);
                }
            }
            // Advances even when the piece was not drawn, so the pieces after it keep their
            // laid-out places.
            x += piece.Width;
        }
        y += line.Height;
    }
}

}  // namespace platform::sdl
