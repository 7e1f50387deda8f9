#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/context/BattleContext.h"
#include "battle_client/display/BattleClientEnvironment.h"
#include "battle_client/display/IBattleDisplayDriver.h"
#include "battle_client/driver/IBattleFrameChannel.h"
#include "framework/core/Module.h"
#include "framework/scene/BaseScene.h"
#include "platform/fix64/Fix64.h"
#include "schemas/Common.msg.h"
#include "schemas/FrameSync.msg.h"

namespace DIDadezazev {

class BattleDisplayManager;
class BattleManager;

// The client's battle driver: runs the elapsed logic frames of a PVE battle, or the frames the
// battle server confirmed in a PVP battle, files or uploads the player's queued operations, and
// has the display reconcile once per batch.
// Its owner is the battle scene.
class BattleManager : public Module<BaseScene>, public IBattleDisplayDriver {
public:
    using PlayerPtr = std::shared_ptr<Battle::BattlePlayer>;

    struct CachedOperation {
        PlayerPtr BattlePlayer;
        std::shared_ptr<Protocol::Operation> Operation;
    };

    // At most this many PVE frames run in one tick; after a longer hitch the rest is dropped.
    static constexpr std::int32_t MaxPveFramesPerTick = 16;
    static constexpr std::int32_t MaxPvpFramesPerTick = 8;

    // After each batch: (pending confirmed frames not yet run, newest frame-sync message).
    std::function<void(std::int32_t, const std::shared_ptr<Protocol::S2C_SyncFrameCmd>&)> OnBatchFinished;
    // The PVP quit: the scene asks for the result (retry flag).
    std::function<void(bool)> OnCheckDestroyBattle;

    std::shared_ptr<Battle::BattleContext> Context;
    // The logic period at the chosen speed; a frame's length in battle time stays
    // LogicFrameMillisecond() whatever the speed.
    std::int64_t TickMillisecond = 0;
    float BattleSpeed = 1.0f;
    std::int64_t LogicFrameMillisecond() const { return _logic_frame_millisecond; }

    // Requests: each queues one operation.
    void RequireBuyCard(const PlayerPtr& player, const std::shared_ptr<Battle::BattleCurrentCard>& card,
                        Battle::BattleFixedLocationType fixed_type, std::int32_t fixed_id);
    void RequireMerge(const PlayerPtr& player, Battle::BattleFixedLocationType fixed_type,
                      std::int32_t src_fixed_id, std::int32_t target_fixed_id) override;
    // The framework of the scene this driver belongs to; none while detached.
    DIDadezazev::Framework* Framework() const override;
    void DebugAddEnergy(std::int32_t energy);
    void DebugWin();
    void DebugFail();
    void DebugAddUnit(Common::BattleCamp unit_camp, Battle::BattleUnitType unit_type, std::int32_t unit_id,
                      std::int32_t fixed_location_id, std::int32_t upgrade_level, std::int32_t merge_level);
    void ChangePveInvincibility(bool invincibility);

    void ChangePlayingStatus(bool is_playing) { IsPlaying = is_playing; }
    void ChangeDebugCollision(bool is_debug) { IsDebugCollision = is_debug; }
    // False (nothing changes) for a speed that is not above 0 or that rounds the period to 0 ms.
    bool ChangeBattleSpeed(float battle_speed);
    void ChangeViewUnit(bool value);
    void ChangePvePauseWave(bool is_pause);
    void ChangeAI(Common::BattleCamp battle_camp, bool has_ai);
    bool HasAI(Common::BattleCamp battle_camp) const;

    // The dispatcher's listener of S2C_SyncFrameCmd (wired by the frame channel).
    void OnSyncFrameCmd(const std::shared_ptr<Protocol::S2C_SyncFrameCmd>& s2c);

    const PlayerPtr& BattlePlayer() const { return _battle_player; }
    DIDadezazev::BattleDisplayManager* BattleDisplayManager() const;
    const BattleClientEnvironment& Environment() const { return _environment; }
    const std::vector<CachedOperation>& CachedOperations() const { return _cached_opt_list; }
    const std::shared_ptr<Protocol::S2C_SyncFrameCmd>& LastReceivedS2C() const { return _last_received_s2c; }

    // The steps, public for the scene's tests and the developer tools.
    void TickPve(std::int64_t ms, bool force_tick) { tick_pve(ms, force_tick); }
    void TickPvp(std::int64_t ms) { tick_pvp(ms); }

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_millisecond_tick(std::int64_t ms) override;

private:
    void tick_pve(std::int64_t ms, bool force_tick);
    void tick_pvp(std::int64_t ms);
    bool sync_frame(bool playing);
    void queue(const PlayerPtr& player, std::shared_ptr<Protocol::Operation> operation);
    void after_batch(std::int32_t pending);
    void subscribe_display_handlers();
    void post_enter_level();
    Common::BattleCamp own_camp() const;

    std::shared_ptr<Common::SchedulerLong> _logic_scheduler;
    std::shared_ptr<Common::SchedulerLong> _sync_scheduler;
    std::int64_t _logic_frame_millisecond = 0;
    platform::fix64::Fix64 _dt;
    BattleClientEnvironment _environment;
    std::vector<CachedOperation> _cached_opt_list;
    PlayerPtr _battle_player;
    std::shared_ptr<Protocol::SyncFrameClientStatus> _client_status;
    std::shared_ptr<Protocol::S2C_SyncFrameCmd> _last_received_s2c;
    bool _waiting_ui_open = false;
};

}  // namespace DIDadezazev
