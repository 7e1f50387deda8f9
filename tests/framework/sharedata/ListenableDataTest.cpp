/*
 * Checks how shared records report changes. A setter stores the value and marks its property, and
 * the next Tick delivers each marked property once, with its latest value, to the listeners of
 * that property. Listeners may change the lists or the record during delivery, and the tests pin
 * down what takes effect at once and what waits. ActionList is tested on its own first. The record
 * tests at the end cover starting values, the server clock and the screen size event, which is
 * called directly and does not wait for a tick.
 */
#include "framework/sharedata/ListenableData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using tarvane_test_support::LogCapture;

TEST(ActionListTest, CallsLastAddedFirstAndRemovesEveryEntryOfAListener) {
    std::vector<std::string> calls;
    // Listeners are matched by identity, not by what they do: the entries added from this object
    // count as the same listener.
    const Action<int> a = [&](int value) { calls.push_back("a" + std::to_string(value)); };
    const Action<int> b = [&](int value) { calls.push_back("b" + std::to_string(value)); };
    ActionList<int> list;
    list.Add(a);
    list.Add(b);
    list.Add(a);
    list.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a1"}));
    // Takes out both entries of a in one call: 3 - 2 leaves only b.
    list.Remove(a);
    EXPECT_EQ(list.Count(), 1u);
    list.Remove(Action<int>([](int) {}));  // equal code, another listener
    EXPECT_EQ(list.Count(), 1u);
}

TEST(ActionListTest, ListenersMayChangeTheListWhileTheyAreCalled) {
    ActionList<int> list;
    std::vector<std::string> calls;
    Action<int> late = [&](int) { calls.push_back("late"); };
    Action<int> first = [&](int) { calls.push_back("first"); };
    Action<int> removes_itself;
    // Assigned in a second step because the lambda has to name the very listener it is stored in,
    // so that Remove can match it.
    removes_itself = Action<int>([&](int) {
        calls.push_back("removes");
        list.Remove(removes_itself);
        list.Add(late);
    });
    list.Add(first);
    list.Add(removes_itself);
    // The last added listener runs first and changes the list during the pass. The new entry is
    // not called in this pass, and first is still reached.
    list.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"removes", "first"}));
    calls.clear();
    // The list now holds first and then late, so late is called before first.
    list.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"late", "first"}));
}

class ListenableDataTest : public ::testing::Test {
protected:
    CommonShareData data;
    std::vector<std::string> tokens;
    // Stores a copy of each delivered token, so the vector shows both how many deliveries there
    // were and their values.
    Action<std::string> record_token = [this](const std::string& token) { tokens.push_back(token); };
};

TEST_F(ListenableDataTest, SeveralSetsBeforeATickDeliverOnceWithTheLastValue) {
    data.AddPropertyListener(CommonShareData::TokenProperty, record_token);
    data.SetToken("one");
    data.SetToken("two");
    data.SetToken("three");
    // Setters never call listeners themselves; delivery belongs to Tick.
    EXPECT_TRUE(tokens.empty());
    data.Tick(0.016f);
    EXPECT_EQ(tokens, std::vector<std::string>{"three"});
    // The first tick cleared the mark, so an idle tick delivers nothing.
    data.Tick(0.016f);
    EXPECT_EQ(tokens.size(), 1u);
    // Setting an equal value still counts as a change: there is no comparison with the old one.
    data.SetToken("three");
    data.Tick(0.016f);
    EXPECT_EQ(tokens, (std::vector<std::string>{"three", "three"}));
}

TEST_F(ListenableDataTest, TheValueIsTheOneReadAtTheLatestNotification) {
    auto player = std::make_shared<Common::PlayerData>();
    std::vector<std::shared_ptr<Common::PlayerData>> seen;
    data.AddPropertyListener(
        CommonShareData::PlayerDataProperty,
        Action<CommonShareData::PlayerDataPtr>([&](const auto& value) { seen.push_back(value); }));
    data.SetPlayerData(player);
    // Delivery does not depend on the elapsed time, so 0 is enough.
    data.Tick(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], player);  // the same object, not a copy
}

TEST_F(ListenableDataTest, PropertiesArriveInTheOrderOfTheirFirstChange) {
    std::vector<std::string> order;
    data.AddPropertyListener(CommonShareData::UseWSSProperty,
                             Action<bool>([&](bool) { order.push_back("UseWSS"); }));
    data.AddPropertyListener(CommonShareData::TokenProperty,
                             Action<std::string>([&](const std::string&) { order.push_back("Token"); }));
    data.SetUseWSS(true);
    data.SetToken("t");
    // Changes the pending value but not the place in the queue: UseWSS was marked first and is
    // still delivered before Token.
    data.SetUseWSS(false);
    data.Tick(0);
    EXPECT_EQ(order, (std::vector<std::string>{"UseWSS", "Token"}));
}

TEST_F(ListenableDataTest, LastAddedListenerHearsFirstAndOneRemoveTakesEveryEntry) {
    std::vector<std::string> calls;
    const Action<bool> a = [&](bool) { calls.push_back("A"); };
    const Action<bool> b = [&](bool) { calls.push_back("B"); };
    data.AddPropertyListener(CommonShareData::IgnoreRulerProperty, a);
    data.AddPropertyListener(CommonShareData::IgnoreRulerProperty, b);
    data.AddPropertyListener(CommonShareData::IgnoreRulerProperty, a);
    data.SetIgnoreRuler(true);
    data.Tick(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));
    // Drops both entries of a. Once b is removed as well, the property's list itself is gone, not
    // just empty.
    data.RemovePropertyListener(CommonShareData::IgnoreRulerProperty, a);
    data.RemovePropertyListener(CommonShareData::IgnoreRulerProperty, b);
    EXPECT_FALSE(data.HasPropertyListenerList("IgnoreRuler"));
}

TEST_F(ListenableDataTest, AListenerAddedOrAChangeMadeDuringDeliveryWaitsForTheNextTick) {
    std::vector<std::string> calls;
    const Action<std::string> late = [&](const std::string& token) { calls.push_back("late " + token); };
    data.AddPropertyListener(CommonShareData::TokenProperty,
                             Action<std::string>([&](const std::string& token) {
                                 calls.push_back("early " + token);
                                 // Without this condition the listener would set the token again
                                 // on every delivery, and each tick would leave a new change
                                 // behind.
                                 if (token == "first") {
                                     data.AddPropertyListener(CommonShareData::TokenProperty, late);
                                     data.SetToken("second");
                                 }
                             }));
    data.SetToken("first");
    // Delivers only the first token. The new listener does not hear it, and the value set during
    // delivery stays pending.
    data.Tick(0);
    EXPECT_EQ(calls, std::vector<std::string>{"early first"});
    // Now both are in effect, and late, being the last added, is called before early.
    data.Tick(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"early first", "late second", "early second"}));
}

TEST_F(ListenableDataTest, AListenerRemovingItselfDoesNotSilenceTheOthers) {
    std::vector<std::string> calls;
    Action<std::string> once;
    once = Action<std::string>([&](const std::string&) {
        calls.push_back("once");
        data.RemovePropertyListener(CommonShareData::TokenProperty, once);
    });
    data.AddPropertyListener(CommonShareData::TokenProperty, record_token);
    // Added last and so called first: its removal happens while record_token is still waiting for
    // its turn.
    data.AddPropertyListener(CommonShareData::TokenProperty, once);
    data.SetToken("x");
    data.Tick(0);
    EXPECT_EQ(calls, std::vector<std::string>{"once"});
    EXPECT_EQ(tokens, std::vector<std::string>{"x"});
    // Only record_token is left on the property.
    EXPECT_EQ(data.PropertyListenerCount("Token"), 1u);
}

TEST_F(ListenableDataTest, AChangeWithoutListenersIsDroppedAndNotReplayed) {
    data.SetToken("unheard");
    // Uses up the change although nobody listens, so the listener added afterwards has nothing to
    // receive.
    data.Tick(0);
    data.AddPropertyListener(CommonShareData::TokenProperty, record_token);
    data.Tick(0);
    EXPECT_TRUE(tokens.empty());
}

TEST_F(ListenableDataTest, NotifyingByNameReadsTheCurrentValueOrLogsAnUnknownName) {
    data.AddPropertyListener(CommonShareData::TokenProperty, record_token);
    data.SetToken("kept");
    data.Tick(0);
    LogCapture log;
    // Marks the property without a new value, so the next tick delivers the stored token once
    // more.
    data.NotifyPropertyChanged("Token");
    // A name that matches no property is logged together with the record's type, and nothing is
    // marked.
    data.NotifyPropertyChanged("Tokn");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[E]> CommonShareData PropertyName Tokn invalid."});
    data.Tick(0);
    EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "kept"}));
    data.Tick(0);
    EXPECT_FALSE(data.IsDirty());
}

TEST_F(ListenableDataTest, AFailingListenerEndsThatDelivery) {
    std::vector<bool> heard;
    data.AddPropertyListener(CommonShareData::TokenProperty, Action<std::string>([](const std::string&) {
                                 throw std::runtime_error("boom");
                             }));
    data.AddPropertyListener(CommonShareData::UseWSSProperty,
                             Action<bool>([&](bool value) { heard.push_back(value); }));
    // The order of these two setters matters: Token is marked first, so its listener throws before
    // UseWSS has its turn.
    data.SetToken("t");
    data.SetUseWSS(true);
    EXPECT_THROW(data.Tick(0), std::runtime_error);
    // The exception left Tick with UseWSS undelivered, and this tick does not make up for it: the
    // change is lost.
    data.Tick(0);
    EXPECT_TRUE(heard.empty());
}

TEST(SharedRecordsTest, ANewBattleRecordIsEmptyAndEverySetterNotifies) {
    BattleShareData data;
    EXPECT_EQ(data.BattleContext(), nullptr);
    EXPECT_EQ(data.BattleUDPAddress(), nullptr);
    EXPECT_EQ(data.BattleConnection(), nullptr);
    EXPECT_EQ(data.BattleResult(), nullptr);
    EXPECT_EQ(data.BattleReward(), nullptr);
    EXPECT_EQ(data.BattlePlayerID(), 0);
    EXPECT_EQ(data.BattleRoomID(), 0);
    EXPECT_EQ(data.BattlePlayerCamp(), Common::BattleCamp_Camp_None);

    std::vector<Common::BattleCamp> camps;
    data.AddPropertyListener(
        BattleShareData::BattlePlayerCampProperty,
        Action<Common::BattleCamp>([&](Common::BattleCamp camp) { camps.push_back(camp); }));
    // Equal to the starting value, yet it is delivered, because every set marks the property.
    data.SetBattlePlayerCamp(Common::BattleCamp_Camp_None);
    data.Tick(0);
    // Overwritten before the tick, so Camp_1 never reaches the listener.
    data.SetBattlePlayerCamp(Common::BattleCamp_Camp_1);
    data.SetBattlePlayerCamp(Common::BattleCamp_Camp_2);
    data.Tick(0);
    EXPECT_EQ(camps,
              (std::vector<Common::BattleCamp>{Common::BattleCamp_Camp_None, Common::BattleCamp_Camp_2}));
}

TEST(SharedRecordsTest, TheServerClockCountsOnFromTheLastReceivedTime) {
    CommonShareData data;
    // The clock starts from 0 and counts even before the server has sent a time.
    data.TickServerTimestamp(40);
    EXPECT_EQ(data.GetServerTimestamp(), 40);
    // Replaces the count instead of adding to it: the 40 is dropped, and 16 + 17 give the final 33
    // ms.
    data.OnReceivedServerTimestamp(1'700'000'000'000);
    data.TickServerTimestamp(16);
    data.TickServerTimestamp(17);
    EXPECT_EQ(data.GetServerTimestamp(), 1'700'000'000'033);
}

TEST(SharedRecordsTest, ScreenSizeHandlersRunInTheOrderAddedUntilRemoved) {
    CommonShareData data;
    std::vector<std::string> calls;
    const Event<float, float>::Handler a = [&](float w, float h) {
        calls.push_back("a" + std::to_string(int(w + h)));
    };
    const Event<float, float>::Handler b = [&](float, float) { calls.push_back("b"); };
    data.OnScreenSizeChanged.Add(a);
    data.OnScreenSizeChanged.Add(b);
    // Calls the handlers at once and in the order they were added, the reverse of property
    // listeners. 1080 + 1920 gives a3000.
    data.OnScreenSizeChanged.Invoke(1080, 1920);
    data.OnScreenSizeChanged.Remove(a);
    // Only b is left, which adds the third entry.
    data.OnScreenSizeChanged.Invoke(1, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a3000", "b", "b"}));
}

}  // namespace
}  // namespace DIDadezazev
