#pragma once

#include <functional>
#include <memory>
#include <string>

namespace DIDadezazev::Prototype {

class UnitBullet;
class UnitEffect;

enum class UnitBulletMovementType {
    None = 0,
    Fixed = 1,
    Follow = 2,
    Position = 3,
    Direction = 4,
    Link = 5,
    Blink = 6
};

enum class UnitBulletAffectType { None = 0, Arrived = 1, FrameCollision = 2, Colliding = 3 };

// One kind of bullet: shared by all bullets of that kind.
struct UnitBulletConfig {
    int Camp = 0;
    int Layer = 0;
    std::string PrefabPath;
    std::string HitEffectPrefabPath;
    std::function<void(UnitBullet&)> OnProduce;
    std::function<void(UnitEffect&, UnitBullet&)> OnEffectProduce;
    UnitBulletMovementType MovementType = UnitBulletMovementType::None;
    float Duration = 0.0f;
    float Speed = 0.0f;
    UnitBulletAffectType AffectType = UnitBulletAffectType::None;
    float CollisionFrameTime = 0.0f;
    int CollisionAffectCount = 0;
    std::string StartAnimationName = "start";
    std::shared_ptr<UnitBulletConfig> ArrivedProduceBulletConfig;
};

}  // namespace DIDadezazev::Prototype
