/*
 * Posts events to the framework's EventManager and checks when, in which order and to whom they
 * are delivered. Dispatching only puts an event into a queue; the queue is emptied during the
 * framework's tick, so the tests post first, call TickDrive and then look at what the listeners
 * recorded.
 */
#include "framework/event/EventManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FrameworkFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

class EventManagerTest : public tarvane_test_support::FrameworkFixture {
protected:
    void SetUp() override {
        // The base SetUp has to come first, and the framework must be started before its event
        // manager is fetched. The bus pointer is borrowed from the framework.
        FrameworkFixture::SetUp();
        started_framework();
        bus = framework->EventManager();
    }
    // Each call creates a listener with an identity of its own, even for the same tag, which
    // matters when listeners are removed.
    EventListener recorder(std::string tag) {
        return EventListener(
            [this, tag](const BaseEvent& event) { heard.push_back(tag + ":" + event.Name); });
    }

    EventManager* bus = nullptr;
    std::vector<std::string> heard;
};

TEST_F(EventManagerTest, PostingQueuesAndTheNextTickDeliversInOrderToListenersInOrder) {
    bus->AddListener("A", recorder("first"));
    bus->AddListener("A", recorder("second"));
    bus->AddListener("B", recorder("b"));
    Framework::DispatchEvent("A", {});
    bus->DispatchEvent("Nobody", {});
    bus->DispatchEvent("B", {});
    EXPECT_TRUE(heard.empty());
    // The static and the member dispatch feed the same queue. "Nobody" counts too: a missing
    // listener is noticed at delivery, not when posting.
    EXPECT_EQ(bus->QueuedCount(), 3u);
    framework->TickDrive(16);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:A", "second:A", "b:B"}));
    EXPECT_EQ(bus->QueuedCount(), 0u);
}

TEST_F(EventManagerTest, EventPostedByAListenerIsDeliveredInTheSameLoopAfterTheQueuedOnes) {
    bus->AddListener("A", EventListener([this](const BaseEvent&) {
                         heard.push_back("A");
                         bus->DispatchEvent("C", {});
                     }));
    bus->AddListener("B", recorder("b"));
    bus->AddListener("C", recorder("c"));
    bus->DispatchEvent("A", {});
    bus->DispatchEvent("B", {});
    framework->TickDrive(16);
    // C is appended behind B, which was already waiting, and the same tick still delivers it. Two
    // listeners that keep posting to each other would therefore never let the tick end.
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "b:B", "c:C"}));
}

TEST_F(EventManagerTest, RemoveListenerTakesTheLastOccurrenceAndDropsEmptyNames) {
    EventListener twice = recorder("twice");
    EventListener other = recorder("other");
    bus->AddListener("A", twice);
    bus->AddListener("A", other);
    bus->AddListener("A", twice);
    bus->RemoveListener("A", twice);
    bus->DispatchEvent("A", {});
    framework->TickDrive(16);
    // The list was twice, other, twice. Removing the last entry leaves twice before other;
    // removing the first would have reversed the two.
    EXPECT_EQ(heard, (std::vector<std::string>{"twice:A", "other:A"}));
    bus->RemoveListener("A", recorder("twice"));  // equal code, another listener: nothing removed
    EXPECT_EQ(bus->ListenerCount("A"), 2u);
    bus->RemoveListener("A", twice);
    bus->RemoveListener("A", other);
    // Removing under a name without listeners is harmless.
    bus->RemoveListener("Unknown", other);
    EXPECT_EQ(bus->ListenerCount("A"), 0u);
}

TEST_F(EventManagerTest, EventCarriesItsParameters) {
    ParamList received;
    bus->AddListener("Dirty", EventListener([&](const BaseEvent& event) { received = event.ParamList; }));
    Framework::DispatchEvent("Dirty", {true, std::string("x")});
    framework->TickDrive(16);
    ASSERT_EQ(received.size(), 2u);
    // The parameters keep their order and exact types. std::any_cast throws if a listener asks for
    // another type than the one posted.
    EXPECT_TRUE(std::any_cast<bool>(received[0]));
    EXPECT_EQ(std::any_cast<std::string>(received[1]), "x");
}

TEST_F(EventManagerTest, FailingListenerIsLoggedAndTheRestOfTheQueueWaitsForTheNextTick) {
    bus->AddListener("Bad",
                     EventListener([](const BaseEvent&) { throw std::runtime_error("listener failed"); }));
    bus->AddListener("Good", recorder("good"));
    bus->DispatchEvent("Bad", {});
    bus->DispatchEvent("Good", {});
    tarvane_test_support::LogCapture capture;
    framework->TickDrive(16);
    EXPECT_TRUE(capture.Contains("[E]> EventManager on_tick exception: listener failed"));
    // The exception ends this tick's delivery, but Good stays queued. Bad has already left the
    // queue, so it does not fail again and block the next tick.
    EXPECT_TRUE(heard.empty());
    framework->TickDrive(16);
    EXPECT_EQ(heard, (std::vector<std::string>{"good:Good"}));
}

}  // namespace
}  // namespace DIDadezazev
