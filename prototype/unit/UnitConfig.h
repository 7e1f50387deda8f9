#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::engine {
class Transform;
}

namespace DIDadezazev::Prototype {

class LinkPath;
class Unit;
class UnitData;
struct UnitBulletConfig;
struct UnitAttachEffectConfig;

// Bits of a target scan's filter.
struct UnitTargetFilter {
    static constexpr int None = 0;
    static constexpr int ExceptSelf = 1;
    static constexpr int ExceptFullHealth = 2;
    static bool Contain(int value, int filter) { return (value & filter) != 0; }
};

// One side: shared by all its units.
struct UnitCampData {
    int Camp = 0;
    int Layer = 0;
    std::vector<int> FriendCampSequence;
    std::vector<int> EnemyCampSequence;
};

// One kind of unit: shared by all units of that kind.
struct UnitConfig {
    std::string ID;
    std::string PrefabPath;
    std::string HpPrefabPath;
    DIDadezazev::Prototype::LinkPath* LinkPath = nullptr;
    // The dead unit and the data of whoever dealt the last damage (may be none).
    std::function<void(Unit&, UnitData*)> OnDeath;
    int Hp = 0;
    float Attack = 0.0f;
    float Defence = 0.0f;
    float AttackInterval = 0.0f;
    float AttackFrontSwing = 0.0f;
    float AttackRange = 0.0f;
    float MoveSpeed = 0.0f;
    bool IgnoreScan = false;
    bool CureFriend = false;
    float LifeDuration = 0.0f;
    std::shared_ptr<DIDadezazev::Prototype::UnitBulletConfig> UnitBulletConfig;
    std::vector<std::shared_ptr<UnitAttachEffectConfig>> AttachEffectConfigList;
    std::string ProduceID;
    float ProduceInterval = 0.0f;
    std::function<void(Unit&)> OnProduceUnit;
    platform::engine::Transform* HpFollowTransform = nullptr;
};

}  // namespace DIDadezazev::Prototype
