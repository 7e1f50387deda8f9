#include "platform/engine/canvas/Graphic.h"

#include <algorithm>

#include "platform/engine/assets/Assets.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

RectTransform& Graphic::rectTransform() const {
    return EnsureRectTransform(gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

namespace {
// The control that this graphic shows the state of: the nearest one on its object or above that
// names it as its target graphic.
const Selectable* controlling(const Graphic& graphic) {
    for (const Transform* t = &graphic.transform(); t != nullptr; t = t->Parent())
        for (const auto& component : t->gameObject().Components())
            if (const auto* control = dynamic_cast<const Selectable*>(component.get());
                control != nullptr && control->TargetGraphic() == &graphic)
                return control;
    return nullptr;
}
}  // namespace

Color Graphic::DrawColor() const {
    Color color = _color.WithAlpha(_color.a * _fade_alpha * CanvasGroup::AlphaOf(gameObject()));
    // A control's target graphic is tinted by its state, so a disabled button looks disabled.
    if (const Selectable* control = controlling(*this); control != nullptr && control->IsActiveAndEnabled()) {
        const Color tint = control->CurrentTint();
        color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
    return color;
}

void Graphic::Awake() {
    EnsureRectTransform(gameObject());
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

}  // namespace platform::engine
