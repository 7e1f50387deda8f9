#pragma once

#include <deque>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/Module.h"
#include "framework/event/BaseEvent.h"
#include "framework/event/EventListener.h"
#include "framework/root/Framework.h"

namespace DIDadezazev {

// The framework's event bus. Posting only queues; the queue is delivered in the bus's next second
// tick, events in the order posted, each to its name's listeners in the order they were added.
// Events posted by a listener during delivery are delivered in the same loop.
class EventManager : public Module<Framework>, public IEventBus {
public:
    void AddListener(const std::string& event_name, EventListener listener);
    // Removes the last occurrence of the listener; a name left without listeners loses its entry.
    void RemoveListener(const std::string& event_name, const EventListener& listener);
    void DispatchEvent(const std::string& event_name, ParamList param_list) override;

    std::size_t QueuedCount() const { return _event_queue.size(); }
    std::size_t ListenerCount(const std::string& event_name) const;

protected:
    void on_tick(float dt) override;

private:
    std::shared_timed_mutex _lock;
    std::unordered_map<std::string, std::vector<EventListener>> _listener_dict;
    std::deque<BaseEvent> _event_queue;
};

}  // namespace DIDadezazev
