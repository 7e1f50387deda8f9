/*
 * Plays one battle player by turning timer expiries into recorded operations. Tick runs the
 * preparation delay, then the decision interval, and calls on_decide each time the interval ends.
 * on_decide compares the empty tower and producer places, tries to buy for the kind with more
 * room, and tries to merge only when both are full. Purchases and merges reach the battle as
 * operations added to the game record.
 */
#include "battle/ai/BattleAI.h"
#include "battle/common/BattleRecordAccess.h"

#include <vector>

#include "battle/common/CommonExtensionScheduler.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionMerge.h"
#include "battle/core/BattleExtensionOperation.h"
#include "platform/random/Random.h"

namespace DIDadezazev::Battle {

namespace {

using platform::fix64::Fix64;

// Only the count written through the last argument is used; the call's own result is ignored.
std::int32_t empty_count(const BattleContext& context, Common::BattleCamp camp,
                         BattleFixedLocationType type) {
    std::int32_t count = 0;
    BattleExtension::IsFixedLocationMax(*context.Battle, camp, type, context, count);
    return count;
}

// The result is used directly as an index, so callers must pass a count of at least 1.
std::int32_t draw_index(std::int32_t count) {
    platform::random::Random random;
    return random.Next(0, count);
}

}  // namespace

BattleAI::BattleAI(std::int32_t control_level) : _control_level(control_level) {
    // In 64 bits: a level no robot has (a damaged record) must not overflow; Fix64 saturates.
    const std::int64_t level = control_level;
    // Both bounds are in milliseconds and drop by 1000 per level: level 1 waits 3500 to 5000,
    // level 4 waits 500 to 2000.
    _prepare_random.Min = Fix64(4500 - 1000 * level);
    _prepare_random.Max = Fix64(6000 - 1000 * level);
    _decision_random = _prepare_random;
    init_interval(_prepare_scheduler, _prepare_random);
    init_interval(_decision_interval, _decision_random);
    // Zero means no limit, so only levels below 2 stop deciding, after 6 counted decisions.
    _max_decision_times = control_level < 2 ? 6 : 0;
}

void BattleAI::init_interval(const std::shared_ptr<Common::SchedulerFix64>& scheduler,
                             const RandomValue& range) {
    // Ranges are in milliseconds but the schedulers run in seconds, as dt does: 3500 becomes 3.5.
    const Fix64 milliseconds = RandomValueExtension::RandomValue(&range);
    CommonExtension::Init(scheduler, milliseconds / Fix64(1000));
}

void BattleAI::Tick(Fix64 dt, const std::shared_ptr<BattlePlayer>& player, BattleContext& context) {
    if (!player || !context.Battle || !context.GameRecord) return;
    // The decision timer does not advance until preparation is over, so the two delays add up: at
    // level 1 the first decision comes after roughly 7 to 10 seconds.
    if (!CommonExtension::Tick(_prepare_scheduler, dt)) return;
    if (!CommonExtension::Tick(_decision_interval, dt)) return;
    // Draws a new random length after each expiry, whether or not the decision leads to an
    // operation.
    init_interval(_decision_interval, _decision_random);
    on_decide(player, context);
}

void BattleAI::on_decide(const std::shared_ptr<BattlePlayer>& player, BattleContext& context) {
    if (_max_decision_times > 0 && _decision_times >= _max_decision_times) return;
    const Common::BattleCamp camp = camp_of(*player);
    const std::int32_t empty_towers = empty_count(context, camp, BattleFixedLocationType_Tower);
    const std::int32_t empty_producers = empty_count(context, camp, BattleFixedLocationType_Producer);
    // Two empty towers against three empty producers buys a producer; a tie such as three and
    // three buys a tower. If the hand has no card of the chosen kind, the other kind is not tried
    // and nothing is counted.
    if (empty_towers < empty_producers) {
        if (empty_producers >= 1 && check_decide_buy_card(player, context, Common::ResourceType_Producer))
            ++_decision_times;
    } else if (empty_towers >= 1 && check_decide_buy_card(player, context, Common::ResourceType_Tower)) {
        ++_decision_times;
    }
    // With both counts at zero neither purchase above was possible, so one call counts at most one
    // decision.
    if (empty_towers == 0 && empty_producers == 0) {
        if (check_decide_merge(player, context, BattleFixedLocationType_Producer) ||
            check_decide_merge(player, context, BattleFixedLocationType_Tower))
            ++_decision_times;
    }
}

bool BattleAI::check_decide_buy_card(const std::shared_ptr<BattlePlayer>& player, BattleContext& context,
                                     Common::ResourceType resource_type) {
    if (resource_type != Common::ResourceType_Producer && resource_type != Common::ResourceType_Tower)
        return false;
    const auto& hand = player->CurrentCardList;
    // Searches from the last slot back and settles on the first usable card of the kind; a cheaper
    // one in an earlier slot is not considered.
    for (std::int32_t slot = hand.Count() - 1; slot >= 0; --slot) {
        const auto& current = hand[slot];
        if (!current || current->IsSellOut || !current->Card || current->Card->ResourceType != resource_type)
            continue;
        // Short of energy the decision still counts, so a robot cannot wait out its limit.
        if (player->Energy < BattleExtension::CalculateCardPrice(player, current->Card)) return true;
        auto opt = std::make_shared<Protocol::Operation>();
        opt->Type = Protocol::OperationType_UseCard;
        opt->CardIndex = slot;
        BattleExtension::AddOperation(*context.GameRecord, player, opt);
        return true;
    }
    return false;
}

bool BattleAI::check_decide_merge(const std::shared_ptr<BattlePlayer>& player, BattleContext& context,
                                  BattleFixedLocationType fixed_location_type) {
    std::vector<BattleMergeGroup> groups;
    if (!BattleExtension::TryGetEnableMergeLocation(player, fixed_location_type, context, groups) ||
        groups.empty())
        return false;
    // Works on a copy, because the chosen source is erased before the target is drawn. With three
    // locations and source index 1, the target comes from the remaining two, so a unit is never
    // merged with itself.
    auto locations = groups[draw_index(static_cast<std::int32_t>(groups.size()))].LocationList;
    if (locations.size() < 2) return false;
    const std::int32_t source_index = draw_index(static_cast<std::int32_t>(locations.size()));
    const auto source = locations[source_index];
    locations.erase(locations.begin() + source_index);
    const std::int32_t target_index = draw_index(static_cast<std::int32_t>(locations.size()));
    const auto target = locations[target_index];
    if (!source || !target) return false;
    auto opt = std::make_shared<Protocol::Operation>();
    opt->Type = Protocol::OperationType_Merge;
    opt->FixedLocationType = fixed_location_type;
    opt->FixedLocationId = source->Id;
    opt->TargetFixedLocationId = target->Id;
    BattleExtension::AddOperation(*context.GameRecord, player, opt);
    return true;
}

}  // namespace DIDadezazev::Battle
