#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "net/ProtocolWaitData.h"

namespace DIDadezazev {

// The listener table, the receive queue and the waiter table of a dispatcher, with the per-tick
// dispatch. The client's dispatcher and the in-process server each own one.
//
// Only the queue is shared with other threads. The tick swaps the queue out under its lock and
// runs every listener and callback with no lock held, so a callback may send, receive or close
// without deadlocking; a callback that throws is logged and the dispatch goes on with the rest.
class ProtocolDispatchTable {
public:
    using ListenerId = std::uint64_t;
    // Whether a message without listener and waiter deserves the warning.
    using WarnFilter = std::function<bool(ProtocolType)>;

    // The listener registered last runs first.
    ListenerId AddListener(ProtocolType type, ProtocolCallback callback);
    // Does nothing when the class has no such listener.
    void RemoveListener(ProtocolType type, ListenerId id);
    bool HasListener(ProtocolType type) const;

    // Any thread.
    void Enqueue(ProtocolPtr protocol);
    std::size_t QueuedCount() const;

    // Stores the waiter of the reply class; a waiter already stored there is dropped and its
    // OnReplaced runs.
    void AddWaiter(ProtocolType type, std::shared_ptr<ProtocolWaitData> wait_data);
    bool HasWaiter(ProtocolType type) const;
    std::size_t WaiterCount() const { return _wait_data_list.size(); }

    // What a dispatch takes: the messages queued when it starts, or also those its listeners queue
    // while it runs (after the ones before them), until the queue is empty.
    enum class Drain { Queued, UntilEmpty };

    // Listeners first (newest first per class), then the waiters: arrivals are matched before
    // ageing, failures run before successes.
    void Dispatch(float dt, float wait_time, const WarnFilter& warn, Drain drain = Drain::Queued);

private:
    struct Listener {
        ListenerId Id;
        ProtocolCallback Callback;
    };
    struct ListenerEntry {
        ProtocolType Type;
        std::vector<Listener> Listeners;
    };

    const ListenerEntry* find_listeners(ProtocolType type) const;
    std::deque<ProtocolPtr> take_queue();
    void deliver(const ProtocolPtr& protocol, std::vector<std::pair<ProtocolType, ProtocolPtr>>& arrivals,
                 const WarnFilter& warn);
    void run_listeners(const ProtocolPtr& protocol);
    void run_waiters(const std::vector<std::pair<ProtocolType, ProtocolPtr>>& arrivals, float dt,
                     float wait_time);
    void remove_waiter(const std::shared_ptr<ProtocolWaitData>& wait_data);

    std::vector<ListenerEntry> _protocol_listener;
    ListenerId _last_listener_id = 0;
    std::deque<ProtocolPtr> _received_protocol_queue;
    mutable std::mutex _received_protocol_queue_lock;
    std::vector<std::pair<ProtocolType, std::shared_ptr<ProtocolWaitData>>> _wait_data_list;
};

}  // namespace DIDadezazev
