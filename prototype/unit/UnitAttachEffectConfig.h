#pragma once

#include <vector>

namespace DIDadezazev::Prototype {

enum class UnitAttachEffectType { None = 0, Buff = 1, Debuff = 2 };

enum class UnitAttachEffectValueStyle {
    None = 0,
    Modify = 1,
    AttachFixedExtraValue = 2,
    AttachPercentExtraValue = 3,
    AttachFixedBaseValue = 4,
    AttachPercentBaseValue = 5,
};

template <class T>
struct UnitAttachEffectValue {
    UnitAttachEffectValueStyle Style = UnitAttachEffectValueStyle::None;
    T Value{};
};

// One kind of effect: its id keys the host's effect table and the property modifier tables.
struct UnitAttachEffectConfig {
    int ID = 0;
    UnitAttachEffectType Type = UnitAttachEffectType::None;
    // Seconds; a negative duration never expires.
    float Duration = 0.0f;
    std::vector<UnitAttachEffectValue<float>> Attack;
    std::vector<UnitAttachEffectValue<float>> Defence;
    std::vector<UnitAttachEffectValue<float>> AttackInterval;
    std::vector<UnitAttachEffectValue<float>> AttackRange;
    std::vector<UnitAttachEffectValue<float>> MoveSpeed;
    std::vector<UnitAttachEffectValue<bool>> IgnoreScan;
    std::vector<UnitAttachEffectValue<bool>> CureFriend;
    std::vector<UnitAttachEffectValue<float>> ProduceInterval;
};

}  // namespace DIDadezazev::Prototype
