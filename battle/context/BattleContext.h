#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/config/IConfigSource.h"
#include "battle/context/BattleEvent.h"
#include "battle/context/BattleTreasureChestOpener.h"
#include "battle/frame/BattleFrameCache.h"
#include "battle/random/BattleRandom.h"
#include "battle/random/RandomDataWrapper.h"
#include "battle/unit/BattleGroupSnapshots.h"
#include "battle/unit/BattleUnitCache.h"
#include "platform/proto/Repeated.h"
#include "platform/text/Format.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev::Battle {

class BattleAI;

// The run-time wrapper of one battle that every rule receives: the battle and its replay record,
// the two restorable random sources, the per-frame caches, the robots, the pause flags and the
// hooks through which views and the tutorial learn of battle events. Names of the battle's own
// types are written in full below because members carry the same names.
class BattleContext {
public:
    using PlayerPtr = std::shared_ptr<::DIDadezazev::Battle::BattlePlayer>;
    using UnitPtr = std::shared_ptr<::DIDadezazev::Battle::BattleUnit>;
    using RewardList = platform::proto::Repeated<std::shared_ptr<Common::RewardData>>;
    using UnitList = std::vector<UnitPtr>;

    // A context built from a received battle and record continues both random sequences where
    // the sender left them. A missing battle or record is replaced by an empty one (logged), and
    // a record without chest random data gets a zeroed one, so the sources always have a place
    // to count their draws. Hand cards share their pool cards again, as in the sender's battle.
    // The chest opener is the caller's choice; without one (null) every dropped chest is logged
    // as an error and gives nothing.
    BattleContext(std::shared_ptr<const IConfigSource> config_manager,
                  std::shared_ptr<const BattleTreasureChestOpener> treasure_chest_opener,
                  std::shared_ptr<::DIDadezazev::Battle::Battle> battle,
                  std::shared_ptr<Protocol::GameRecord> game_reward);
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    // "[frame] content" to the event-log subscribers; nothing is formatted without one.
    void AddEventLog(std::string_view content);
    template <class A0, class... A>
    void AddEventLog(std::string_view format, const A0& arg0, const A&... args) {
        if (OnEventLog.HasSubscriber()) AddEventLog(platform::text::Format(format, arg0, args...));
    }
    // The same over the information channel.
    void AddInfoLog(std::string_view content);
    template <class A0, class... A>
    void AddInfoLog(std::string_view format, const A0& arg0, const A&... args) {
        if (OnInfoLog.HasSubscriber()) AddInfoLog(platform::text::Format(format, arg0, args...));
    }

    // The unit a cast aims at: of the first filter group that offers one, the unit in range that
    // has advanced furthest along its link path (units off a path are never chosen). The previous
    // target does not sway the choice. False with a null target when nothing qualifies.
    bool TryGetNearestUnit(const platform::proto::Repeated<BattleClassifyID>& classify_filter,
                           platform::fix64::Fix64 range, const UnitPtr& src_unit,
                           const UnitPtr& pre_target_unit, bool limit_unfull_hp, UnitPtr& target_unit) const;
    // Every unit of the filter groups within range (filter order, then list order), leaving out
    // the units named in except_set.
    UnitList GetUnitListInRange(const platform::proto::Repeated<BattleClassifyID>& classify_filter,
                                platform::fix64::Fix64 range, const UnitPtr& src_unit,
                                const std::vector<std::shared_ptr<BattleUnitTarget>>& except_set) const;

    // The one way rules reach the configuration: false, with an event-log and an error line that
    // name the reader, when the context has none.
    bool TryGetConfigManager(std::string_view reader, const IConfigSource*& config_manager);

    // A new robot under the id replaces the one stored there. Defined beside the robot
    // (battle/ai/BattleContextRobots.cpp), which plays on this context.
    void AddAI(std::int32_t battle_player_id, std::int32_t control_level);
    void RemoveAI(std::int32_t battle_player_id);
    bool IsAI(std::int32_t battle_player_id) const;

    std::shared_ptr<const IConfigSource> ConfigManager;
    std::shared_ptr<const BattleTreasureChestOpener> TreasureChestOpener;
    std::shared_ptr<::DIDadezazev::Battle::Battle> Battle;
    std::shared_ptr<Protocol::GameRecord> GameRecord;
    ::DIDadezazev::Battle::BattleRandom BattleRandom;
    RandomDataWrapper TreasureChestRandom;
    // Absent until the first logic frame (or until a client taking over the battle builds them),
    // then renewed at the start of every frame.
    std::shared_ptr<BattleUnitCache> UnitCache;
    std::shared_ptr<BattleFrameCache> FrameCache;
    // Work storage of the unit passes (the copies of group lists they walk); no battle state.
    BattleGroupSnapshots GroupSnapshots;
    std::map<std::int32_t, std::shared_ptr<BattleAI>> AIDict;
    bool PauseBattle = false;
    bool PausePVEWave = false;

    BattleEvent<const std::string&> OnEventLog;
    BattleEvent<const std::string&> OnInfoLog;
    BattleEvent<Common::BattleCamp, const UnitPtr&, std::int32_t> OnTriggerProduce;
    BattleEvent<const PlayerPtr&> OnElementStatusChange;
    BattleEvent<const PlayerPtr&, Common::BattleCamp, std::int32_t> OnNextWaveTrigger;
    BattleEvent<const UnitPtr&, BattleUnitStatus, const std::shared_ptr<BattleUnitCastProperty>&>
        OnUnitStatusChange;
    BattleEvent<const UnitPtr&, const RewardList&> OnDropReward;
    BattleEvent<const UnitPtr&, std::int32_t> OnDropEnergy;
    BattleEvent<const PlayerPtr&> OnRizeHpChange;
    BattleEvent<const PlayerPtr&> OnPVEStoneChange;
    BattleEvent<const PlayerPtr&, BattleFixedLocationType> OnEnableMerge;
    BattleEvent<const PlayerPtr&, BattleFixedLocationType, std::int32_t, std::int32_t, const UnitPtr&,
                const UnitPtr&>
        OnApplyMerge;
    BattleEvent<const UnitPtr&, const std::shared_ptr<BattleAffect>&, const UnitList&> OnApplyCollision;
    BattleEvent<const PlayerPtr&, Common::ResourceType, std::int32_t, std::int32_t> OnCardStatusChange;

private:
    std::string frame_line(std::string_view content) const;
};

}  // namespace DIDadezazev::Battle
