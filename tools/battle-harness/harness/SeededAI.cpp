/*
 * A robot whose timing and choices all come from one seeded generator, so the order of the draws
 * is part of its behaviour. Tick waits out a preparation time, then calls on_decide at random
 * intervals. A decision buys a card for the kind of location with more free places, or merges two
 * units' locations once neither kind has any left.
 */
#include "tools/battle-harness/harness/SeededAI.h"

#include <vector>

#include "battle/common/BattleRecordAccess.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionMerge.h"
#include "battle/core/BattleExtensionOperation.h"

namespace DIDadezazev::BattleHarness {

namespace BattleExtension = Battle::BattleExtension;
using platform::fix64::Fix64;

namespace {

// The wanted number comes back through the last argument; the call's own result is not used.
std::int32_t empty_count(const Battle::BattleContext& context, Common::BattleCamp camp,
                         Battle::BattleFixedLocationType type) {
    std::int32_t count = 0;
    BattleExtension::IsFixedLocationMax(*context.Battle, camp, type, context, count);
    return count;
}

}  // namespace

SeededAI::SeededAI(std::int32_t control_level, std::int32_t seed) : BattleAI(control_level), _random(seed) {
    // Milliseconds, shorter for higher levels: level 1 waits 3500 to 5000, level 3 waits 1500 to
    // 3000. The range must be set before the two draws below.
    _range.Min = Fix64(4500 - 1000 * control_level);
    _range.Max = Fix64(6000 - 1000 * control_level);
    draw_interval(_prepare);
    draw_interval(_decision);
    // Level 1 and below stop after six counted decisions; 0 means no limit.
    _max_decisions = control_level < 2 ? 6 : 0;
}

void SeededAI::draw_interval(const std::shared_ptr<Common::SchedulerFix64>& scheduler) {
    const Fix64 milliseconds = RandomValueExtension::RandomValue(&_range, &_random);
    Battle::CommonExtension::Init(scheduler, milliseconds / Fix64(1000));
}

void SeededAI::Tick(Fix64 dt, const std::shared_ptr<Battle::BattlePlayer>& player,
                    Battle::BattleContext& context) {
    if (!player || !context.Battle || !context.GameRecord) return;
    if (!Battle::CommonExtension::Tick(_prepare, dt)) return;
    if (!Battle::CommonExtension::Tick(_decision, dt)) return;
    // Drawn before deciding, and even when the decision then does nothing.
    draw_interval(_decision);
    on_decide(player, context);
}

void SeededAI::on_decide(const std::shared_ptr<Battle::BattlePlayer>& player,
                         Battle::BattleContext& context) {
    if (_max_decisions > 0 && _decisions >= _max_decisions) return;
    const Common::BattleCamp camp = Battle::camp_of(*player);
    const std::int32_t empty_towers = empty_count(context, camp, Battle::BattleFixedLocationType_Tower);
    const std::int32_t empty_producers = empty_count(context, camp, Battle::BattleFixedLocationType_Producer);
    // A tie goes to towers: 2 and 2 free tries a tower card, 1 and 3 a producer card. Only a
    // successful purchase counts towards the limit.
    if (empty_towers < empty_producers) {
        if (empty_producers >= 1 && check_decide_buy_card(player, context, Common::ResourceType_Producer))
            ++_decisions;
    } else if (empty_towers >= 1 && check_decide_buy_card(player, context, Common::ResourceType_Tower)) {
        ++_decisions;
    }
    // Producers are tried first, and towers only if no producer merge was queued.
    if (empty_towers == 0 && empty_producers == 0) {
        if (try_merge(player, context, Battle::BattleFixedLocationType_Producer) ||
            try_merge(player, context, Battle::BattleFixedLocationType_Tower))
            ++_decisions;
    }
}

bool SeededAI::try_merge(const std::shared_ptr<Battle::BattlePlayer>& player, Battle::BattleContext& context,
                         Battle::BattleFixedLocationType type) {
    std::vector<Battle::BattleMergeGroup> groups;
    if (!BattleExtension::TryGetEnableMergeLocation(player, type, context, groups) || groups.empty())
        return false;
    // Works on a copy of the list, so the erase below leaves the group untouched.
    auto locations = groups[_random.Next(0, static_cast<std::int32_t>(groups.size()))].LocationList;
    if (locations.size() < 2) return false;
    const std::int32_t source_index = _random.Next(0, static_cast<std::int32_t>(locations.size()));
    const auto source = locations[source_index];
    // Removing the source keeps it from being drawn as its own target: from A, B, C with B as
    // source, the target is A or C.
    locations.erase(locations.begin() + source_index);
    const auto target = locations[_random.Next(0, static_cast<std::int32_t>(locations.size()))];
    if (!source || !target) return false;
    auto opt = std::make_shared<Protocol::Operation>();
    opt->Type = Protocol::OperationType_Merge;
    opt->FixedLocationType = type;
    opt->FixedLocationId = source->Id;
    opt->TargetFixedLocationId = target->Id;
    BattleExtension::AddOperation(*context.GameRecord, player, opt);
    return true;
}

}  // namespace DIDadezazev::BattleHarness
