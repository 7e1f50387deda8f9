#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/core/CSBehaviour.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Transform.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
class Image;
}

namespace DIDadezazev {

class BattleProduceSignComponent;

// One link path: its direct children, in order, are the path points (local positions).
class BattleLinkPathComponent : public CSBehaviour {
public:
    std::int32_t LinkPathID = 0;
    Battle::BattleLinkPathGroup::Types::Type LinkPathType = Battle::BattleLinkPathGroup::Types::None;

    std::shared_ptr<Battle::BattleLinkPath> Convert() const;
    platform::fix64::Fix64 CalculateTotalDistance() const;
};

// The slots of one location type; each direct child is one slot named by its location id.
class BattleFixedLocationGroupComponent : public CSBehaviour {
public:
    Battle::BattleFixedLocationType BattleFixedLocationType = Battle::BattleFixedLocationType_None;
    std::map<std::int32_t, BattleProduceSignComponent*> BattleFixedLocationProduceSignDict;

    // Null (logged) when a slot's name is not a location id.
    std::shared_ptr<Battle::BattleFixedLocationGroup> Convert() const;
    void Init();
};

// The slots of one camp.
class BattleFixedLocationCampGroupComponent : public CSBehaviour {
public:
    Common::BattleCamp BattleCamp = Common::BattleCamp_Camp_None;
    std::map<Battle::BattleFixedLocationType, BattleFixedLocationGroupComponent*> GroupDict;

    std::shared_ptr<Battle::BattleFixedLocationCampGroup> Convert() const;
    void Init();
};

// The static obstacles: its direct children with a rectangle ("Size" of a sprite renderer).
class BattleBlockGroupComponent : public CSBehaviour {
public:
    std::shared_ptr<Battle::BattleMapBlockGroup> Convert() const;
};

// The template root of a map.
class BattleMapComponent : public CSBehaviour {
public:
    std::int32_t BattleMapID = 0;
    std::int32_t LinkPathArrivedDistance = 8;

    std::shared_ptr<Battle::BattleMap> Convert() const;
};

// The touchable sprite of one slot.
class BattleDeployGuideSignComponent : public CSBehaviour {
public:
    Battle::BattleFixedLocationType BattleFixedLocationType = Battle::BattleFixedLocationType_None;
    std::int32_t ID = 0;
};

class BattleProduceSignComponent : public CSBehaviour {
public:
    platform::engine::Transform* FullSign = nullptr;
    platform::engine::Transform* EmptySign = nullptr;
    void Refresh(bool is_already_produce);
};

// A production progress bar made of fill images that fill one after another.
class BattleProducerProgressComponent : public CSBehaviour {
public:
    platform::engine::Transform* ProduceTime = nullptr;
    platform::engine::Transform* ProduceCount = nullptr;

    void Init();
    void RefreshPercent(float time_percent, float count_percent);

private:
    using Shares = std::vector<std::pair<platform::engine::Image*, float>>;
    static Shares init(platform::engine::Transform* t);
    static void refresh_percent(const Shares& list, float percent);

    Shares _time_data_list;
    Shares _count_data_list;
};

class BattleRizeHpComponent : public CSBehaviour {};
class BattleElementDisplayComponent : public CSBehaviour {};
class BattleLevelProgressComponent : public CSBehaviour {};
class TarvaneBattleCampSignComponent : public CSBehaviour {};

// A location id from a slot's name; false for anything but a positive decimal number.
bool TryParseSlotName(const std::string& name, std::int32_t& id);

// Makes the map, unit and view components nameable in templates.
void RegisterBattleClientComponents();

}  // namespace DIDadezazev
