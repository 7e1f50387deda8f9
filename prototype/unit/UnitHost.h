#pragma once

#include <memory>

#include "framework/core/CSBehaviour.h"
#include "framework/core/Module.h"
#include "platform/engine/scene/Vector2.h"

namespace DIDadezazev::Prototype {

class Unit;
class UnitBullet;
class UnitData;
struct UnitBulletConfig;

// What units and their bullets ask of the module that produced them. The unit manager implements
// it; it sits above both, since it creates and ticks them.
class UnitHost : public Module<CSBehaviour> {
public:
    virtual Unit* ScanNearestFriendUnit(Unit& src_unit, Unit* pre_target_unit, int filter) = 0;
    virtual Unit* ScanNearestEnemyUnit(Unit& src_unit, Unit* pre_target_unit, int filter) = 0;
    virtual UnitBullet* ProduceUnitBullet(Unit* src_unit, std::shared_ptr<UnitData> src_unit_data,
                                          Unit* target_unit, std::shared_ptr<UnitData> target_unit_data,
                                          const std::shared_ptr<UnitBulletConfig>& bullet_config,
                                          platform::engine::Vector2 position,
                                          platform::engine::Vector2 target_position) = 0;
    virtual void ProduceHitEffect(UnitBullet& bullet) = 0;
};

}  // namespace DIDadezazev::Prototype
