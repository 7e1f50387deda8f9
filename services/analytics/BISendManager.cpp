/*
 * Queues analytics events, keeps a saved copy between runs and uploads them in batches. The Send
 * methods wrap a payload and enqueue it at once, while records added to the hub stay there until
 * save_step packs and converts them. on_millisecond_tick drives both timers: save_step writes the
 * queue to Prefs, and upload_step moves a batch out of it into send_events, which waits, sends and
 * retries. These paths share _bi_queue under _bi_queue_lock.
 */
#include "services/analytics/BISendManager.h"

#include "battle/common/CommonExtensionScheduler.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/core/Logger.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/CommonStorage.h"
#include "framework/storage/StorageManager.h"
#include "platform/engine/prefs/KeptCopies.h"
#include "platform/engine/prefs/Prefs.h"
#include "platform/engine/system/Network.h"
#include "platform/text/Base64.h"
#include "progression/CurrencyExtension.h"
#include "services/analytics/BIContext.h"
#include "services/analytics/BIManager.h"
#include "services/analytics/FTEData.h"
#include "services/kit/OstrelProtocolManager.h"

namespace DIDadezazev {

namespace Protocol = OstrelSDK::Network::API::Protocol;
namespace CommonExtension = Battle::CommonExtension;
using platform::engine::Prefs;

namespace {
// Negative values wrap modulo 2^32, so -1 becomes 4294967295.
std::uint32_t unsigned_of(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}
}  // namespace

Routine BISendManager::on_init(ParamList) {
    _dirty = false;
    _save_scheduler = CommonExtension::Init(std::make_shared<Common::SchedulerLong>(), SavePeriodMs);
    _send_scheduler = CommonExtension::Init(std::make_shared<Common::SchedulerLong>(), SendPeriodMs);
    {
        std::lock_guard lock(_bi_queue_lock);
        _bi_queue.clear();
    }
    auto context = std::make_shared<BIContext>();
    // The hub's AddLoginTrackEvent reports this name; the attribution side sends it only if the
    // settings have a row with this Key.
    context->LoginEventName = "social_login";
    if (DIDadezazev::Framework* framework = Framework(); framework && framework->StorageManager()) {
        if (auto common = framework->StorageManager()->Storage<CommonStorage>())
            context->TelemetryUserID = common->UUID();
    }
    ParamList hub_params;
    // The hub casts this parameter to exactly std::shared_ptr<BIContext>; a pointer to any other
    // type would make it log an error and start with an empty context.
    hub_params.emplace_back(context);
    co_await Container()->RegisterSubsystem<BIManager>(std::move(hub_params));
    // Must come after the queue was cleared above, or the restored events would be lost.
    load();
    _bi_manager = Container()->Subsystem<BIManager>();
    if (_bi_manager != nullptr) {
        // Kept in a member because on_cleanup passes the same handler to Remove. It captures this,
        // so it must not stay subscribed once this object is gone.
        _on_add_bi_handler = [this](const std::shared_ptr<BI>& bi) { on_add_bi(bi); };
        _bi_manager->OnAddBI.Add(_on_add_bi_handler);
    }
    _bi_protocol_manager = Container()->Subsystem<OstrelProtocolManager>();
}

Routine BISendManager::on_cleanup() {
    if (_bi_manager != nullptr) _bi_manager->OnAddBI.Remove(_on_add_bi_handler);
    co_await platform::engine::NextFrame();
}

// ---- enqueueing ----

std::shared_ptr<Common::PlayerData> BISendManager::player_data() const {
    // Null covers a missing framework and missing share data as well as a missing player;
    // create_bi_event then leaves the player's fields at their defaults.
    ShareDataManager* share = Framework() ? Framework()->ShareDataManager() : nullptr;
    return share ? share->Data<CommonShareData>()->PlayerData() : nullptr;
}

std::int64_t BISendManager::server_timestamp() const {
    ShareDataManager* share = Framework() ? Framework()->ShareDataManager() : nullptr;
    return share ? share->Data<CommonShareData>()->GetServerTimestamp() : 0;
}

void BISendManager::enqueue_locked(std::shared_ptr<BiEvent> bi_event) {
    // The caller must hold _bi_queue_lock. A full queue drops its oldest events to make room, so
    // the newest MaxQueueSize events survive.
    while (_bi_queue.size() >= MaxQueueSize)
        _bi_queue.pop_front();
    _bi_queue.push_back(std::move(bi_event));
}

void BISendManager::enqueue(const std::shared_ptr<Drumlane>& payload) {
    std::lock_guard lock(_bi_queue_lock);
    // create_bi_event runs with the queue lock held, here and in save_step, so it must not call
    // anything that takes that lock, such as QueuedEvents.
    enqueue_locked(create_bi_event(payload));
}

void BISendManager::SendGameEvent(std::shared_ptr<GameEvent> game_event) {
    auto payload = std::make_shared<Drumlane>();
    payload->SetGameEvent(std::move(game_event));
    enqueue(payload);
}

void BISendManager::SendItemChange(std::shared_ptr<ItemChange> item_change) {
    auto payload = std::make_shared<Drumlane>();
    payload->SetItemChange(std::move(item_change));
    enqueue(payload);
}

void BISendManager::SendBattleResult(std::shared_ptr<BattleResult> battle_result) {
    auto payload = std::make_shared<Drumlane>();
    payload->SetBattleResult(std::move(battle_result));
    enqueue(payload);
}

void BISendManager::SendFTEEvent(const FTEData& fte_data, const std::string& extra_data_1,
                                 const std::string& extra_data_2) {
    // Data1 holds the step's number as text, Data2 its name, and the two extras follow as Data3
    // and Data4.
    SendGameEvent(create_game_event(Protocol::BiEventDrumlane_Types::FTE_EVENT,
                                    std::to_string(fte_data.StepID), fte_data.StepName, extra_data_1,
                                    extra_data_2));
}

void BISendManager::SendFTEEvent(std::int32_t step, const std::string& extra_data_1,
                                 const std::string& extra_data_2) {
    const FTEData* data = FTEData::FindByStep(step);
    if (data == nullptr) {
        Logger::Warning("SendFTEEvent: unknown step " + std::to_string(step));
        return;
    }
    SendFTEEvent(*data, extra_data_1, extra_data_2);
}

void BISendManager::SendItemChange(const RewardList& reward_list,
                                   const std::shared_ptr<Common::PlayerData>& player, std::int32_t reason,
                                   bool cost) {
    // Without a player nothing is sent, since the current count and level are read from the
    // player's data.
    if (player) SendItemChange(reward_list, *player, static_cast<ItemChangeReason>(reason), cost);
}

void BISendManager::SendItemChange(const std::vector<std::shared_ptr<Common::RewardData>>& reward_list,
                                   Common::PlayerData& current_player_data, ItemChangeReason reason,
                                   bool cost) {
    ConfigManager* config = Framework() ? Framework()->ConfigManager() : nullptr;
    try {
        for (const auto& reward : reward_list) {
            if (reward == nullptr) continue;
            auto resource = config ? config->Config<TarvaneResourceConfig>(reward->Id) : nullptr;
            // Rewards with no resource row are left out, as the item type comes from that row;
            // without a config manager this skips every reward.
            if (resource == nullptr) continue;
            std::shared_ptr<Common::ResourceData> entry;
            // A resource the player has never held gets an entry stored in the player's own
            // dictionary, so this call can change player data as well as read it.
            if (!current_player_data.ResourceDict.TryGetValue(reward->Id, entry)) {
                entry = std::make_shared<Common::ResourceData>();
                entry->Id = reward->Id;
                current_player_data.ResourceDict.Set(reward->Id, entry);
            }
            auto change = std::make_shared<ItemChange>();
            change->Item = static_cast<Protocol::BiEventDrumlane_Types::Item>(resource->Type);
            change->ItemId = reward->Id;
            // Spending is reported as a negative amount: a Count of 5 gives -5 with cost set and 5
            // without. The cast to 64 bits comes before the negation, so the sign is not lost in a
            // narrower or unsigned type.
            change->Amount = cost ? -static_cast<std::int64_t>(reward->Count) : reward->Count;
            // The count held at this moment, so whether it includes the change depends on whether
            // the caller has already applied it.
            change->Current = entry->Count;
            change->CurrentLevel = entry->Level;
            change->Reason = reason;
            SendItemChange(change);
        }
    } catch (const std::exception& failure) {
        // Events queued before the exception stay queued; the remaining rewards are not reported.
        Logger::Error(std::string("Send ItemChange Error: ") + failure.what());
    }
}

std::shared_ptr<BISendManager::GameEvent> BISendManager::create_game_event(std::int32_t event_type,
                                                                           const std::string& data_1,
                                                                           const std::string& data_2,
                                                                           const std::string& data_3,
                                                                           const std::string& data_4) {
    auto game_event = std::make_shared<GameEvent>();
    game_event->GameEventType = static_cast<Protocol::BiEventDrumlane_Types::GameEventType>(event_type);
    game_event->Data1 = data_1;
    game_event->Data2 = data_2;
    game_event->Data3 = data_3;
    game_event->Data4 = data_4;
    return game_event;
}

std::shared_ptr<BISendManager::BiEvent::Types::Common> BISendManager::create_bi_event_common(
    const std::shared_ptr<Common::PlayerData>& player_data, std::int64_t timestamp) {
    auto common = std::make_shared<BiEvent::Types::Common>();
    // InfoData may be absent even when the player exists; the id and name then keep their
    // defaults.
    if (player_data != nullptr && player_data->InfoData != nullptr) {
        common->PlayerId = player_data->InfoData->SequenceId;
        common->PlayerName = player_data->InfoData->Nickname;
    }
    common->PlayerType = Protocol::PLAYER_TYPE_GUEST;
    common->Platform = OstrelProtocolManager::GetPlatform();
    common->CreatedAt = static_cast<std::uint64_t>(timestamp);
    common->Environment = "prod";
    return common;
}

std::shared_ptr<BISendManager::BiEvent> BISendManager::create_bi_event(
    const std::shared_ptr<Drumlane>& payload) {
    const std::shared_ptr<Common::PlayerData> player = player_data();
    auto bi_event = std::make_shared<BiEvent>();
    bi_event->Common = create_bi_event_common(player, server_timestamp());
    // Fills the payload's own common block, a different type from the event's. It has to be
    // complete before SerializeToString below, because the event carries just the serialized
    // bytes.
    payload->Common = std::make_shared<Drumlane::Types::Common>();
    if (player != nullptr) {
        Drumlane::Types::Common& common = *payload->Common;
        common.Coin =
            unsigned_of(Progression::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_Coin));
        common.Diamond =
            unsigned_of(Progression::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_Diamond));
        common.PveStore =
            unsigned_of(Progression::CurrencyExtension::GetCurrency(*player, Common::CurrencyID_PVEStone));
        if (const auto& battle = player->BattleData) {
            if (battle->PveData) common.PvePlayTimes = unsigned_of(battle->PveData->PvePlayTimes);
            common.MedalCount = unsigned_of(battle->MedalCount);
            common.MapId = unsigned_of(battle->CurrentMapId);
        }
        if (const auto& pass = player->BattlePassData) {
            common.BpMedalCount = unsigned_of(pass->BpCoin);
            common.BpVipLevel = unsigned_of(pass->VipLevel);
        }
    }
    bi_event->PayloadType = "BiEventDrumlane";
    bi_event->Payload = platform::proto::ByteString(payload->SerializeToString());
    return bi_event;
}

// ---- hub records ----

void BISendManager::on_add_bi(const std::shared_ptr<BI>&) {
    // Sets the flag without which save_step neither packs the hub's records nor writes the queue.
    // The record itself is not needed here, since the hub has already stored it.
    _dirty = true;
}

bool BISendManager::try_convert_bi_event(const BI& bi, std::shared_ptr<BiEvent>& bi_event) {
    // Other kinds of record are refused, and save_step then discards them, having already taken
    // them out of the hub.
    if (bi.BIType != BIType::UIEvent) return false;
    auto payload = std::make_shared<Drumlane>();
    // The record's EventType, EventParam, Target and Reason become Data1 to Data4 in that order.
    payload->SetGameEvent(create_game_event(Protocol::BiEventDrumlane_Types::GAME_EVENT_UI_TRIGGER,
                                            bi.EventType, bi.EventParam, bi.Target, bi.Reason));
    bi_event = create_bi_event(payload);
    return true;
}

// ---- the saved queue ----

std::vector<std::shared_ptr<BISendManager::BiEvent>> BISendManager::QueuedEvents() {
    std::lock_guard lock(_bi_queue_lock);
    // Copies the pointers, not the events, so the caller can walk the list without the lock but
    // shares the event objects with the queue.
    return {_bi_queue.begin(), _bi_queue.end()};
}

std::size_t BISendManager::QueueSize() {
    std::lock_guard lock(_bi_queue_lock);
    return _bi_queue.size();
}

void BISendManager::save() {
    const std::vector<std::shared_ptr<BiEvent>> events = QueuedEvents();
    if (events.empty()) {
        // An empty queue removes the saved copy; otherwise the next load would bring back events
        // that have already left the queue.
        if (Prefs::HasKey(LocalBIKey)) Prefs::DeleteKey(LocalBIKey);
        return;
    }
    CSendEvents saved;
    for (const auto& event : events)
        saved.BiEvents.Add(event);
    // The serialized message is binary while Prefs stores text, hence the Base64 form, which load
    // reverses.
    Prefs::SetString(LocalBIKey, platform::text::EncodeBase64(saved.SerializeToString()));
}

void BISendManager::load() {
    if (!Prefs::HasKey(LocalBIKey)) return;
    std::string bytes;
    std::shared_ptr<CSendEvents> saved;
    std::string error;
    const std::string text = Prefs::GetString(LocalBIKey);
    // The parse runs only if decoding succeeded, so for text that is not Base64 the error string
    // stays empty in the log line below.
    if (!platform::text::TryDecodeBase64(text, bytes) ||
        !CSendEvents::Parser().TryParseFrom(std::string_view(bytes), saved, &error)) {
        // Kept beside the preferences file as it was stored, as every damaged saved document is.
        std::filesystem::path kept;
        std::string keep_error;
        const bool copied = platform::engine::KeptCopies::TryWriteAside(
            Prefs::Folder() / DamagedQueueFileName, text, kept, keep_error);
        Logger::Error("BISendManager: the saved analytics queue does not parse and is discarded " + error +
                      (copied ? "; kept as " + kept.string() : "; no copy could be kept: " + keep_error));
        // Removed whether or not the copy could be written, so the same damaged text is not read
        // again at the next start.
        Prefs::DeleteKey(LocalBIKey);
        return;
    }
    std::lock_guard lock(_bi_queue_lock);
    // Goes through the size limit too: if more than MaxQueueSize events were saved, the oldest are
    // dropped.
    for (const auto& event : saved->BiEvents)
        enqueue_locked(event);
}

// ---- timers ----

void BISendManager::on_millisecond_tick(std::int64_t ms) {
    // The clock advances first because wait_milliseconds measures against it. Saving precedes
    // uploading, so hub records converted in this tick can join a batch in the same tick.
    _clock_ms += ms;
    save_step(ms);
    upload_step(ms);
}

void BISendManager::save_step(std::int64_t ms) {
    // Tick stands first in the condition so that the save timer advances even while there is
    // nothing to save.
    if (!CommonExtension::Tick(_save_scheduler, ms) || !_dirty) return;
    const std::vector<std::shared_ptr<BI>> records =
        _bi_manager ? _bi_manager->PackBI() : std::vector<std::shared_ptr<BI>>{};
    {
        std::lock_guard lock(_bi_queue_lock);
        for (const auto& record : records) {
            std::shared_ptr<BiEvent> bi_event;
            if (record != nullptr && try_convert_bi_event(*record, bi_event))
                enqueue_locked(std::move(bi_event));
        }
    }
    // Called after the block above has released the queue lock, because save reads the queue
    // through QueuedEvents, which takes that lock itself.
    save();
    _save_scheduler->EscapeValue = 0;
}

bool BISendManager::can_upload() const {
    return _bi_protocol_manager != nullptr && !_bi_protocol_manager->Host().empty();
}

void BISendManager::upload_step(std::int64_t ms) {
    if (!CommonExtension::Tick(_send_scheduler, ms)) return;
    // Without a kit server the queue is kept whole (and saved) rather than failed batch by batch.
    if (!can_upload()) return;
    std::shared_ptr<CSendEvents> batch;
    {
        std::lock_guard lock(_bi_queue_lock);
        if (_bi_queue.empty()) return;
        batch = std::make_shared<CSendEvents>();
        // Takes the oldest events first, up to MaxBatchSize, and leaves the rest for a later
        // upload. From here on the batch belongs to send_events, which does not put it back in the
        // queue.
        while (!_bi_queue.empty() && batch->BiEvents.size() < MaxBatchSize) {
            batch->BiEvents.Add(_bi_queue.front());
            _bi_queue.pop_front();
        }
    }
    StartRoutine(send_events(std::move(batch), 0));
    _send_scheduler->EscapeValue = 0;
}

Routine BISendManager::wait_milliseconds(std::int64_t ms) {
    // Counts the time passed to on_millisecond_tick rather than wall time, so the wait stands
    // still while no ticks arrive, and it ends on the first frame that finds the deadline reached.
    const std::int64_t until = _clock_ms + ms;
    while (_clock_ms < until)
        co_await platform::engine::NextFrame();
}

Routine BISendManager::send_events(std::shared_ptr<CSendEvents> c2s, std::int32_t retry_times) {
    ++_pending_batches;
    // The delay doubles with each retry: none for the first attempt, then 2000 ms at retry 1, 4000
    // at 2 and 8000 at 3.
    if (retry_times > 0) co_await wait_milliseconds((std::int64_t{1} << retry_times) * 1000);
    while (!platform::engine::Network::IsReachable()) {
        // Offline, a first attempt counts as retry 1, so the network is checked every 2 seconds
        // instead of every second. If the send then fails, the next attempt is number 2.
        if (retry_times == 0) retry_times = 1;
        co_await wait_milliseconds((std::int64_t{1} << retry_times) * 1000);
    }
    // Stamped after the waits, so every attempt carries its own sending time rather than the time
    // the batch was built.
    c2s->SentAt = static_cast<std::uint64_t>(server_timestamp());
    if (_bi_protocol_manager == nullptr) {
        --_pending_batches;
        co_return;
    }
    // Owned jointly by this routine and both callbacks, so the flag lives as long as any of them
    // may still use it.
    auto ended = std::make_shared<bool>(false);
    _bi_protocol_manager->Send<CSendEvents, Protocol::SSendEvents>(
        c2s, [ended](std::shared_ptr<Protocol::SSendEvents>) { *ended = true; },
        [this, c2s, retry_times, ended](Protocol::ErrorCode, const std::string&,
                                        std::shared_ptr<Protocol::SSendEvents>) {
            // The next attempt reuses the same batch in a new routine, launched before this one is
            // marked as ended. Once retry_times reaches MaxRetryTimes, a failure drops the batch.
            if (retry_times < MaxRetryTimes) StartRoutine(send_events(c2s, retry_times + 1));
            *ended = true;
        });
    // Stay pending until the kit has answered, so the count covers the request in flight too.
    while (!*ended)
        co_await platform::engine::NextFrame();
    --_pending_batches;
}

}  // namespace DIDadezazev
