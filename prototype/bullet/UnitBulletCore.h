#pragma once

#include "framework/core/CSBehaviour.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/scene/Vector2.h"

namespace DIDadezazev::Prototype {

// The visible part of a bullet: the content turns and stretches, the bullet object never does.
class UnitBulletCore : public CSBehaviour {
public:
    platform::engine::Image* Content = nullptr;

    void Awake() override;
    void SetAngle(float angle);
    void SetScale(float x, float y);
    void SetScaleY(float y);
    platform::engine::Vector2 Scale() const;
    void SetScale(platform::engine::Vector2 scale) { SetScale(scale.x, scale.y); }
    platform::engine::Vector2 Size() const { return _origin_size; }

private:
    platform::engine::Vector2 _origin_size{1.0f, 1.0f};
};

}  // namespace DIDadezazev::Prototype
