#pragma once

#include <memory>

#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Transform.h"
#include "prototype/property/UnitProperty.h"
#include "prototype/property/UnitRangeProperty.h"
#include "prototype/unit/UnitConfig.h"

namespace DIDadezazev::Prototype {

// The state of one unit. Bullets keep it after the unit is gone, so it is shared; the unit itself
// is reached through a handle that answers none once the unit's object is destroyed.
class UnitData {
public:
    // The host's own per-unit data derives from this.
    class ExternalData {
    public:
        virtual ~ExternalData() = default;
    };

    UnitData(DIDadezazev::Prototype::Unit* unit, int id, std::shared_ptr<UnitConfig> config,
             std::shared_ptr<UnitCampData> camp_data);

    void ChangeUnitConfig(std::shared_ptr<UnitConfig> config);
    void ChangeUnitCampData(std::shared_ptr<UnitCampData> camp_data) { CampData = std::move(camp_data); }
    void SetExternalData(std::shared_ptr<ExternalData> data) { _external_data = std::move(data); }
    template <class T>
    std::shared_ptr<T> GetExternalData() const {
        return std::dynamic_pointer_cast<T>(_external_data);
    }

    int ID = 0;
    platform::engine::Handle<DIDadezazev::Prototype::Unit> Unit;
    std::shared_ptr<UnitConfig> Config;
    std::shared_ptr<UnitCampData> CampData;
    UnitRangeProperty<int> Hp{"Hp", 0, 0, 0};
    UnitProperty<float> Attack{"Attack", 0.0f};
    UnitProperty<float> Defence{"Defence", 0.0f};
    UnitProperty<float> AttackInterval{"AttackInterval", 0.0f};
    UnitProperty<float> AttackRange{"AttackRange", 0.0f};
    UnitProperty<float> MoveSpeed{"MoveSpeed", 0.0f};
    UnitProperty<bool> IgnoreScan{"IgnoreScan", false};
    UnitProperty<bool> CureFriend{"CureFriend", false};
    UnitProperty<float> LifeDuration{"LifeDuration", 0.0f};
    UnitProperty<float> ProduceInterval{"ProduceInterval", 0.0f};
    bool IsDeath = false;
    float AttackEscapeTime = 0.0f;
    float ProduceEscapeTime = 0.0f;
    float LifeDamage = 0.0f;
    platform::engine::Handle<DIDadezazev::Prototype::Unit> Target;
    platform::engine::Handle<platform::engine::Transform> HpFollowTransform;

private:
    std::shared_ptr<ExternalData> _external_data;
};

}  // namespace DIDadezazev::Prototype
