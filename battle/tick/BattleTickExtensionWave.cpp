/*
 * Drives the waves in two steps: tick_current_wave makes the units of each player's wave, and
 * tick_next_wave moves players on to the next wave or, in PVE, declares the win. They meet in the
 * context's frame cache, where the first step renews WaveProduceCompleteDict and the second
 * advances only camps flagged there. The first therefore has to run earlier in the frame, or the
 * second reads old flags. WaveClearDict is only read here. PausePVEWave stops both steps.
 */
#include "battle/common/BattleRecordAccess.h"
#include "battle/common/CommonExtensionIds.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionProduce.h"
#include "battle/core/BattleExtensionWave.h"
#include "battle/tick/BattleTickExtension.h"

namespace DIDadezazev::Battle {

namespace {

using platform::fix64::Fix64;
using PlayerPtr = BattleTickExtension::PlayerPtr;
using CampFlags = BattleFrameCache::CampFlags;

// A missing dictionary and a camp without an entry both read as false.
bool flag_of(const std::shared_ptr<CampFlags>& flags, Common::BattleCamp camp) {
    if (!flags) return false;
    const auto found = flags->find(camp);
    return found != flags->end() && found->second;
}

BattleFrameCache& frame_cache_of(BattleContext& context) {
    if (!context.FrameCache) context.FrameCache = std::make_shared<BattleFrameCache>();
    return *context.FrameCache;
}

// The new record is stored in the caller's own field, so a timer made here keeps its progress for
// the next frame. The returned reference is to that field.
template <class Record>
const std::shared_ptr<Record>& ensure(std::shared_ptr<Record>& record) {
    if (!record) record = std::make_shared<Record>();
    return record;
}

// Null for a player without wave data, an index outside the list, or an empty slot in it.
std::shared_ptr<BattleWave> current_wave(const BattlePlayer& player, const BattleLevel& battle_level) {
    if (!player.WaveData) return nullptr;
    const std::int32_t index = player.WaveData->WaveIndex;
    if (index < 0 || index >= battle_level.WaveList.Count()) return nullptr;
    return battle_level.WaveList[index];
}

// A timer with a period of 0 or less never fires. Where nothing else can end the wait, it has
// nothing to wait for and counts as arrived at once: otherwise the waves would stop for good and
// a PVE battle with such a wave could not be won.
bool has_no_period(const Common::SchedulerFix64& timer) {
    return timer.Value <= 0;
}

// The timer is ticked before its period is tested. It must not be null, which callers ensure by
// passing it through ensure.
bool timer_passed(const std::shared_ptr<Common::SchedulerFix64>& timer, Fix64 dt) {
    return CommonExtension::Tick(timer, dt) || has_no_period(*timer);
}

bool is_pve(const Battle& battle) {
    return battle.BattleLevel && battle.BattleLevel->Type == Common::LevelType_PVE;
}

// The players whose waves run: only the camp-1 player in PVE, everyone in PVP.
template <class Step>
void for_each_wave_player(const Battle& battle, const Step& step) {
    const bool pve = is_pve(battle);
    for (std::size_t i = 0; i < battle.PlayerList.size(); ++i) {
        const auto player = battle.PlayerList[i];
        if (!player || (pve && camp_of(*player) != Common::BattleCamp_Camp_1)) continue;
        step(player);
    }
}

}  // namespace

void BattleTickExtension::tick_current_wave(Battle& battle, Fix64 dt, BattleContext& context) {
    if (context.PausePVEWave) return;
    CampFlags& flags = BattleFrameCache::Renew(frame_cache_of(context).WaveProduceCompleteDict);
    // Both flags are cleared ahead of the preparation check, so during preparation tick_next_wave
    // sees false and not the result of an earlier frame. In PVE camp 2 keeps this false, as its
    // players are not stepped.
    flags[Common::BattleCamp_Camp_1] = false;
    flags[Common::BattleCamp_Camp_2] = false;
    CommonExtension::Tick(ensure(battle.BattlePrepareScheduler), dt);
    if (!CommonExtension::IsArrived(battle.BattlePrepareScheduler) || !battle.BattleLevel) return;
    for_each_wave_player(battle, [&](const PlayerPtr& player) {
        bool complete = false;
        tick_current_wave(player, dt, *battle.BattleLevel, context, complete);
        flags[camp_of(*player)] = complete;
    });
}

// Makes at most one regular unit per interval and one extra unit per tick. The player's prepare
// time has to pass before either list is touched.
void BattleTickExtension::tick_current_wave(const PlayerPtr& player, Fix64 dt,
                                            const BattleLevel& battle_level, BattleContext& context,
                                            bool& all_wave_produce_complete) {
    all_wave_produce_complete = false;
    if (!timer_passed(ensure(player->EnergySourcePrepareTime), dt)) return;
    const auto wave = current_wave(*player, battle_level);
    // The flag is still false here, so tick_next_wave will not advance a player without a current
    // wave.
    if (!wave) return;
    auto& wave_data = *player->WaveData;
    // Completion shows one tick after the last regular entry: with three entries the third raises
    // the index to 3, and the next tick finds 3 >= 3.
    if (wave_data.WaveProduceIndex >= wave->ProduceDataList.Count()) {
        all_wave_produce_complete = true;
    } else if (timer_passed(ensure(wave_data.WaveProduceInterval), dt)) {
        const auto& produce_data = wave->ProduceDataList[wave_data.WaveProduceIndex];
        // Raised before producing and for a null entry too, so an empty slot costs one interval
        // and does not block the list.
        ++wave_data.WaveProduceIndex;
        if (produce_data) produce_wave_unit(player, *produce_data, context);
        wave_data.WaveProduceInterval->EscapeValue = 0;
    }
    // Extra units have no interval of their own; they come one per tick alongside the regular
    // ones.
    const auto* extra = wave->ExtraDataDict.Find(camp_of(*player));
    if (!extra || !*extra) return;
    const auto& extra_list = (*extra)->ProduceDataList;
    if (wave_data.WaveExtraProduceIndex < 0 || wave_data.WaveExtraProduceIndex >= extra_list.Count()) return;
    const auto produce_data = extra_list[wave_data.WaveExtraProduceIndex];
    ++wave_data.WaveExtraProduceIndex;
    if (produce_data) produce_wave_unit(player, *produce_data, context);
    // Takes back a completion set above, since an extra was used this tick. With no regular
    // entries and two extras, ticks one and two report false and tick three true.
    all_wave_produce_complete = false;
}

void BattleTickExtension::produce_wave_unit(const PlayerPtr& player, const BattleProduceData& produce_data,
                                            BattleContext& context) {
    // A collection draw that found nothing leaves -1 (or 0) in the wave; there is no unit to make.
    if (produce_data.UnitId <= 0) {
        context.AddEventLog("produce_wave_unit error, no unit drawn for wave unit id {0}",
                            produce_data.UnitId);
        return;
    }
    std::shared_ptr<BattleUnitDropData> drop_data;
    // Drop data exists only for a non-zero chest id; otherwise a null pointer is passed on.
    if (produce_data.DropTreasureChestId != 0) {
        drop_data = std::make_shared<BattleUnitDropData>();
        drop_data->DropTreasureChestId = produce_data.DropTreasureChestId;
        drop_data->DropTimes = produce_data.DropTimes;
    }
    // The unit is made for the camp opposite the player's, so a player's wave is their opponent.
    // The factors are stored as raw fixed-point values, hence FromRaw; reading them as whole
    // numbers would change their scale.
    BattleExtension::ProduceUnit(
        context, CommonExtension::OppositeBattleCamp(camp_of(*player)), LevelSoldier, produce_data.UnitId,
        produce_data.UnitLevel, produce_data.UnitMergeLevel, 0, Fix64::FromRaw(produce_data.HpFactor),
        Fix64::FromRaw(produce_data.AttackFactor), nullptr, nullptr, false, 1, 0, drop_data);
}

void BattleTickExtension::tick_next_wave(Battle& battle, Fix64 dt, BattleContext& context) {
    if (context.PausePVEWave || !battle.BattleLevel) return;
    const bool pve = is_pve(battle);
    for_each_wave_player(battle, [&](const PlayerPtr& player) {
        bool wave_use_up = false;
        // The player step is evaluated first because PVP waves must advance too; only the win and
        // the stones below are limited to PVE.
        if (!tick_next_wave(player, dt, *battle.BattleLevel, context, wave_use_up) || !pve) return;
        if (wave_use_up) {
            // Running out of waves is not enough to win: the camp must also be flagged clear. The
            // wave index stays on the last wave, so a later frame can test again.
            if (flag_of(frame_cache_of(context).WaveClearDict, camp_of(*player)))
                battle.Status = BattleStatus_Camp_1_Win;
            return;
        }
        const std::int32_t earn = battle.BattleConfigPool && battle.BattleConfigPool->CommonConfig
                                      ? battle.BattleConfigPool->CommonConfig->WaveEarnPveStone
                                      : 0;
        player->PveStone += earn;
        context.OnPVEStoneChange.Invoke(player);
    });
}

// Returns true when the wait is over, either with the index moved on or with wave_use_up set
// because no wave follows.
bool BattleTickExtension::tick_next_wave(const PlayerPtr& player, Fix64 dt, const BattleLevel& battle_level,
                                         BattleContext& context, bool& wave_use_up) {
    wave_use_up = false;
    const Common::BattleCamp camp = camp_of(*player);
    const BattleFrameCache& frame_cache = frame_cache_of(context);
    // Neither delay is ticked before production is complete, so both count from that point and not
    // from the start of the wave.
    if (!flag_of(frame_cache.WaveProduceCompleteDict, camp)) return false;
    auto& wave_data = *ensure(player->WaveData);
    const auto& delay = ensure(wave_data.WaveDelay);
    const auto& clear_delay = ensure(wave_data.WaveClearDelay);
    const bool delay_arrived = CommonExtension::Tick(delay, dt);
    bool go_on = delay_arrived;
    // The clear delay runs only in frames flagged clear, and whichever delay ends first wins. With
    // a delay of 10 and a clear delay of 2, a wave cleared 3 after completion ends at about 5.
    if (flag_of(frame_cache.WaveClearDict, camp)) {
        const bool clear_arrived = CommonExtension::Tick(clear_delay, dt);
        go_on = delay_arrived || clear_arrived;
    }
    // Either delay alone still ends the wait when it has a period: a wave with no delay but a
    // clear delay waits for the clear delay.
    const bool no_wait = has_no_period(*delay) && has_no_period(*clear_delay);
    if (!go_on && !no_wait) return false;
    // With five waves, index 4 is the last. An empty list also counts as used up.
    if (wave_data.WaveIndex >= battle_level.WaveList.Count() - 1) {
        wave_use_up = true;
        return true;
    }
    ++wave_data.WaveIndex;
    const auto wave = battle_level.WaveList[wave_data.WaveIndex];
    if (!wave) {
        context.AddEventLog("BattleExtension.tick_next_wave error, wave {0} was null", wave_data.WaveIndex);
        return true;
    }
    // The wave is set up and the timers are reset before listeners are told, so they see the new
    // state. Resetting EnergySourcePrepareTime makes tick_current_wave wait again before this
    // wave's first unit.
    BattleExtension::InitWave(player, wave, *context.Battle);
    CommonExtension::Reset(player->ProduceCounter);
    CommonExtension::Reset(player->EnergySourcePrepareTime);
    context.OnNextWaveTrigger.Invoke(player, camp, wave->Id);
    return true;
}

}  // namespace DIDadezazev::Battle
