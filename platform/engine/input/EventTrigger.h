/*
 * Lets one component answer eight pointer events from a list of entries. Each override turns its
 * call into one EventTriggerType and hands it to raise, which invokes the matching entries; a kind
 * without an entry does nothing. Implementing the interfaces is enough for
 * ExecuteEvents::GetEventHandler to pick this object, so an event sent through ExecuteHierarchy
 * stops here and does not reach an ancestor, even when no entry names its kind.
 */
#pragma once

#include <vector>

#include "platform/engine/input/Event.h"
#include "platform/engine/input/PointerEvents.h"

namespace platform::engine {

// The pointer events an event trigger entry can name.
enum EventTriggerType {
    EventTriggerType_PointerDown,
    EventTriggerType_PointerUp,
    EventTriggerType_PointerClick,
    EventTriggerType_InitializePotentialDrag,
    EventTriggerType_BeginDrag,
    EventTriggerType_Drag,
    EventTriggerType_EndDrag,
    EventTriggerType_Drop,
};

// Receives every pointer event on its object and passes each to the entries of its kind.
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    struct Entry {
        // An entry appended without a kind answers clicks.
        EventTriggerType EventID = EventTriggerType_PointerClick;
        Event<PointerEventData&> Callback;
    };

    // The live list, so callers can edit or remove entries; growing or shrinking it can invalidate
    // references that AddEntry returned.
    std::vector<Entry>& Triggers() { return _triggers; }
    // Appends one entry of that kind with the listener; earlier entries stay.
    Entry& AddEntry(EventTriggerType type, Event<PointerEventData&>::Listener listener);

    void OnPointerDown(PointerEventData& data) override { raise(EventTriggerType_PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { raise(EventTriggerType_PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { raise(EventTriggerType_PointerClick, data); }
    void OnInitializePotentialDrag(PointerEventData& data) override {
        raise(EventTriggerType_InitializePotentialDrag, data);
    }
    void OnBeginDrag(PointerEventData& data) override { raise(EventTriggerType_BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { raise(EventTriggerType_Drag, data); }
    void OnEndDrag(PointerEventData& data) override { raise(EventTriggerType_EndDrag, data); }
    void OnDrop(PointerEventData& data) override { raise(EventTriggerType_Drop, data); }

private:
    void raise(EventTriggerType type, PointerEventData& data);

    std::vector<Entry> _triggers;
};

}  // namespace platform::engine
