/*
 * Runs one logic frame of a battle and applies the player operations recorded for it. TickDrive
 * refreshes the unit index and frame cache, drives the timed passes, then hands the game record to
 * ApplyCmd, which looks up the command group under the current FrameCount. Commands go through
 * apply_command to apply_operation, which picks the handler by operation type. One FrameState is
 * shared by the group's commands, so a card use or a stop in one command affects those after it.
 * Standard exceptions from the tick or an operation are logged and the frame carries on.
 */
#include <exception>

#include "battle/context/BattleContext.h"
#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionFixedLocation.h"
#include "battle/core/BattleExtensionMerge.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/core/BattleExtensionProduce.h"
#include "battle/core/BattleExtensionTypes.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "battle/tick/BattleTickExtension.h"
#include "framework/core/Logger.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev::Battle {

namespace {

using Protocol::FrameCmd;
using Protocol::FrameCmdGroup;
using Protocol::GameRecord;
using Protocol::Operation;
using PlayerPtr = BattleExtension::PlayerPtr;

std::string camp_name(Common::BattleCamp camp) {
    return Common::ProtoEnumDescriptor(camp).DisplayNameOf(camp);
}

const std::string& player_id_of(const BattlePlayer& player) {
    // Static because the function returns a reference, which must outlive the call when the player
    // has no InfoData.
    static const std::string none;
    return player.InfoData ? player.InfoData->PlayerId : none;
}

// What one frame's operations share: at most one card use for the whole battle, and the stop
// that an add-unit aimed at an occupied location puts on the rest of the frame.
struct FrameState {
    bool card_used = false;
    bool stopped = false;
};

void apply_use_card(const PlayerPtr& player, const Operation& opt, FrameState& frame,
                    BattleContext& context) {
    if (frame.card_used) return;
    // Set before the call, so a card use that is refused or throws still spends the frame's one
    // slot.
    frame.card_used = true;
    BattleExtension::UseCard(player, opt.CardIndex, opt.FixedLocationType, opt.FixedLocationId, context);
}

void apply_debug_energy(const PlayerPtr& player, const Operation& opt, BattleContext& context) {
    BattleExtension::EarnEnergy(player, opt.Energy);
    context.AddEventLog("DebugEnergy player[{0}] add energy {1}, now energy: {2}", player_id_of(*player),
                        opt.Energy, player->Energy);
}

void apply_debug_end(const PlayerPtr& player, const Operation& opt, BattleContext& context) {
    // A winner camp other than these two leaves the status as it is, though the event is still
    // logged.
    if (opt.WinnerCamp == Common::BattleCamp_Camp_2)
        context.Battle->Status = BattleStatus_Camp_2_Win;
    else if (opt.WinnerCamp == Common::BattleCamp_Camp_1)
        context.Battle->Status = BattleStatus_Camp_1_Win;
    context.AddEventLog("DebugEnd player[{0}] winner camp: {1}", player_id_of(*player),
                        camp_name(opt.WinnerCamp));
}

void apply_debug_add_unit(const Operation& opt, FrameState& frame, BattleContext& context) {
    BattleExtension::LocationPtr location;
    BattleExtension::FindFixedLocation(context.Battle->BattleMap, opt.UnitCamp, opt.FixedLocationType,
                                       opt.FixedLocationId, location);
    // An occupied location drops this operation and the rest of the frame's operations, including
    // those of later commands. With no location found the unit is still produced, with a null
    // location.
    if (location && !location->UnitList.empty()) {
        frame.stopped = true;
        return;
    }
    const platform::fix64::Fix64 one = platform::fix64::Fix64::One;
    BattleExtension::ProduceUnit(context, opt.UnitCamp, opt.UnitType, opt.UnitId, opt.UpgradeLevel,
                                 opt.MergeLevel, opt.Stage, one, one, nullptr, location, false, 1, 0,
                                 nullptr);
}

void apply_debug_pve_invincibility(const PlayerPtr& player, const Operation& opt, BattleContext& context) {
    const auto& level = context.Battle->BattleLevel;
    if (!level) {
        context.AddEventLog("DebugPveInvincibility Error, battle has no level");
        return;
    }
    if (level->Type != Common::LevelType_PVE || !player->InfoData) return;
    // Works as a switch: naming the player's own camp turns invincibility on, naming another camp
    // turns it off.
    player->Invincibility = opt.WinnerCamp == player->InfoData->BattleCamp;
}

void apply_operation(const PlayerPtr& player, const Operation& opt, FrameState& frame,
                     BattleContext& context) {
    switch (opt.Type) {
        case Protocol::OperationType_UseCard:
            apply_use_card(player, opt, frame, context);
            break;
        case Protocol::OperationType_Merge:
            BattleExtension::ApplyMerge(player, opt.FixedLocationType, opt.FixedLocationId,
                                        opt.TargetFixedLocationId, context);
            break;
        case Protocol::OperationType_DebugEnergy:
            apply_debug_energy(player, opt, context);
            break;
        case Protocol::OperationType_DebugEnd:
            apply_debug_end(player, opt, context);
            break;
        case Protocol::OperationType_DebugAddUnit:
            apply_debug_add_unit(opt, frame, context);
            break;
        case Protocol::OperationType_DebugPveInvincibility:
            apply_debug_pve_invincibility(player, opt, context);
            break;
        default:
            break;
    }
}

// A step that throws (a Fix64 division a rule did not guard, a failing hook subscriber) must not
// end the battle: the failure is reported and the frame goes on with the next step.
template <class Step>
void guarded(const char* step_name, BattleContext& context, const Step& step) {
    try {
        // Steps run at once on the caller's stack, which is why the lambdas passed in may capture
        // locals by reference.
        step();
    } catch (const std::exception& error) {
        const std::string line =
            platform::text::Format("BattleExtension {0} error: {1}", step_name, error.what());
        Logger::Error(line);
        try {
            context.AddEventLog(line);
        } catch (const std::exception&) {
            // A subscriber that throws again has already been reported through the logger.
        }
    }
}

void apply_command(const FrameCmd& cmd, FrameState& frame, BattleContext& context) {
    const PlayerPtr player = BattleExtension::FindPlayer(*context.Battle, cmd.PlayerId);
    // An unknown player loses this whole command, while the group's other commands still run.
    if (!player) {
        context.AddEventLog("ApplyCmd Error, not found Player[{0}]", cmd.PlayerId);
        return;
    }
    for (std::size_t i = 0; i < cmd.OptList.size() && !frame.stopped; ++i) {
        const Operation& opt = *cmd.OptList[i];
        // The guard is around each operation and not the list, so if the second of three throws,
        // the third is still applied.
        guarded("ApplyCmd", context, [&] { apply_operation(player, opt, frame, context); });
    }
}

}  // namespace

void BattleExtension::TickDrive(BattleContext& context, Fix64 dt) {
    // A decided battle also stops counting frames and leaves its filed operations unapplied.
    if (context.Battle->Status != BattleStatus_Playing) return;
    InitCache(context);
    // A pause holds back only the timed passes: operations still apply and the frame counter still
    // advances, so commands stay matched to their frames.
    if (!context.PauseBattle)
        guarded("Tick", context, [&] { BattleTickExtension::Tick(*context.Battle, dt, context); });
    ApplyCmd(*context.GameRecord, context);
    // Advanced last because ApplyCmd uses FrameCount as its key: operations filed under 7 are
    // applied while the count is 7, and the frame ends with it at 8.
    ++context.GameRecord->FrameCount;
}

void BattleExtension::InitCache(BattleContext& context) {
    // The last frame's index and flags are renewed in place when nothing else holds them.
    std::shared_ptr<BattleUnitCache>& index = context.UnitCache;
    // A count of 1 means the context is the sole owner. Renewing an index that is also held
    // elsewhere would change it under that holder, so a new one is made instead.
    if (index && index.use_count() == 1)
        index->Renew(*context.Battle);
    else
        index = std::make_shared<BattleUnitCache>(*context.Battle);
    if (context.FrameCache && context.FrameCache.use_count() == 1)
        context.FrameCache->Reset();
    else
        context.FrameCache = std::make_shared<BattleFrameCache>();
}

void BattleExtension::ApplyCmd(GameRecord& game_record, BattleContext& context) {
    std::shared_ptr<FrameCmdGroup> group;
    if (!game_record.FrameCmdGroupDict.TryGetValue(game_record.FrameCount, group)) return;
    // Made anew for each frame, so the card limit does not carry over. If two players use a card
    // in the same frame, the one earlier in CmdList gets it.
    FrameState frame;
    for (std::size_t i = 0; i < group->CmdList.size() && !frame.stopped; ++i)
        apply_command(*group->CmdList[i], frame, context);
}

}  // namespace DIDadezazev::Battle
