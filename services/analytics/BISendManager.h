#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "battle_client/windows/IBattleWindowServices.h"
#include "framework/analytics/BI.h"
#include "framework/sharedata/Event.h"
#include "framework/subsystem/Subsystem.h"
#include "lobby/common/LobbyServices.h"
#include "schemas/Common.msg.h"
#include "schemas/bi.msg.h"
#include "schemas/drumlane/drumlane_bi.msg.h"

namespace DIDadezazev {

class BIManager;
class FTEData;
class OstrelProtocolManager;

// The analytics sender: turns records into kit events, keeps them in one bounded queue that is
// saved under "BI" in the preferences store, and uploads it in batches of at most 128 with
// retries (2, 4, 8, 16, 32 s) and an offline wait. Without a configured kit host nothing is
// taken out of the queue, so the events stay saved until one is.
// It is also the lobby's analytics and the battle windows' item-change recorder (found in the
// subsystem container by those interfaces).
class BISendManager : public Subsystem, public ILobbyAnalytics, public IBattleItemChangeRecorder {
public:
    using BiEvent = OstrelSDK::Network::API::Protocol::BiEvent;
    using CSendEvents = OstrelSDK::Network::API::Protocol::CSendEvents;
    using Drumlane = OstrelSDK::Network::API::Protocol::BiEventDrumlane;
    using GameEvent = OstrelSDK::Network::API::Protocol::BiEventDrumlane_Types_GameEvent;
    using ItemChange = OstrelSDK::Network::API::Protocol::BiEventDrumlane_Types_ItemChange;
    using BattleResult = OstrelSDK::Network::API::Protocol::BiEventDrumlane_Types_BattleResult;
    using ItemChangeReason = OstrelSDK::Network::API::Protocol::BiEventDrumlane_Types::ItemChangeReason;

    static inline const std::string LocalBIKey = "BI";
    // The kept copy of a queue that does not parse is named after this file, beside the preferences.
    static inline const std::string DamagedQueueFileName = "BI.txt";
    static constexpr std::size_t MaxBatchSize = 128;
    static constexpr std::size_t MaxQueueSize = 4096;
    static constexpr std::int32_t MaxRetryTimes = 5;
    static constexpr std::int64_t SavePeriodMs = 2000;
    static constexpr std::int64_t SendPeriodMs = 10000;

    void SendGameEvent(std::shared_ptr<GameEvent> game_event);
    void SendItemChange(std::shared_ptr<ItemChange> item_change);
    void SendBattleResult(std::shared_ptr<BattleResult> battle_result) override;
    void SendFTEEvent(const FTEData& fte_data, const std::string& extra_data_1 = "",
                      const std::string& extra_data_2 = "");
    void SendItemChange(const std::vector<std::shared_ptr<Common::RewardData>>& reward_list,
                        Common::PlayerData& current_player_data, ItemChangeReason reason, bool cost);
    // The lobby's forms: a step by its number (an unknown one is logged), a reason by its number
    // (nothing without the player's record).
    void SendFTEEvent(std::int32_t step, const std::string& extra_data_1,
                      const std::string& extra_data_2) override;
    void SendItemChange(const RewardList& reward_list, const std::shared_ptr<Common::PlayerData>& player,
                        std::int32_t reason, bool cost) override;
    // The battle windows' records, in the lobby's form.
    void RecordItemChange(const RewardList& reward_list, const std::shared_ptr<Common::PlayerData>& player,
                          std::int32_t reason, bool cost) override {
        SendItemChange(reward_list, player, reason, cost);
    }

    // A copy of the queue, oldest first.
    std::vector<std::shared_ptr<BiEvent>> QueuedEvents();
    std::size_t QueueSize();
    // Upload routines not yet ended (in flight, waiting for a retry or for the network).
    std::size_t PendingBatches() const { return _pending_batches; }

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_millisecond_tick(std::int64_t ms) override;

private:
    void on_add_bi(const std::shared_ptr<BI>& bi);
    bool try_convert_bi_event(const BI& bi, std::shared_ptr<BiEvent>& bi_event);
    static std::shared_ptr<GameEvent> create_game_event(std::int32_t event_type, const std::string& data_1,
                                                        const std::string& data_2, const std::string& data_3,
                                                        const std::string& data_4);
    std::shared_ptr<BiEvent> create_bi_event(const std::shared_ptr<Drumlane>& payload);
    static std::shared_ptr<BiEvent::Types::Common> create_bi_event_common(
        const std::shared_ptr<Common::PlayerData>& player_data, std::int64_t timestamp);
    // Callers hold _bi_queue_lock.
    void enqueue_locked(std::shared_ptr<BiEvent> bi_event);
    void enqueue(const std::shared_ptr<Drumlane>& payload);
    void save();
    void load();
    void save_step(std::int64_t ms);
    void upload_step(std::int64_t ms);
    bool can_upload() const;
    Routine send_events(std::shared_ptr<CSendEvents> c2s, std::int32_t retry_times);
    Routine wait_milliseconds(std::int64_t ms);
    std::shared_ptr<Common::PlayerData> player_data() const;
    std::int64_t server_timestamp() const;

    bool _dirty = false;
    std::shared_ptr<Common::SchedulerLong> _save_scheduler;
    std::shared_ptr<Common::SchedulerLong> _send_scheduler;
    std::deque<std::shared_ptr<BiEvent>> _bi_queue;
    std::mutex _bi_queue_lock;
    BIManager* _bi_manager = nullptr;
    OstrelProtocolManager* _bi_protocol_manager = nullptr;
    Event<std::shared_ptr<BI>>::Handler _on_add_bi_handler;
    // Milliseconds ticked since start; the retry and offline waits count on it.
    std::int64_t _clock_ms = 0;
    std::size_t _pending_batches = 0;
};

}  // namespace DIDadezazev
