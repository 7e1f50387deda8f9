/*
 * Drives a client battle: it sets up the context, clocks and display, then turns elapsed
 * milliseconds into fixed logic frames. In PVE the local clock decides when frames run, while in
 * PVP they run only as far as the server's frame ids allow, with a periodic message sent back.
 * Player and debug requests become operations in one shared queue, which PVE feeds into the record
 * and PVP sends to the server. After a batch of frames the display is synced once and listeners
 * are told. Initialisation must find a complete context before the display is registered and its
 * hooks are subscribed.
 */
#include "battle_client/driver/BattleManager.h"

#include <algorithm>
#include <utility>

#include "battle/common/CommonExtensionIds.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/core/BattleExtensionOperation.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle/frame/FrameSyncReceipt.h"
#include "battle/tick/BattleExtensionFrame.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

namespace BattleExtension = Battle::BattleExtension;
namespace CommonExtension = Battle::CommonExtension;
using platform::fix64::Fix64;

namespace {

// The guide trigger "EnterLevel".
constexpr std::int32_t kGuideTriggerEnterLevel = 4;

}  // namespace

DIDadezazev::Framework* BattleManager::Framework() const {
    return main_module() ? main_module()->Framework() : nullptr;
}

Routine BattleManager::on_init(ParamList param_list) {
    // The pointer form of any_cast gives null for parameters of other types, which are thereby
    // passed over. If several environments are given, the last one wins.
    for (const std::any& param : param_list)
        if (const auto* given = std::any_cast<BattleClientEnvironment>(&param)) _environment = *given;
    // The framework is consulted only when the battle data is missing, and services that were
    // handed in are kept even then.
    if (!_environment.Data) {
        BattleClientEnvironment framework_environment = BattleClientEnvironment::FromFramework(Framework());
        _environment.Data = framework_environment.Data;
        if (!_environment.Services) _environment.Services = framework_environment.Services;
    }
    _cached_opt_list.clear();
    Context = _environment.Data ? _environment.Data->BattleContext() : nullptr;
    if (!Context || !Context->Battle || !Context->GameRecord || !Context->ConfigManager) {
        Logger::Error("BattleManager on_init: no battle to drive");
        co_return;
    }
    const auto game = Context->ConfigManager->SingleConfig<TarvaneConfig>();
    if (!game) Logger::Error("BattleManager on_init: no TarvaneConfig row; logic frames of 50 ms");
    // A missing row or a period of zero or less falls back to 50 ms.
    _logic_frame_millisecond = game && game->LogicFrameMillisecond > 0 ? game->LogicFrameMillisecond : 50;
    const std::int64_t net_frame = game ? game->NetFrameMillisecond : 0;
    // The simulated step in seconds, 50 ms giving 0.05. It is fixed-point, so the arithmetic does
    // not depend on floating-point rounding.
    _dt = Fix64(static_cast<std::int32_t>(_logic_frame_millisecond)) / Fix64(1000);
    TickMillisecond = _logic_frame_millisecond;
    _logic_scheduler = CommonExtension::Init(std::make_shared<Common::SchedulerLong>(), TickMillisecond);
    _sync_scheduler = CommonExtension::Init(std::make_shared<Common::SchedulerLong>(), net_frame);
    IsDebugCollision = false;
    IsPlaying = true;
    const auto& level = Context->Battle->BattleLevel;
    // A battle without a level counts as PVP.
    IsPVE = level && level->Type == Common::LevelType_PVE;
    const std::int32_t player_id = _environment.Data->BattlePlayerID();
    _battle_player = BattleExtension::FindPlayer(*Context->Battle, player_id);
    Context->GameRecord->ClientStatusDict.TryGetValue(player_id, _client_status);
    if (!_client_status) {
        // The record of a battle always holds one; a missing one would stop every PVP frame.
        Logger::Error(
            platform::text::Format("BattleManager on_init: no client status of player {0}", player_id));
        _client_status = std::make_shared<Protocol::SyncFrameClientStatus>();
        // With FrameCount at 0, a server id of -1 makes tick_pvp compute -1 - 0 + 1 = 0 frames, so
        // nothing runs until server frames have been filed.
        _client_status->ClientFrameId = -1;
        _client_status->ServerFrameId = -1;
        Context->GameRecord->ClientStatusDict.Set(player_id, _client_status);
    }
    _last_received_s2c = nullptr;
    _waiting_ui_open = false;
    // A channel that was handed in takes precedence. This has to come before the display
    // parameters, which carry a copy of the environment with its channel.
    if (!IsPVE && !_environment.FrameChannel)
        if (auto* factory = FindService<IBattleFrameChannelFactory>(Framework()))
            _environment.FrameChannel = factory->CreateFrameChannel(*this);

    ParamList display_params;
    display_params.emplace_back(_environment);
    // The display has to be registered before the next two steps, since both look it up and do
    // nothing when it is absent.
    co_await register_submodule<DIDadezazev::BattleDisplayManager>(std::move(display_params));

    subscribe_display_handlers();
    if (DIDadezazev::BattleDisplayManager* display = BattleDisplayManager()) display->Sync(true);
    post_enter_level();
}

void BattleManager::post_enter_level() {
    const auto& level = Context->Battle->BattleLevel;
    const std::string level_id = level ? std::to_string(level->Id) : std::string("0");
    std::shared_ptr<IBattleDisplayServices> services = _environment.Services;
    // The callback captures the services and the id by value rather than this, so it does not
    // depend on the manager still being there when it runs.
    DelayCall(
        [services, level_id] {
            if (services) services->AddGuideTrigger(kGuideTriggerEnterLevel, level_id);
        },
        0);
}

Routine BattleManager::on_cleanup() {
    // Dropping the channel deregisters its frame-sync listener.
    _environment.FrameChannel.reset();
    co_return;
}

// Routes the battle's hooks to the display. Each handler looks the display up through a handle
// when it fires and does nothing if it is gone. Context must be set, which on_init has checked by
// then.
void BattleManager::subscribe_display_handlers() {
    DIDadezazev::BattleDisplayManager* display = BattleDisplayManager();
    if (display == nullptr) return;
    platform::engine::Handle<DIDadezazev::BattleDisplayManager> handle(display);
    // The hooks outlive nothing but the context; a handler finds the display gone after clean-up.
    const auto with = [handle](auto call) {
        // The arguments are passed on as lvalues, which is why the callbacks below take them by
        // const reference or by value.
        return [handle, call](auto&&... args) {
            if (DIDadezazev::BattleDisplayManager* live = handle.Get()) call(*live, args...);
        };
    };
    Battle::BattleContext& c = *Context;
    c.OnNextWaveTrigger.Subscribe(
        with([](auto& d, const auto& p, auto camp, auto wave) { d.OnNextWaveTrigger(p, camp, wave); }));
    c.OnUnitStatusChange.Subscribe(with([](auto& d, const auto& u, auto status, const auto& cast) {
        d.OnUnitStatusChange(u, status, cast);
    }));
    c.OnDropReward.Subscribe(with([](auto& d, const auto& u, const auto& list) { d.OnDropReward(u, list); }));
    c.OnDropEnergy.Subscribe(with([](auto& d, const auto& u, auto energy) { d.OnDropEnergy(u, energy); }));
    c.OnTriggerProduce.Subscribe(with(
        [](auto& d, auto camp, const auto& u, auto location) { d.OnTriggerProduce(camp, u, location); }));
    c.OnRizeHpChange.Subscribe(with([](auto& d, const auto& p) { d.OnRizeHpChange(p); }));
    c.OnPVEStoneChange.Subscribe(with([](auto& d, const auto& p) { d.OnPVEStoneChange(p); }));
    c.OnEnableMerge.Subscribe(with([](auto& d, const auto& p, auto type) { d.OnEnableMerge(p, type); }));
    c.OnApplyMerge.Subscribe(with([](auto& d, const auto& p, auto type, auto src, auto target, const auto& su,
                                     const auto& tu) { d.OnApplyMerge(p, type, src, target, su, tu); }));
}

DIDadezazev::BattleDisplayManager* BattleManager::BattleDisplayManager() const {
    return submodule<DIDadezazev::BattleDisplayManager>();
}

void BattleManager::on_millisecond_tick(std::int64_t ms) {
    if (!Context) return;
    if (IsPVE)
        tick_pve(ms, false);
    else
        tick_pvp(ms);
}

// Runs the frames that are due, up to the cap. While paused it returns before the clock moves, so
// a pause builds up no backlog. With force_tick at least one frame runs, paused or not and whether
// or not a period has passed. If 130 ms are still owed at a 50 ms period once the cap is reached,
// 30 ms are kept.
void BattleManager::tick_pve(std::int64_t ms, bool force_tick) {
    if (!Context || (!IsPlaying && !force_tick)) return;
    const bool arrived = CommonExtension::Tick(_logic_scheduler, ms);
    if (!arrived && !force_tick) return;
    std::int32_t frames = 0;
    do {
        CommonExtension::Sub(_logic_scheduler, TickMillisecond);
        // Operations enter the record before the frame that is to act on them. The queue is
        // emptied at once, or the next frame of the same batch would add them again.
        for (const CachedOperation& cached : _cached_opt_list)
            BattleExtension::AddOperation(*Context->GameRecord, cached.BattlePlayer, cached.Operation);
        _cached_opt_list.clear();
        BattleExtension::TickDrive(*Context, _dt);
        ++frames;
    } while (frames < MaxPveFramesPerTick && CommonExtension::Tick(_logic_scheduler, 0));
    // After a long hitch the frames beyond the cap are dropped rather than owed to later ticks,
    // which would keep the battle running flat out long after the hitch.
    if (CommonExtension::Tick(_logic_scheduler, 0) && TickMillisecond > 0)
        _logic_scheduler->EscapeValue %= TickMillisecond;
    after_batch(0);
}

// Called once per batch, so the display catches up with several frames in one sync. Listeners run
// after it and see a display that is already up to date.
void BattleManager::after_batch(std::int32_t pending) {
    if (DIDadezazev::BattleDisplayManager* display = BattleDisplayManager()) display->Sync(false);
    if (OnBatchFinished) OnBatchFinished(pending, _last_received_s2c);
}

void BattleManager::tick_pvp(std::int64_t ms) {
    if (!Context) return;
    // After a Quit no more frames run and nothing more is sent.
    if (_last_received_s2c && _last_received_s2c->SyncFrameType == Protocol::SyncFrameType_Quit) return;
    // The number of frames the server has released and this client has not yet run. With
    // ServerFrameId 12 and FrameCount 10 it is 3, for frames 10, 11 and 12.
    const std::int32_t n = _client_status->ServerFrameId - Context->GameRecord->FrameCount + 1;
    IBattleFrameChannel* channel = _environment.FrameChannel.get();
    if (n >= 1) {
        // The cap spreads a long catch-up over several ticks, so that one tick does not stall on
        // it.
        const std::int32_t run = std::min(n, MaxPvpFramesPerTick);
        for (std::int32_t i = 0; i < run; ++i)
            BattleExtension::TickDrive(*Context, _dt);
        after_batch(n - 1);
        if (_waiting_ui_open && channel) channel->CloseWaitingWindow();
        _waiting_ui_open = false;
    } else {
        if (_last_received_s2c && channel) channel->CheckUpdateUDP(_last_received_s2c->Timestamp);
        const std::int32_t own_id = _environment.Data ? _environment.Data->BattlePlayerID() : 0;
        if (_last_received_s2c && _last_received_s2c->SyncFrameType == Protocol::SyncFrameType_Wait) {
            // The window is shown only while waiting for somebody else; if this client is the one
            // being waited for, it is left as it is.
            if (_last_received_s2c->WaitBattlePlayerId != own_id && channel) {
                // Both timestamps are in milliseconds and the division truncates: 12500 - 10000
                // gives 2 seconds.
                const std::int64_t seconds =
                    (channel->GetServerTimestamp() - _last_received_s2c->StartWaitTimestamp) / 1000;
                channel->SyncWaitingWindow(_last_received_s2c->WaitTimes, Context->GameRecord->MaxWaitTimes,
                                           seconds);
                _waiting_ui_open = true;
            }
        } else {
            // The wait is over although no frame has arrived yet, so the window closes here as
            // well.
            if (_waiting_ui_open && channel) channel->CloseWaitingWindow();
            _waiting_ui_open = false;
        }
    }
    // One sync per period: the period is taken off after a send, and a backlog from a hitch is
    // not sent as a burst.
    if (CommonExtension::Tick(_sync_scheduler, ms)) {
        sync_frame(Context->Battle->Status == Battle::BattleStatus_Playing);
        CommonExtension::Sub(_sync_scheduler, _sync_scheduler->Value);
        // With a period of 100, an elapsed 130 leaves 30 towards the next send, whereas 350 leaves
        // 250, which is a full period or more and is reset to 0.
        if (_sync_scheduler->EscapeValue >= _sync_scheduler->Value) _sync_scheduler->EscapeValue = 0;
    }
}

// Reports progress and hands over the queued operations. The message goes out even with an empty
// queue, because it also tells the server which frame id was last received.
bool BattleManager::sync_frame(bool playing) {
    auto message = std::make_shared<Protocol::C2S_SyncFrameCmd>();
    // While playing, FrameCount is one past the last frame run, so 10 is reported as 9. Otherwise
    // the count is sent unchanged.
    message->ClientFrameId = Context->GameRecord->FrameCount - (playing ? 1 : 0);
    message->ReceiveServerFrameId = _client_status->ServerFrameId;
    message->RoomId = _environment.Data ? _environment.Data->BattleRoomID() : 0;
    const auto status = Context->Battle->Status;
    // Once either camp has won, operations stay in the queue and are no longer sent.
    if (status != Battle::BattleStatus_Camp_1_Win && status != Battle::BattleStatus_Camp_2_Win &&
        !_cached_opt_list.empty()) {
        for (const CachedOperation& cached : _cached_opt_list)
            message->OptList.Add(cached.Operation);
        _cached_opt_list.clear();
    }
    if (_environment.FrameChannel) _environment.FrameChannel->SendSyncFrame(message);
    return true;
}

void BattleManager::OnSyncFrameCmd(const std::shared_ptr<Protocol::S2C_SyncFrameCmd>& s2c) {
    if (!s2c || !Context) return;
    if (s2c->SyncFrameType == Protocol::SyncFrameType_Quit) {
        // Kept so that tick_pvp sees the Quit and stops.
        _last_received_s2c = s2c;
        if (OnCheckDestroyBattle) OnCheckDestroyBattle(true);
        return;
    }
    if (!_environment.Data || s2c->RoomId != _environment.Data->BattleRoomID()) return;
    // Frames are filed before the timestamp check, so a message that arrives late can still supply
    // frames, though it cannot replace a newer state below. Equal timestamps count as old, which
    // also drops repeats.
    Battle::FrameSyncReceipt::FileNewerFrames(*Context->GameRecord, *_client_status, *s2c);
    if (_last_received_s2c && _last_received_s2c->Timestamp >= s2c->Timestamp) return;
    _last_received_s2c = s2c;
    if (s2c->SyncFrameType == Protocol::SyncFrameType_Wait && _environment.FrameChannel) {
        const std::int64_t now = _environment.FrameChannel->GetServerTimestamp();
        // Moves a start that lies ahead of the server clock back to now, so that the waiting time
        // in tick_pvp begins at 0 and not below it.
        if (now < s2c->StartWaitTimestamp) s2c->StartWaitTimestamp = now;
    }
}

// Falls back to Camp_None when the player or its data is missing.
Common::BattleCamp BattleManager::own_camp() const {
    return _battle_player && _battle_player->InfoData ? _battle_player->InfoData->BattleCamp
                                                      : Common::BattleCamp_Camp_None;
}

// Nothing is carried out here: PVE takes the queue at its next logic frame, PVP at its next sync.
// The player is used only in PVE, since the sync message carries just the operation.
void BattleManager::queue(const PlayerPtr& player, std::shared_ptr<Protocol::Operation> operation) {
    _cached_opt_list.push_back({player, std::move(operation)});
}

void BattleManager::RequireBuyCard(const PlayerPtr& player,
                                   const std::shared_ptr<Battle::BattleCurrentCard>& card,
                                   Battle::BattleFixedLocationType fixed_type, std::int32_t fixed_id) {
    auto operation = std::make_shared<Protocol::Operation>();
    operation->Type = Protocol::OperationType_UseCard;
    // Stays -1 if the player is null or does not hold the card; the operation is queued all the
    // same. The search compares pointers, so it needs the very card object from the player's list,
    // not an equal copy.
    operation->CardIndex = -1;
    if (player)
        for (std::size_t i = 0; i < player->CurrentCardList.size(); ++i)
            if (player->CurrentCardList[i] == card) {
                operation->CardIndex = static_cast<std::int32_t>(i);
                break;
            }
    operation->FixedLocationType = fixed_type;
    operation->FixedLocationId = fixed_id;
    queue(player, std::move(operation));
}

// The display calls this when a drag ends on a matching unit. Only the location type and the two
// ids are recorded; the units themselves are not touched.
void BattleManager::RequireMerge(const PlayerPtr& player, Battle::BattleFixedLocationType fixed_type,
                                 std::int32_t src_fixed_id, std::int32_t target_fixed_id) {
    auto operation = std::make_shared<Protocol::Operation>();
    operation->Type = Protocol::OperationType_Merge;
    operation->FixedLocationType = fixed_type;
    operation->FixedLocationId = src_fixed_id;
    operation->TargetFixedLocationId = target_fixed_id;
    queue(player, std::move(operation));
}

void BattleManager::DebugAddEnergy(std::int32_t energy) {
    auto operation = std::make_shared<Protocol::Operation>();
    operation->Type = Protocol::OperationType_DebugEnergy;
    operation->Energy = energy;
    queue(_battle_player, std::move(operation));
}

void BattleManager::DebugWin() {
    auto operation = std::make_shared<Protocol::Operation>();
    operation->Type = Protocol::OperationType_DebugEnd;
    operation->WinnerCamp = own_camp();
    queue(_battle_player, std::move(operation));
    // The forced tick makes the result take effect at once in PVE, even when paused. In PVP the
    // operation leaves with the next sync.
    if (IsPVE) tick_pve(0, true);
}

void BattleManager::DebugFail() {
    auto operation = std::make_shared<Protocol::Operation>();
    operation->Type = Protocol::OperationType_DebugEnd;
    operation->WinnerCamp = CommonExtension::OppositeBattleCamp(own_camp());
    queue(_battle_player, std::move(operation));
    if (IsPVE) tick_pve(0, true);
}

void BattleManager::DebugAddUnit(Common::BattleCamp unit_camp, Battle::BattleUnitType unit_type,
                                 std::int32_t unit_id, std::int32_t fixed_location_id,
                                 std::int32_t upgrade_level, std::int32_t merge_level) {
    auto operation = std::make_shared<Protocol::Operation>();
    operation->Type = Protocol::OperationType_DebugAddUnit;
    // The location type is derived from the unit type, so the caller supplies only the id within
    // that type.
    operation->FixedLocationType = CommonExtension::ToFixedLocationType(unit_type);
    operation->FixedLocationId = fixed_location_id;
    operation->UnitCamp = unit_camp;
    operation->UnitType = unit_type;
    operation->UnitId = unit_id;
    operation->UpgradeLevel = upgrade_level;
    operation->MergeLevel = merge_level;
    queue(_battle_player, std::move(operation));
}

void BattleManager::ChangePveInvincibility(bool invincibility) {
    if (!IsPVE) return;
    auto operation = std::make_shared<Protocol::Operation>();
    operation->Type = Protocol::OperationType_DebugPveInvincibility;
    // WinnerCamp carries the switch here: the player's own camp turns invincibility on, the
    // opposite camp turns it off.
    operation->WinnerCamp = invincibility ? own_camp() : CommonExtension::OppositeBattleCamp(own_camp());
    queue(_battle_player, std::move(operation));
}

// Changes how often logic frames run, not how much time each one simulates, as _dt is left alone.
// With 50 ms frames, speed 2 gives a period of 25 ms and speed 0.5 one of 100 ms. Speed 100 gives
// 0.5, which truncates to 0 and is refused. PVP frames follow the server's ids and do not use this
// period.
bool BattleManager::ChangeBattleSpeed(float battle_speed) {
    // A zero period would never arrive and freeze the battle; such a speed is refused instead.
    const float quotient =
        battle_speed > 0.0f ? static_cast<float>(_logic_frame_millisecond) / battle_speed : 0.0f;
    const auto period = static_cast<std::int64_t>(quotient);
    // Written as a negated comparison so that NaN is refused too.
    if (!(battle_speed > 0.0f) || period <= 0) {
        Logger::Warning(platform::text::Format("BattleSpeed: {0} refused", battle_speed));
        return false;
    }
    BattleSpeed = battle_speed;
    TickMillisecond = period;
    // The new scheduler starts afresh, so time already gathered towards the next frame is
    // discarded.
    _logic_scheduler = CommonExtension::Init(std::make_shared<Common::SchedulerLong>(), TickMillisecond);
    Logger::Log(platform::text::Format("BattleSpeed: {0}ms", TickMillisecond));
    return true;
}

void BattleManager::ChangeViewUnit(bool value) {
    if (DIDadezazev::BattleDisplayManager* display = BattleDisplayManager()) display->SetViewUnit(value);
}

void BattleManager::ChangePvePauseWave(bool is_pause) {
    if (IsPVE && Context) Context->PausePVEWave = is_pause;
}

// Acts only when the wanted state differs from the present one, so repeated calls neither add a
// second AI nor remove an absent one. Outside PVE it does nothing.
void BattleManager::ChangeAI(Common::BattleCamp battle_camp, bool has_ai) {
    if (!IsPVE || !Context) return;
    const bool present = HasAI(battle_camp);
    if (has_ai && !present)
        Context->AddAI(static_cast<std::int32_t>(battle_camp), 4);
    else if (!has_ai && present)
        Context->RemoveAI(static_cast<std::int32_t>(battle_camp));
}

bool BattleManager::HasAI(Common::BattleCamp battle_camp) const {
    return Context && Context->AIDict.find(static_cast<std::int32_t>(battle_camp)) != Context->AIDict.end();
}

}  // namespace DIDadezazev
