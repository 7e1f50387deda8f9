#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "framework/event/BaseEvent.h"

namespace DIDadezazev {

// A listener of the event bus with an identity: copies are the same listener (so it can be
// removed again), two listeners made from equal code are not.
class EventListener {
public:
    using Callback = std::function<void(const BaseEvent&)>;

    EventListener() = default;
    template <class F>
    requires std::invocable<F&, const BaseEvent&> EventListener(F callback)
        : _callback(std::make_shared<const Callback>(std::move(callback))) {}

    void operator()(const BaseEvent& event) const {
        if (_callback && *_callback) (*_callback)(event);
    }
    friend bool operator==(const EventListener& a, const EventListener& b) {
        return a._callback == b._callback;
    }

private:
    std::shared_ptr<const Callback> _callback;
};

}  // namespace DIDadezazev
