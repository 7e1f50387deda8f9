#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace DIDadezazev {

// A listener taking one value, with an identity: copies are the same listener (so a subscriber
// keeps its Action to remove it again); two Actions made from equal code are not.
template <class T>
class Action {
public:
    using Callback = std::function<void(const T&)>;

    Action() = default;
    template <class F>
    requires std::invocable<F&, const T&> Action(F callback)
        : _callback(std::make_shared<const Callback>(std::move(callback))) {}

    void operator()(const T& value) const {
        if (_callback && *_callback) (*_callback)(value);
    }
    explicit operator bool() const { return _callback != nullptr; }
    friend bool operator==(const Action& a, const Action& b) { return a._callback == b._callback; }

private:
    std::shared_ptr<const Callback> _callback;
};

// Listeners called last-added first. The same listener may stand in the list more than once.
template <class T>
class ActionList {
public:
    std::size_t Count() const { return _action_list.size(); }

    void Add(const Action<T>& action) { _action_list.push_back(action); }

    // Removes every entry of the listener.
    void Remove(const Action<T>& action) {
        for (std::size_t i = _action_list.size(); i-- > 0;)
            if (_action_list[i] == action)
                _action_list.erase(_action_list.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Walks by position from the last entry, re-reading the length before each call, so a
    // listener may add or remove listeners while it is called: one added now is not called in
    // this walk, and a position beyond the end is skipped.
    void Invoke(const T& value) const {
        for (std::size_t i = _action_list.size(); i-- > 0;) {
            if (i >= _action_list.size()) continue;
            const Action<T> action = _action_list[i];
            action(value);
        }
    }

private:
    std::vector<Action<T>> _action_list;
};

}  // namespace DIDadezazev
