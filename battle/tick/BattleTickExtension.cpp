/*
 * Advances a battle by one time step through a fixed series of passes over its unit groups,
 * players and timers. Units act first, then products collide, energy is supplied and the current
 * wave produces, after which units no longer alive are taken out. Removal also settles what
 * follows from a unit's end: rewards for the killer, units produced on death and the effects of an
 * arrival, which may decide the battle. It leaves per-camp cleared flags in the context's frame
 * cache. Robots and the time limit come last and run only while the battle is still being played.
 */
#include "battle/tick/BattleTickExtension.h"
#include "battle/common/BattleRecordAccess.h"

#include "battle/ai/BattleAI.h"
#include "battle/common/CommonExtension.h"
#include "battle/common/CommonExtensionIds.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/common/SaturatingInt.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleEnumText.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/core/BattleExtensionProduce.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/core/BattleExtensionUnit.h"
#include "battle/property/BattlePropertyExtension.h"
#include "framework/core/Logger.h"
#include "platform/text/Format.h"

namespace DIDadezazev::Battle {

namespace {

using Fix64 = platform::fix64::Fix64;
using UnitPtr = std::shared_ptr<BattleUnit>;

BattleUnitType unit_type_of(BattleClassifyID classify_id) {
    BattleUnitType type;
    BattleExtension::Parse(classify_id, type);
    return type;
}

// A unit without a property record or a DeathEnergy value is worth 0, which callers treat as
// nothing to pay.
std::int32_t death_energy_of(const BattleUnit& unit) {
    if (!unit.Property || !unit.Property->DeathEnergy) return 0;
    return BattlePropertyExtension::GetValue(unit.Property->DeathEnergy).ToInt();
}

bool is_pvp(const Battle& battle) {
    return battle.BattleLevel && battle.BattleLevel->Type == Common::LevelType_PVP;
}

bool is_playing(const Battle& battle) {
    return battle.Status == BattleStatus_Playing;
}

void remove_unit(Battle& battle, const BattleTickExtension::GroupPtr& group, std::size_t index,
                 BattleContext& context);
void reward_killer(Battle& battle, const UnitPtr& unit, BattleContext& context);
bool open_drop(const BattleUnitDropData& drop, BattleTreasureChestOpener::RewardList& rewards,
               BattleContext& context);
void handle_arrival(Battle& battle, const UnitPtr& unit, BattleContext& context);

void tick_unit(Battle& battle, Fix64 dt, BattleContext& context) {
    // Groups created during the pass are ticked too: the size is read on every step.
    for (std::size_t i = 0; i < battle.ClassifyGroupList.size(); ++i) {
        // Holding a share of the group keeps it valid if the list grows and moves its elements
        // while the group is being ticked.
        const auto group = battle.ClassifyGroupList[i];
        switch (unit_type_of(group->ClassifyId)) {
            case Product:
                BattleTickExtension::tick_product(group, dt, context);
                break;
            case Soldier:
            case LevelSoldier:
                BattleTickExtension::tick_soldier(group, dt, context, true);
                break;
            case Tower:
            case LevelTower:
                BattleTickExtension::tick_tower(group, dt, context);
                break;
            case Producer:
                BattleTickExtension::tick_producer(group, dt, context);
                break;
            case Base:
                BattleTickExtension::tick_base(group, dt, context);
                break;
            default:
                break;  // level producers are not ticked
        }
    }
}

void tick_player(Battle&, Fix64, BattleContext&) {}

void tick_collision(Battle& battle, Fix64 dt, BattleContext& context) {
    for (std::size_t i = 0; i < battle.ClassifyGroupList.size(); ++i) {
        const auto group = battle.ClassifyGroupList[i];
        if (unit_type_of(group->ClassifyId) == Product)
            BattleTickExtension::tick_product_collision(group, dt, context);
    }
}

void tick_supply_energy(Battle& battle, Fix64 dt, BattleContext&) {
    if (!battle.BattleLevel) return;
    const auto& timer = battle.BattleLevel->SupplyEnergyTime;
    if (!CommonExtension::Tick(timer, dt)) return;
    // Resetting as soon as the timer is due starts the next period and limits the supply to one
    // per frame, however large dt is.
    CommonExtension::Reset(timer);
    // A plain supply: it is not earned energy, so total_earn_energy stays.
    for (const auto& player : battle.PlayerList)
        player->Energy = SaturatingAdd(player->Energy, battle.BattleLevel->SupplyEnergy);
}

void tick_remove(Battle& battle, Fix64, BattleContext& context) {
    // The cache may be absent when this pass is driven without the logic frame that normally
    // prepares it.
    if (!context.FrameCache) context.FrameCache = std::make_shared<BattleFrameCache>();
    auto& table = BattleFrameCache::Renew(context.FrameCache->WaveClearDict);
    const bool pvp = is_pvp(battle);
    // Only the camps set here may stay: the pass below reads a missing camp as cleared.
    std::erase_if(table, [pvp](const auto& entry) {
        return entry.first != Common::BattleCamp_Camp_1 && !(pvp && entry.first == Common::BattleCamp_Camp_2);
    });
    // Flags start as cleared and are only ever turned off below, by groups that still hold level
    // soldiers.
    table[Common::BattleCamp_Camp_1] = true;
    if (pvp) table[Common::BattleCamp_Camp_2] = true;
    BattleFrameCache::CampFlags* const clear = &table;

    for (std::size_t g = 0; g < battle.ClassifyGroupList.size(); ++g) {
        const auto group = battle.ClassifyGroupList[g];
        // Walking backwards keeps the indexes still to be visited valid when the current unit is
        // taken out.
        for (std::size_t i = group->UnitList.size(); i-- > 0;) {
            // Removing a unit runs rewards and hooks that may shorten this list, so the index is
            // checked again before use.
            if (i >= group->UnitList.size()) continue;
            if (!BattleExtension::IsAlive(group->UnitList[i])) remove_unit(battle, group, i, context);
        }
        if (unit_type_of(group->ClassifyId) == LevelSoldier) {
            // The flag belongs to the camp under attack: level soldiers left in a Camp_2 group
            // turn off Camp_1's flag. Earlier results are combined with this one, so an empty
            // group visited later cannot turn it back on. The list is tested after the removals,
            // so units the group gained meanwhile count too.
            const auto key = CommonExtension::OppositeBattleCamp(camp_of(group->ClassifyId));
            const auto found = clear->find(key);
            const bool present = found == clear->end() ? true : found->second;
            (*clear)[key] = present && group->UnitList.empty();
        }
    }
}

void remove_unit(Battle& battle, const BattleTickExtension::GroupPtr& group, std::size_t index,
                 BattleContext& context) {
    // This share keeps the unit alive after it leaves the group, since the rewards, the arrival
    // and the log below still read it.
    const UnitPtr unit = group->UnitList[index];
    group->UnitList.RemoveAt(index);
    const auto camp = camp_of(group->ClassifyId);
    const auto type = unit_type_of(group->ClassifyId);

    BattleExtension::LocationPtr location;
    // The location keeps its own list of occupants. An entry left there would make the place look
    // occupied to later placements.
    if (BattleExtension::FindFixedLocation(battle.BattleMap, camp, CommonExtension::ToFixedLocationType(type),
                                           unit->FixedLocationId, location)) {
        for (std::size_t i = location->UnitList.size(); i-- > 0;)
            if (location->UnitList[i]->UnitId == unit->Id) location->UnitList.RemoveAt(i);
    }
    reward_killer(battle, unit, context);
    if (unit->Status == BattleUnitStatus_WaitRemoveByArrived) handle_arrival(battle, unit, context);
    context.AddInfoLog("RemoveUnit [{0}-{1}]", EnumText(unit->ClassifyId), unit->Id);
}

void reward_killer(Battle& battle, const UnitPtr& unit, BattleContext& context) {
    // Leaving here also skips the death production at the end, so a unit that goes without a
    // recorded killer produces nothing.
    if (!unit->KillerUnit || unit->KillerUnit->ClassifyId == Classify_None) return;
    const auto killer_camp = camp_of(unit->KillerUnit->ClassifyId);
    const auto killer_type = unit_type_of(unit->KillerUnit->ClassifyId);
    const auto killer_player = BattleExtension::FindPlayer(battle, killer_camp);
    // Kills by level soldiers and level towers earn no energy and are not counted for the player
    // of their camp.
    if (killer_type != LevelSoldier && killer_type != LevelTower && killer_player) {
        const std::int32_t energy = death_energy_of(*unit);
        if (energy >= 1) BattleExtension::EarnEnergy(killer_player, energy);
        if (killer_player->InfoData) ++killer_player->InfoData->KillCount;
    }
    // The drop asks only for a player in the killer's camp, so a level tower's kill can still pay
    // it.
    if (unit->DropData && killer_player) {
        BattleTreasureChestOpener::RewardList rewards;
        if (open_drop(*unit->DropData, rewards, context)) {
            for (const auto& reward : rewards)
                killer_player->PveDropRewardList.Add(reward);
            context.OnDropReward.Invoke(unit, rewards);
        }
    }
    if (!unit->Property) return;
    const auto camp = camp_of(unit->ClassifyId);
    const auto type = unit_type_of(unit->ClassifyId);
    const auto& reference = *unit->ConfigReference;
    const auto produce_list = unit->Property->DeathProduceList;
    // The new units take the dead unit's camp, type and levels. Each call gets the total and its
    // own index: three ids give 3 with 0, 3 with 1 and 3 with 2.
    for (std::int32_t i = 0; i < produce_list.Count(); ++i)
        BattleExtension::ProduceUnit(context, camp, type, produce_list[static_cast<std::size_t>(i)],
                                     reference.Level, reference.MergeLevel, reference.Stage, Fix64::One,
                                     Fix64::One, unit, nullptr, true, produce_list.Count(), i, nullptr);
}

bool open_drop(const BattleUnitDropData& drop, BattleTreasureChestOpener::RewardList& rewards,
               BattleContext& context) {
    const IConfigSource* config = nullptr;
    // On false the caller adds no rewards and does not raise OnDropReward.
    if (!context.TryGetConfigManager("RemoveUnit", config)) return false;
    if (!context.TreasureChestOpener) {
        Logger::Error(platform::text::Format("RemoveUnit: no treasure chest opener, chest {0} gives nothing",
                                             drop.DropTreasureChestId));
        return false;
    }
    // Openings share one random source, so the order in which units are removed can change what a
    // chest gives.
    return context.TreasureChestOpener->TryOpen(context.TreasureChestRandom, *config,
                                                drop.DropTreasureChestId, drop.DropTimes, rewards);
}

void handle_arrival(Battle& battle, const UnitPtr& unit, BattleContext& context) {
    const auto camp = camp_of(unit->ClassifyId);
    const auto type = unit_type_of(unit->ClassifyId);
    const auto own_player = BattleExtension::FindPlayer(battle, camp);
    const auto opponent = BattleExtension::FindPlayer(battle, CommonExtension::OppositeBattleCamp(camp));
    // An arriving soldier is sent on to the opponent in PVP, by adding a matching unit to the
    // extra production of the opponent's current wave. In any level type its own player also earns
    // its death energy.
    if (type == Soldier) {
        if (is_pvp(battle) && opponent && own_player) {
            const auto& waves = battle.BattleLevel->WaveList;
            const auto& wave_data = opponent->WaveData;
            // A wave index that is negative or past the last wave adds no extra unit, but the
            // arrival is still counted and paid.
            if (wave_data && wave_data->WaveIndex >= 0 && wave_data->WaveIndex < waves.Count()) {
                const auto& wave = waves[static_cast<std::size_t>(wave_data->WaveIndex)];
                const auto opponent_camp = opponent->InfoData->BattleCamp;
                auto extra = CommonExtension::EnsureGetValue(wave->ExtraDataDict,
                                                             static_cast<std::int32_t>(opponent_camp));
                auto produce = std::make_shared<BattleProduceData>();
                produce->UnitId = unit->ConfigReference->ConfigId;
                produce->UnitLevel = unit->ConfigReference->Level;
                produce->UnitMergeLevel = unit->ConfigReference->MergeLevel;
                // The record stores factors as raw fixed-point values, so one is written through
                // Raw and not as the integer 1.
                produce->HpFactor = Fix64::One.Raw();
                produce->AttackFactor = Fix64::One.Raw();
                extra->ProduceDataList.Add(produce);
                // With the wave pass paused there is no flag table this frame; nothing reads it then.
                if (context.FrameCache && context.FrameCache->WaveProduceCompleteDict)
                    (*context.FrameCache->WaveProduceCompleteDict)[opponent_camp] = false;
            }
            if (own_player->InfoData) ++own_player->InfoData->ArrivedCount;
        }
        const std::int32_t energy = death_energy_of(*unit);
        if (own_player && energy >= 1) BattleExtension::EarnEnergy(own_player, energy);
    } else if (type == LevelSoldier) {
        // Several level soldiers can arrive in the same removal pass. Once one of them decides the
        // battle, the rest do no more damage and cannot change the winner.
        if (!opponent || !is_playing(battle) || opponent->Invincibility) return;
        BattlePropertyExtension::Sub(opponent->RizeHp,
                                     Fix64(unit->Property ? unit->Property->ArrivedHurt : 0));
        // The win goes to the arriving unit's camp: a Camp_2 soldier that brings its opponent's
        // RizeHp to the minimum gives Camp_2_Win.
        if (BattlePropertyExtension::IsMinValue(opponent->RizeHp))
            battle.Status =
                camp == Common::BattleCamp_Camp_2 ? BattleStatus_Camp_2_Win : BattleStatus_Camp_1_Win;
        // Raised after the status is set, so subscribers already see a battle decided by this hit.
        context.OnRizeHpChange.Invoke(opponent);
    }
}

void tick_ai(Battle& battle, Fix64 dt, BattleContext& context) {
    for (std::size_t i = 0; i < battle.PlayerList.size(); ++i) {
        const auto player = battle.PlayerList[i];
        if (!player->InfoData) continue;
        // Robots are looked up by BattlePlayerId, and a player without an entry is passed over.
        const auto found = context.AIDict.find(player->InfoData->BattlePlayerId);
        if (found != context.AIDict.end() && found->second) found->second->Tick(dt, player, context);
    }
}

void tick_limit(Battle& battle, Fix64 dt, BattleContext& context) {
    // Checked before the limit timer is ticked, so preparation time does not use up the battle
    // time.
    if (!CommonExtension::IsArrived(battle.BattlePrepareScheduler)) return;
    if (!CommonExtension::Tick(battle.BattleLimitTime, dt)) return;
    const auto score_of = [&](Common::BattleCamp camp) {
        const auto player = BattleExtension::FindPlayer(battle, camp);
        // A camp without a player or player data scores zero instead of blocking the decision.
        return player && player->InfoData ? BattleExtension::CalculateScore(*player->InfoData, context)
                                          : Fix64::Zero;
    };
    const Fix64 score1 = score_of(Common::BattleCamp_Camp_1);
    const Fix64 score2 = score_of(Common::BattleCamp_Camp_2);
    // Camp_2 needs a strictly higher score, so a tie such as 10 to 10 goes to Camp_1.
    battle.Status = score2 > score1 ? BattleStatus_Camp_2_Win : BattleStatus_Camp_1_Win;
}

}  // namespace

// The pass order is shared by every party that runs the battle; a battle decided in the removal
// pass runs no later guarded pass in that frame.
void BattleTickExtension::Tick(Battle& battle, Fix64 dt, BattleContext& context) {
    tick_unit(battle, dt, context);
    tick_player(battle, dt, context);
    tick_collision(battle, dt, context);
    tick_supply_energy(battle, dt, context);
    tick_current_wave(battle, dt, context);
    // Placed after wave production so that the cleared flags reflect what the groups hold once
    // this frame's production is done.
    tick_remove(battle, dt, context);
    if (!is_playing(battle)) return;
    tick_next_wave(battle, dt, context);
    // The wave advance is followed by its own check, so the time limit cannot overwrite a result
    // that is already set.
    if (!is_playing(battle)) return;
    tick_ai(battle, dt, context);
    tick_limit(battle, dt, context);
}

}  // namespace DIDadezazev::Battle
