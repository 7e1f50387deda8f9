#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace DIDadezazev::Battle {

// A multicast hook of the battle context: any number of subscribers, called synchronously in
// subscription order. A subscriber may subscribe or unsubscribe others while it runs; the call in
// progress still reaches the subscribers it started with.
template <class... Args>
class BattleEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the id that Unsubscribe takes; an empty handler is not stored and gets 0.
    std::int32_t Subscribe(Handler handler) {
        if (!handler) return 0;
        const std::int32_t id = ++_last_id;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }

    bool Unsubscribe(std::int32_t id) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
            if (it->first == id) {
                _handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { _handlers.clear(); }
    bool HasSubscriber() const { return !_handlers.empty(); }

    void Invoke(Args... args) const {
        if (_handlers.empty()) return;
        const auto handlers = _handlers;
        for (const auto& entry : handlers)
            entry.second(args...);
    }

private:
    std::vector<std::pair<std::int32_t, Handler>> _handlers;
    std::int32_t _last_id = 0;
};

}  // namespace DIDadezazev::Battle
