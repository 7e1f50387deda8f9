#include "framework/event/EventManager.h"

#include <chrono>
#include <mutex>

namespace DIDadezazev {

void EventManager::AddListener(const std::string& event_name, EventListener listener) {
    _listener_dict[event_name].push_back(std::move(listener));
}

void EventManager::RemoveListener(const std::string& event_name, const EventListener& listener) {
    auto entry = _listener_dict.find(event_name);
    if (entry == _listener_dict.end()) return;
    std::vector<EventListener>& listeners = entry->second;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if (*it == listener) {
            listeners.erase(std::next(it).base());
            break;
        }
    }
    if (listeners.empty()) _listener_dict.erase(entry);
}

void EventManager::DispatchEvent(const std::string& event_name, ParamList param_list) {
    _event_queue.push_back({event_name, std::move(param_list)});
}

std::size_t EventManager::ListenerCount(const std::string& event_name) const {
    auto entry = _listener_dict.find(event_name);
    return entry == _listener_dict.end() ? 0 : entry->second.size();
}

// A failing listener leaves through the lock's guard (released) and the rest of the queue waits
// for the next tick.
void EventManager::on_tick(float) {
    std::unique_lock lock(_lock, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(200))) return;
    while (!_event_queue.empty()) {
        const BaseEvent event = std::move(_event_queue.front());
        _event_queue.pop_front();
        auto entry = _listener_dict.find(event.Name);
        if (entry == _listener_dict.end()) continue;
        // A copy: a listener may add or remove listeners of this name while it runs.
        const std::vector<EventListener> listeners = entry->second;
        for (const EventListener& listener : listeners)
            listener(event);
    }
}

}  // namespace DIDadezazev
