#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform::engine {

// A list of listeners of a widget event (a click, a value change). Listeners are told apart by
// the id AddListener hands out, since callables cannot be compared. Invoke calls the listeners
// present when it starts, in the order they were added; one removed meanwhile is skipped.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        _listeners.push_back({++_last_id, std::move(listener)});
        return _last_id;
    }
    bool RemoveListener(ListenerId id) {
        return std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; }) > 0;
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) {
        std::vector<ListenerId> ids;
        for (const Entry& entry : _listeners)
            ids.push_back(entry.id);
        for (ListenerId id : ids) {
            Listener listener = find(id);
            if (listener) listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    Listener find(ListenerId id) const {
        for (const Entry& entry : _listeners)
            if (entry.id == id) return entry.listener;
        return {};
    }

    std::vector<Entry> _listeners;
    ListenerId _last_id = 0;
};

}  // namespace platform::engine
