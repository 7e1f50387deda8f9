#pragma once

#include <memory>
#include <string>

#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Vector2.h"

namespace platform::engine {

class Sprite;

// An axis-aligned box in world space.
struct Bounds {
    Vector3 Center;
    Vector3 Size;

    Vector3 Min() const {
        return {Center.x - Size.x * 0.5f, Center.y - Size.y * 0.5f, Center.z - Size.z * 0.5f};
    }
    Vector3 Max() const {
        return {Center.x + Size.x * 0.5f, Center.y + Size.y * 0.5f, Center.z + Size.z * 0.5f};
    }
    bool Contains(Vector3 p) const {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

// Something drawn in the scene; higher sorting orders draw later (on top) within a layer.
class Renderer : public Behaviour {
public:
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

    virtual Bounds GetBounds() const;
};

// A sprite in the scene, centred on its object. Size is in world units at scale 1; setting a
// loaded sprite takes its size from the pixels (PixelsPerUnit to one unit).
class SpriteRenderer : public Renderer {
public:
    static constexpr float PixelsPerUnit = 100.0f;

    const std::string& SpriteName() const { return _sprite_name; }
    void SetSpriteName(std::string name) { _sprite_name = std::move(name); }
    const std::shared_ptr<const Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);

    Color Tint = Color::White();
    bool FlipX = false;
    bool FlipY = false;
    Vector2 Size{1.0f, 1.0f};

    Bounds GetBounds() const override;

private:
    std::string _sprite_name;
    std::shared_ptr<const Sprite> _sprite;
};

// A particle effect stand-in: plays for Duration seconds (forever when looping); playing or
// stopping a system also plays or stops the systems below it.
class ParticleSystem : public Behaviour {
public:
    bool PlayOnAwake = true;
    bool Loop = true;
    float Duration = 5.0f;

    void Play(bool with_children = true);
    void Stop(bool with_children = true);
    bool IsPlaying() const { return _playing; }
    float Time() const { return _time; }

    void Start() override;
    void Update(float dt) override;

private:
    template <class Action>
    void for_each_system(bool with_children, Action action);

    bool _playing = false;
    float _time = 0.0f;
};

// The renderer of a particle system: only its sorting matters here.
class ParticleSystemRenderer : public Renderer {};

}  // namespace platform::engine
