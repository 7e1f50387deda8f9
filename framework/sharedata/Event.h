#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace DIDadezazev {

// A multicast callback: handlers are called in the order they were added. A handler has an
// identity (copies are the same handler), so a subscriber keeps it to remove it again.
template <class... Args>
class Event {
public:
    class Handler {
    public:
        Handler() = default;
        template <class F>
        requires std::invocable<F&, Args...> Handler(F callback)
            : _callback(std::make_shared<const std::function<void(Args...)>>(std::move(callback))) {}

        void operator()(Args... args) const {
            if (_callback && *_callback) (*_callback)(args...);
        }
        friend bool operator==(const Handler& a, const Handler& b) { return a._callback == b._callback; }

    private:
        std::shared_ptr<const std::function<void(Args...)>> _callback;
    };

    void Add(const Handler& handler) { _handlers.push_back(handler); }
    // Removes the last occurrence of the handler.
    void Remove(const Handler& handler) {
        for (std::size_t i = _handlers.size(); i-- > 0;) {
            if (_handlers[i] == handler) {
                _handlers.erase(_handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    // Calls the handlers present when the call starts.
    void Invoke(Args... args) const {
        const std::vector<Handler> handlers = _handlers;
        for (const Handler& handler : handlers)
            handler(args...);
    }
    std::size_t Count() const { return _handlers.size(); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace DIDadezazev
