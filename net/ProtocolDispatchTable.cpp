/*
 * Routes received messages by class descriptor: standing listeners get each message of their type,
 * one-shot waiters get a single reply or a timeout. Enqueue collects messages from any thread;
 * Dispatch takes the queue, passes each message to deliver, which notes it as its type's arrival
 * and runs the listeners, and then settles the waiters once against those arrivals. Only the queue
 * is locked, so registering, adding waiters and dispatching have to stay on one thread. Both
 * tables are vectors searched linearly, with one entry per type.
 */
#include "net/ProtocolDispatchTable.h"

#include <algorithm>
#include <exception>

#include "framework/core/Logger.h"
#include "platform/proto/Descriptor.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::text::Format;

namespace {
// Turns whatever the callback throws into a log line. The second handler takes thrown values that
// are not a std::exception and so carry no text to log.
template <class F>
void guarded(const char* what, ProtocolType type, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Logger::Error(Format("ProtocolManager {0} of {1} failed: {2}", what, type->Name(), e.what()));
    } catch (...) {
        Logger::Error(Format("ProtocolManager {0} of {1} failed", what, type->Name()));
    }
}
}  // namespace

ProtocolDispatchTable::ListenerId ProtocolDispatchTable::AddListener(ProtocolType type,
                                                                     ProtocolCallback callback) {
    // Counted across all types and incremented before use, so the first id handed out is 1.
    const ListenerId id = ++_last_listener_id;
    auto entry = std::find_if(_protocol_listener.begin(), _protocol_listener.end(),
                              [type](const ListenerEntry& e) { return e.Type == type; });
    if (entry == _protocol_listener.end()) {
        _protocol_listener.push_back({type, {}});
        // push_back may have moved the storage and invalidated the iterator, so it is taken again
        // from the end.
        entry = std::prev(_protocol_listener.end());
    }
    // Inserting at the front keeps the list in running order: adding A and then B leaves B, A.
    entry->Listeners.insert(entry->Listeners.begin(), Listener{id, std::move(callback)});
    return id;
}

void ProtocolDispatchTable::RemoveListener(ProtocolType type, ListenerId id) {
    for (ListenerEntry& entry : _protocol_listener) {
        if (entry.Type != type) continue;
        // The entry stays even when its last listener goes, which is why HasListener also tests
        // for an empty list.
        std::erase_if(entry.Listeners, [id](const Listener& listener) { return listener.Id == id; });
        return;
    }
}

const ProtocolDispatchTable::ListenerEntry* ProtocolDispatchTable::find_listeners(ProtocolType type) const {
    for (const ListenerEntry& entry : _protocol_listener)
        if (entry.Type == type) return &entry;
    return nullptr;
}

bool ProtocolDispatchTable::HasListener(ProtocolType type) const {
    const ListenerEntry* entry = find_listeners(type);
    return entry != nullptr && !entry->Listeners.empty();
}

void ProtocolDispatchTable::Enqueue(ProtocolPtr protocol) {
    std::lock_guard lock(_received_protocol_queue_lock);
    _received_protocol_queue.push_back(std::move(protocol));
}

std::size_t ProtocolDispatchTable::QueuedCount() const {
    std::lock_guard lock(_received_protocol_queue_lock);
    return _received_protocol_queue.size();
}

void ProtocolDispatchTable::AddWaiter(ProtocolType type, std::shared_ptr<ProtocolWaitData> wait_data) {
    for (auto& [waited_type, stored] : _wait_data_list) {
        if (waited_type != type) continue;
        // The new waiter takes the slot before the old one's OnReplaced runs. That callback may
        // itself change the waiter list, so neither stored nor the loop may be used after it.
        std::shared_ptr<ProtocolWaitData> replaced = std::move(stored);
        stored = std::move(wait_data);
        if (replaced->OnReplaced) guarded("replaced waiter", type, replaced->OnReplaced);
        return;
    }
    _wait_data_list.emplace_back(type, std::move(wait_data));
}

bool ProtocolDispatchTable::HasWaiter(ProtocolType type) const {
    return std::any_of(_wait_data_list.begin(), _wait_data_list.end(),
                       [type](const auto& entry) { return entry.first == type; });
}

void ProtocolDispatchTable::Dispatch(float dt, float wait_time, const WarnFilter& warn, Drain drain) {
    // Covers the whole pass, not one batch, so with UntilEmpty a reply queued by a listener can
    // still complete a waiter at the end of the same pass.
    std::vector<std::pair<ProtocolType, ProtocolPtr>> arrivals;
    std::deque<ProtocolPtr> received = take_queue();
    while (!received.empty()) {
        for (const ProtocolPtr& protocol : received)
            deliver(protocol, arrivals, warn);
        received = drain == Drain::UntilEmpty ? take_queue() : std::deque<ProtocolPtr>();
    }
    run_waiters(arrivals, dt, wait_time);
}

std::deque<ProtocolPtr> ProtocolDispatchTable::take_queue() {
    std::deque<ProtocolPtr> received;
    std::lock_guard lock(_received_protocol_queue_lock);
    // The swap keeps the lock short: other threads go on filling the fresh queue while the
    // listeners work through the old one.
    received.swap(_received_protocol_queue);
    return received;
}

// The last message of each type is what a waiter of that type completes with.
void ProtocolDispatchTable::deliver(const ProtocolPtr& protocol,
                                    std::vector<std::pair<ProtocolType, ProtocolPtr>>& arrivals,
                                    const WarnFilter& warn) {
    ProtocolType type = &protocol->GetDescriptor();
    auto arrival = std::find_if(arrivals.begin(), arrivals.end(),
                                [type](const auto& entry) { return entry.first == type; });
    if (arrival == arrivals.end())
        arrivals.emplace_back(type, protocol);
    else
        arrival->second = protocol;
    // A type with only a waiter is expected and gives no warning. An empty filter lets the warning
    // through for every type.
    if (HasListener(type))
        run_listeners(protocol);
    else if (!HasWaiter(type) && (!warn || warn(type)))
        Logger::Warning(Format("ProtocolManager warning, protocol: {0} not found listener", type->Name()));
}

// Needs at least one listener for the type, because the result of find_listeners is used
// unchecked; deliver tests HasListener first.
void ProtocolDispatchTable::run_listeners(const ProtocolPtr& protocol) {
    ProtocolType type = &protocol->GetDescriptor();
    // A copy: a listener may register or remove listeners while the list runs.
    const std::vector<Listener> listeners = find_listeners(type)->Listeners;
    // Since the copy is what runs, a listener removed by an earlier one still gets this message,
    // and one added meanwhile does not.
    for (const Listener& listener : listeners)
        guarded("listener", type, [&] { listener.Callback(protocol); });
}

void ProtocolDispatchTable::run_waiters(const std::vector<std::pair<ProtocolType, ProtocolPtr>>& arrivals,
                                        float dt, float wait_time) {
    // The loop below only sorts the waiters. Callbacks may change _wait_data_list and would
    // invalidate the iteration, so they run afterwards, with these shared pointers keeping the
    // removed waiters alive.
    std::vector<std::pair<ProtocolType, std::shared_ptr<ProtocolWaitData>>> completed;
    std::vector<std::pair<ProtocolType, std::shared_ptr<ProtocolWaitData>>> timed_out;
    for (auto& [type, wait_data] : _wait_data_list) {
        auto arrival = std::find_if(arrivals.begin(), arrivals.end(),
                                    [type = type](const auto& entry) { return entry.first == type; });
        if (arrival != arrivals.end()) {
            wait_data->ReceivedProtocol = arrival->second;
            completed.emplace_back(type, wait_data);
            continue;
        }
        // Reached only without an arrival, so a reply in the very pass that would time out still
        // succeeds. With wait_time 10 and dt 0.5, a waiter fails on its twentieth pass.
        wait_data->EscapeTime += dt;
        if (wait_data->EscapeTime >= wait_time) timed_out.emplace_back(type, wait_data);
    }
    for (auto& [type, wait_data] : timed_out) {
        // Taken out before its callback, so a callback that repeats the request stores a new
        // waiter instead of replacing this finished one.
        remove_waiter(wait_data);
        if (wait_data->OnFailed) guarded("failure callback", type, wait_data->OnFailed);
    }
    for (auto& [type, wait_data] : completed) {
        remove_waiter(wait_data);
        if (wait_data->OnSuccess)
            guarded("success callback", type,
                    [&data = *wait_data] { data.OnSuccess(data.ReceivedProtocol); });
    }
}

void ProtocolDispatchTable::remove_waiter(const std::shared_ptr<ProtocolWaitData>& wait_data) {
    // Compares the waiter, not its type, so a newer waiter stored for the same type stays.
    std::erase_if(_wait_data_list, [&](const auto& entry) { return entry.second == wait_data; });
}

}  // namespace DIDadezazev
