#include "platform/engine/canvas/Graphic.h"

#include <algorithm>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

RectTransform& Graphic::rectTransform() const {
    return gameObject().EnsureRectTransform();
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

Color Graphic::DrawColor() const {
    return _color.WithAlpha(_color.a * _fade_alpha * CanvasGroup::AlphaOf(gameObject()));
}

void Graphic::Awake() {
    gameObject().EnsureRectTransform();
}

void Image::SetSpriteName(std::string name) {
    if (_sprite && _sprite->Name() != name) _sprite.reset();
    _sprite_name = std::move(name);
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    _sprite_name = sprite ? sprite->Name() : std::string();
    _sprite = std::move(sprite);
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite, std::string name) {
    _sprite = std::move(sprite);
    _sprite_name = std::move(name);
}

void Image::SetFillAmount(float amount) {
    _fill_amount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rect = rectTransform();
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, static_cast<float>(_sprite->Width()));
    rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, static_cast<float>(_sprite->Height()));
}

}  // namespace platform::engine
