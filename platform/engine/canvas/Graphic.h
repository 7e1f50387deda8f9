#pragma once

#include <memory>
#include <string>

#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Component.h"

namespace platform::engine {

class Canvas;
class RectTransform;
class Sprite;

// Something drawn on a canvas: a colour, whether the pointer can hit it, and a fade that toggles
// use to show and hide their check mark without touching the colour. Lives on a RectTransform.
class Graphic : public Behaviour {
public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycast_target; }
    void SetRaycastTarget(bool value) { _raycast_target = value; }
    float FadeAlpha() const { return _fade_alpha; }
    void SetFadeAlpha(float alpha) { _fade_alpha = alpha; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;
    // The colour as drawn: alpha times the fade and the canvas groups above, tinted by the state
    // of the control whose target graphic this is.
    Color DrawColor() const;

    void Awake() override;

private:
    Color _color = Color::White();
    bool _raycast_target = true;
    float _fade_alpha = 1.0f;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A picture: a sprite (by name, with the loaded sprite when there is one) tinted by the colour.
// A filled image shows FillAmount (0..1) of itself.
class Image : public Graphic {
public:
    const std::string& SpriteName() const { return _sprite_name; }
    void SetSpriteName(std::string name);
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    // Null clears the picture.
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // The picture under the name a template gave it ("IconAtlas/2"), so a copy of the object made
    // from its settings finds the same picture again.
    void SetSprite(std::shared_ptr<const Sprite> sprite, std::string name);

    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    int FillOrigin = 0;
    bool FillClockwise = true;
    bool PreserveAspect = false;

    float FillAmount() const { return _fill_amount; }
    void SetFillAmount(float amount);

private:
    std::string _sprite_name;
    std::shared_ptr<const Sprite> _sprite;
    float _fill_amount = 1.0f;
};

}  // namespace platform::engine
