#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/containers/OrderedSlotMap.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Vector2.h"
#include "prototype/UnitManagerContext.h"
#include "prototype/unit/Unit.h"
#include "prototype/unit/UnitHost.h"

namespace platform::engine {
class GameObject;
}

namespace DIDadezazev::Prototype {

class UnitBullet;
struct UnitBulletConfig;

// Creates units and bullets from their configurations, keeps them in tables by camp, ticks every
// unit and then every bullet once per seconds-based tick, and removes the dead. The tables hold
// handles: an entry whose object is gone is passed over.
class UnitManager : public UnitHost {
public:
    using UnitTable = platform::containers::OrderedSlotMap<int, platform::engine::Handle<Unit>>;
    using UnitBulletTable = platform::containers::OrderedSlotMap<int, platform::engine::Handle<UnitBullet>>;

    // False until a start-up with a context has finished: such a manager is never ticked and
    // produces nothing.
    bool IsReady() const { return _is_ready; }
    const UnitManagerContext& Context() const { return _context; }

    Unit* ProduceUnit(std::shared_ptr<UnitConfig> unit_config, std::shared_ptr<UnitCampData> camp_data,
                      platform::engine::Vector2 position);
    void DestroyUnit(Unit* unit);
    void ChangeUnitCamp(Unit& unit, std::shared_ptr<UnitCampData> camp_data);
    Unit* ScanNearestFriendUnit(Unit& src_unit, Unit* pre_target_unit, int filter) override;
    Unit* ScanNearestEnemyUnit(Unit& src_unit, Unit* pre_target_unit, int filter) override;
    UnitBullet* ProduceUnitBullet(Unit* src_unit, std::shared_ptr<UnitData> src_unit_data, Unit* target_unit,
                                  std::shared_ptr<UnitData> target_unit_data,
                                  const std::shared_ptr<UnitBulletConfig>& bullet_config,
                                  platform::engine::Vector2 position,
                                  platform::engine::Vector2 target_position) override;
    void ProduceHitEffect(UnitBullet& bullet) override;

    // The live units and bullets in table order (camps in table order).
    std::vector<Unit*> Units() const;
    std::vector<UnitBullet*> UnitBullets() const;

    void Tick(float dt) override;

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_tick(float dt) override;

private:
    Unit* scane_nearest_unit(Unit& src, Unit* pre_target, float radius, const std::vector<int>& camp_sequence,
                             int filter);
    void add_unit(Unit& unit);
    void remove_unit(Unit& unit);
    void add_unit_bullet(UnitBullet& bullet);
    void remove_unit_bullet(UnitBullet& bullet);
    int generate_unit_id() { return _current_id++; }
    int generate_unit_bullet_id() { return _current_unit_bullet_id++; }
    static float calculate_distance(const Unit& a, const Unit& b);
    platform::engine::GameObject* instantiate(const std::string& path, platform::engine::Transform* parent);
    void notify_unit_gone(Unit& gone, const std::vector<Unit*>& units,
                          const std::vector<UnitBullet*>& bullets);

    UnitManagerContext _context;
    bool _is_ready = false;
    platform::containers::OrderedSlotMap<int, UnitTable> _camp_unit_dict;
    platform::containers::OrderedSlotMap<int, UnitBulletTable> _camp_unit_bullet_dict;
    int _current_id = 0;
    int _current_unit_bullet_id = 0;
};

}  // namespace DIDadezazev::Prototype
