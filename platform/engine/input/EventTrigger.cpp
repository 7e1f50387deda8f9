/*
 * Stores listeners under an event kind and calls those whose kind matches, in list order.
 */
#include "platform/engine/input/EventTrigger.h"

namespace platform::engine {

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type,
                                            Event<PointerEventData&>::Listener listener) {
    Entry& entry = _triggers.emplace_back();
    entry.EventID = type;
    entry.Callback.AddListener(std::move(listener));
    return entry;
}

void EventTrigger::raise(EventTriggerType type, PointerEventData& data) {
    // A listener may add entries; only those present now are raised.
    const std::size_t count = _triggers.size();
    // The size is checked again because a listener can shrink the list through Triggers().
    for (std::size_t i = 0; i < count && i < _triggers.size(); ++i) {
        if (_triggers[i].EventID != type) continue;
        // Copied because a listener that adds an entry can reallocate _triggers, which would leave
        // a reference dangling during Invoke.
        Event<PointerEventData&> callback = _triggers[i].Callback;
        callback.Invoke(data);
    }
}

}  // namespace platform::engine
