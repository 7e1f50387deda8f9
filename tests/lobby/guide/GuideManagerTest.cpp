/*
 * Drives a GuideManager through hand-written step tables: a test builds guides, posts trigger
 * events, advances frames and reads which guide and step are running. Events wait in the manager's
 * queue until a frame looks at them, so posting alone starts nothing. Progress leaves through the
 * fake lobby server, whose reply marks a guide as completed, so tests let some frames pass between
 * a guide's end and that check. The fixture's guide() has to run first, since it starts the
 * framework and registers the subsystems in the order they depend on.
 */
#include "lobby/guide/GuideManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/ConfigRegistry.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/storage/StorageRegistry.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/guide/GuideExecuteAction.h"
#include "net/FakeProtocolServer.h"
#include "platform/engine/system/Application.h"
#include "schemas/Lobby.msg.h"
#include "tests/support/net/NetFixture.h"

namespace DIDadezazev {
namespace {

using Trigger = GuideTriggerType;
using StepRecords = std::vector<std::shared_ptr<const TarvaneGuideStepConfig>>;

// One row of a guide table in typed form. Rows that share a GuideID form one guide, and a
// GuideStepEnd parameter names the ID of the step whose end is awaited, as text: "2" waits for the
// step with ID 2.
struct Step {
    std::int32_t ID;
    std::int32_t GuideID;
    GuideStepType Type;
    Trigger Began;
    std::string BeganParam;
    Trigger End;
    std::string EndParam;
};

// Turns the rows into config records, which hold enums as plain integers, hence the casts. Row
// order is kept, and the tests rely on it when they address steps by position.
StepRecords records(const std::vector<Step>& steps) {
    StepRecords list;
    for (const Step& step : steps) {
        auto record = std::make_shared<TarvaneGuideStepConfig>();
        record->ID = step.ID;
        record->GuideID = step.GuideID;
        record->StepType = static_cast<std::int32_t>(step.Type);
        record->BeganTriggerType = static_cast<std::int32_t>(step.Began);
        record->BeganTriggerParam = step.BeganParam;
        // No step runs an action here, so a step with an ExecuteEnd trigger ends at once.
        record->ExecuteActionType = static_cast<std::int32_t>(GuideExecuteActionType::None);
        record->EndTriggerType = static_cast<std::int32_t>(step.End);
        record->EndTriggerParam = step.EndParam;
        list.push_back(record);
    }
    return list;
}

// The lobby's side of the progress upload: keeps each request and answers with the merged record.
class GuideLobby : public FakeProtocolServer {
public:
    // Requests in order of arrival; a test compares its size to prove that nothing was sent, or
    // that one was.
    std::vector<std::shared_ptr<Protocol::C2S_UpdateGuide>> Updates;
    bool Answer = true;

    void OnRegisterProtocolReceiver() override {
        RegisterProtocolListener<Protocol::C2S_UpdateGuide>(
            [this](const std::shared_ptr<Protocol::C2S_UpdateGuide>& c2s) {
                // Kept before Answer is looked at, so an unanswered request still counts.
                Updates.push_back(c2s);
                if (!Answer) return;
                Protocol::S2C_UpdateGuide reply;
                // The reply carries a clone and not the request's own object, so the kept request
                // stays as it was sent. A request without guide data is answered with an empty
                // record instead of null.
                reply.GuideData =
                    c2s->GuideData ? c2s->GuideData->Clone() : std::make_shared<Common::GuideData>();
                Send(reply);
            });
    }
};

// The analytics hub's record stream, fed by the test.
class RecordFeed : public Subsystem, public IBIRecordFeed {
public:
    // Hands out the event itself, so a test can both invoke it and count its subscribers.
    Event<std::shared_ptr<BI>>& AddedRecords() override { return Records; }
    Event<std::shared_ptr<BI>> Records;
};

class GuideManagerTest : public tarvane_test_support::NetFixture {
protected:
    // Read inside guide(), so a test has to set it before that call.
    bool with_record_feed = false;

    void SetUp() override {
        // The base set-up comes first, because the lines below build on its prefs_folder and
        // context.
        NetFixture::SetUp();
        // The start-up copies the packed archives to the persistent folder: keep it in the test's own.
        platform::engine::Application::SetPersistentDataPath((prefs_folder / "persistent").string());
        context.ConfigRegistry = std::make_shared<ConfigRegistry>();
        context.StorageRegistry = std::make_shared<StorageRegistry>();
    }

    // Builds the whole environment and returns the registered manager. The server is connected and
    // the player data set before the manager exists, and the fresh player data means that no guide
    // counts as passed yet. The guides are built last, from the given rows. The reference is meant
    // for use while the manager stays registered.
    GuideManager& guide(const std::vector<Step>& steps) {
        start();
        run_until(dispatcher().ConnectFakeProtocolServer<GuideLobby>());
        shared()->SetPlayerData(std::make_shared<Common::PlayerData>());
        // Registered ahead of the manager, which subscribes to the stream while it is being
        // registered itself.
        if (with_record_feed) run_until(framework->SubsystemContainer()->RegisterSubsystem<RecordFeed>());
        run_until(framework->SubsystemContainer()->RegisterSubsystem<GuideManager>());
        GuideManager& manager = *framework->SubsystemContainer()->Subsystem<GuideManager>();
        manager.BuildGuides(records(steps));
        return manager;
    }
    std::shared_ptr<CommonShareData> shared() {
        return framework->ShareDataManager()->Data<CommonShareData>();
    }
    GuideLobby& lobby() { return *dispatcher().GetFakeProtocolServer<GuideLobby>(); }
    // The locally stored status of a guide, or null when the player has no guide data yet or no
    // entry for this id.
    const Common::GuideStatus* stored(std::int32_t guide_id) {
        const auto& data = shared()->PlayerData()->GuideData;
        return data ? data->GuideDict.Find(guide_id) : nullptr;
    }
    // Takes the position in the guide's step list, not the step ID: index 0 of guide 7 is its
    // first row. The guide has to be among those built, while an index past the end throws.
    static const GuideManager::GuideStep& step(const GuideManager& manager, std::int32_t guide_id,
                                               std::size_t index) {
        return *manager.FindGuide(guide_id)->StepList.at(index);
    }
};

// Step types for the tables. The members Began and End of Step are something else: they hold the
// triggers that start and finish a step.
constexpr auto Began = GuideStepType::Began;
constexpr auto Execute = GuideStepType::Execute;
constexpr auto End = GuideStepType::End;

// Type and parameter both have to be equal. An omitted parameter equals an empty one, but an empty
// one is no wildcard, and letter case counts.
TEST(GuideEventTest, ParametersMatchWhenEqualOrBothEmpty) {
    struct Case {
        GuideEvent a;
        GuideEvent b;
        bool match;
    };
    const std::vector<Case> cases = {
        {GuideEvent(Trigger::Merge, "All"), GuideEvent(Trigger::Merge, "All"), true},
        {GuideEvent(Trigger::Merge, "All"), GuideEvent(Trigger::Merge, "Tower"), false},
        {GuideEvent(Trigger::Merge, "Tower"), GuideEvent(Trigger::EnableMerge, "Tower"), false},
        {GuideEvent(Trigger::OpenPVETreasure), GuideEvent(Trigger::OpenPVETreasure, ""), true},
        {GuideEvent(Trigger::OpenPVETreasure), GuideEvent(Trigger::OpenPVETreasure), true},
        {GuideEvent(Trigger::ButtonClicked, ""), GuideEvent(Trigger::ButtonClicked, "W/P/B"), false},
        {GuideEvent(Trigger::ButtonClicked, "w/p/b"), GuideEvent(Trigger::ButtonClicked, "W/P/B"), false},
    };
    // Each pair is compared in both directions, so a match that held one way alone would fail.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IsTrigger(c.b), c.match) << GuideTriggerTypeName(c.a.TriggerType);
        EXPECT_EQ(c.b.IsTrigger(c.a), c.match) << GuideTriggerTypeName(c.a.TriggerType);
    }
}

TEST_F(GuideManagerTest, EventsAfterTheOneThatBeginsAGuideAreDiscarded) {
    GuideManager& manager = guide({
        {1, 7, Began, Trigger::ButtonClicked, "W/P/Start", Trigger::ButtonClicked, "W/P/Stop"},
        {2, 7, Execute, Trigger::ButtonClicked, "W/P/Next", Trigger::ButtonClicked, "W/P/Stop"},
        {3, 7, End, Trigger::GuideStepEnd, "2", Trigger::LifeDurationUseUp, "100"},
    });
    // Both events are queued before a single frame. The first begins guide 7, and the second is
    // dropped in that same frame although step 2 waits for it.
    manager.AddTriggerEvent(GuideEvent(Trigger::ButtonClicked, "W/P/Start"));
    manager.AddTriggerEvent(GuideEvent(Trigger::ButtonClicked, "W/P/Next"));
    frame();
    ASSERT_NE(manager.CurrentGuide(), nullptr);
    EXPECT_EQ(manager.CurrentGuide()->GuideID, 7);
    EXPECT_TRUE(step(manager, 7, 0).IsRunning());
    EXPECT_TRUE(step(manager, 7, 1).IsUnexecuted());
    // The queue is empty, so "Next" was thrown away and not put off to a later frame.
    EXPECT_EQ(manager.PendingEvents().size(), 0u);
    // Posted again, it is looked at.
    manager.AddTriggerEvent(GuideEvent(Trigger::ButtonClicked, "W/P/Next"));
    frame();
    EXPECT_TRUE(step(manager, 7, 1).IsRunning());
}

TEST_F(GuideManagerTest, TheMergeEventPairMatchesAllFirstAndTheTypeSecond) {
    // The battle posts every merge as two events: "All", then the type name.
    GuideManager& manager = guide({
        {1, 1, Began, Trigger::Merge, "Tower", Trigger::Merge, "All"},
        {2, 1, End, Trigger::GuideStepEnd, "1", Trigger::Merge, "Tower"},
        {3, 2, Began, Trigger::Merge, "All", Trigger::Merge, "Producer"},
        {4, 2, End, Trigger::GuideStepEnd, "3", Trigger::ExecuteEnd, ""},
    });
    // The order inside the pair decides which guide begins, so "All" has to stay first.
    const auto post_merge = [&](const std::string& type) {
        manager.AddTriggerEvent(GuideEvent(Trigger::Merge, "All"));
        manager.AddTriggerEvent(GuideEvent(Trigger::Merge, type));
    };
    // "All" begins nothing in guide 1 (waits for "Tower"); guide 2 begins on it; "Tower" is discarded.
    post_merge("Tower");
    frame();
    ASSERT_NE(manager.CurrentGuide(), nullptr);
    EXPECT_EQ(manager.CurrentGuide()->GuideID, 2);
    post_merge("Producer");
    // "Producer" ends step 3 in this frame. The next frame handles the resulting GuideStepEnd "3",
    // which starts step 4, and its ExecuteEnd closes guide 2.
    frame();
    frame();
    EXPECT_EQ(manager.CurrentGuide(), nullptr);
    // Guide 1 now begins on a tower merge's second event; the next pair's "All" ends its began step.
    post_merge("Tower");
    frame();
    ASSERT_NE(manager.CurrentGuide(), nullptr);
    EXPECT_EQ(manager.CurrentGuide()->GuideID, 1);
    post_merge("Tower");
    frame();
    EXPECT_TRUE(step(manager, 1, 0).IsCompleted());
    frame();  // its GuideStepEnd starts the end step
    EXPECT_TRUE(step(manager, 1, 1).IsRunning());
    post_merge("Tower");
    // Step 2 waits for "Tower", so "All" passes it by and the second event of the pair ends it.
    // IsCompleted also needs the lobby's reply, not just the end of the last step.
    frame();
    frame();
    EXPECT_EQ(manager.CurrentGuide(), nullptr);
    EXPECT_TRUE(manager.FindGuide(1)->IsCompleted);
}

TEST_F(GuideManagerTest, ALifeTimeEndsInTheTickThatReachesIt) {
    GuideManager& manager = guide({
        {1, 1, Began, Trigger::EnterLevel, "3", Trigger::LifeDurationUseUp, "1500"},
        {2, 1, End, Trigger::GuideStepEnd, "1", Trigger::ButtonClicked, "W/P/B"},
        {3, 2, Began, Trigger::EnterLevel, "4", Trigger::LifeDurationUseUp, "0"},
        {4, 3, Began, Trigger::EnterLevel, "5", Trigger::LifeDurationUseUp, "-5"},
        {5, 4, Began, Trigger::EnterLevel, "6", Trigger::LifeDurationUseUp, "soon"},
    });
    // The parameter text "1500" is read as milliseconds; the unreadable "soon" becomes 0.
    EXPECT_EQ(step(manager, 1, 0).LifeDuration(), 1500);
    EXPECT_EQ(step(manager, 4, 0).LifeDuration(), 0);
    manager.AddTriggerEvent(GuideEvent(Trigger::EnterLevel, "3"));
    // The starting tick counts: 500 + 500 + 499 is short of the limit, one more millisecond reaches it.
    frame(500);
    frame(500);
    frame(499);
    EXPECT_TRUE(step(manager, 1, 0).IsRunning());
    EXPECT_EQ(step(manager, 1, 0).LifeEscapeTime(), 1499);
    // 1499 + 1 = 1500: reaching the limit is enough, it need not be exceeded.
    frame(1);
    EXPECT_TRUE(step(manager, 1, 0).IsCompleted());

    // Zero, negative and unreadable life times never end a step by time.
    for (const char* level : {"4", "5", "6"}) {
        // One guide runs at a time, so the one left over has to go before the next can begin:
        // first guide 1, then the guide of the previous level. The two frames let the quit settle.
        manager.ForceQuitGuide();
        frames(2);
        manager.AddTriggerEvent(GuideEvent(Trigger::EnterLevel, level));
        frame(16);
        ASSERT_NE(manager.CurrentGuide(), nullptr) << level;
        // A hundred seconds in one frame, far past what a limit of 0 or -5 would allow if it were
        // taken as a real one.
        frame(100000);
        EXPECT_TRUE(manager.CurrentGuide()->StepList[0]->IsRunning()) << level;
    }
}

// Quitting counts as passing: the status is stored locally at once and then uploaded, while the
// completed flag waits for the answer.
TEST_F(GuideManagerTest, ForceQuitSavesThePassAndSendsTheProgress) {
    GuideManager& manager = guide({
        {1, 5, Began, Trigger::ExitLevel, "3", Trigger::ButtonClicked, "W/P/B"},
        {2, 5, End, Trigger::GuideStepEnd, "1", Trigger::ExecuteEnd, ""},
    });
    // With no guide running there is nothing to pass, so no request may go out.
    manager.ForceQuitGuide();
    frames(3);
    EXPECT_TRUE(lobby().Updates.empty());

    manager.AddTriggerEvent(GuideEvent(Trigger::ExitLevel, "3"));
    frame();
    ASSERT_NE(manager.CurrentGuide(), nullptr);
    manager.ForceQuitGuide();
    EXPECT_EQ(manager.CurrentGuide(), nullptr);
    ASSERT_NE(stored(5), nullptr);
    EXPECT_EQ(*stored(5), Common::GuideStatus_Pass);
    // The quit guide's steps return to their initial state even though the guide is passed.
    EXPECT_TRUE(step(manager, 5, 0).IsUnexecuted());
    // Until the reply, the guide is not completed.
    EXPECT_FALSE(manager.FindGuide(5)->IsCompleted);
    // Gives the request time to reach the fake server and the merged record time to come back.
    // Exactly one update may result from one quit.
    frames(3);
    ASSERT_EQ(lobby().Updates.size(), 1u);
    ASSERT_NE(lobby().Updates[0]->GuideData, nullptr);
    const auto* sent = lobby().Updates[0]->GuideData->GuideDict.Find(5);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(*sent, Common::GuideStatus_Pass);
    EXPECT_TRUE(manager.FindGuide(5)->IsCompleted);
    // A passed guide never begins again.
    manager.AddTriggerEvent(GuideEvent(Trigger::ExitLevel, "3"));
    frame();
    EXPECT_EQ(manager.CurrentGuide(), nullptr);
}

TEST_F(GuideManagerTest, AGuideThatCompletesIsPassedAndItsLastStepEndCanBeginTheNext) {
    GuideManager& manager = guide({
        {1, 1, Began, Trigger::EnterLevel, "3", Trigger::ExecuteEnd, ""},
        {2, 1, End, Trigger::GuideStepEnd, "1", Trigger::ExecuteEnd, ""},
        {3, 2, Began, Trigger::GuideStepEnd, "2", Trigger::ButtonClicked, "W/P/B"},
    });
    manager.AddTriggerEvent(GuideEvent(Trigger::EnterLevel, "3"));
    frame();  // begins, its began step ends at once
    frame();  // the end step starts and ends: the guide completes
    EXPECT_EQ(manager.CurrentGuide(), nullptr);
    // The status is stored as the guide completes, before guide 2 has begun.
    ASSERT_NE(stored(1), nullptr);
    frame();  // the end step's completion begins guide 2
    // The end of step 2 was queued as GuideStepEnd "2" and outlived its own guide, so guide 2
    // could pick it up one frame later.
    ASSERT_NE(manager.CurrentGuide(), nullptr);
    EXPECT_EQ(manager.CurrentGuide()->GuideID, 2);
    frames(2);
    ASSERT_FALSE(lobby().Updates.empty());
    EXPECT_TRUE(manager.FindGuide(1)->IsCompleted);
}

TEST_F(GuideManagerTest, ClicksAndToggleSelectionsReachTheQueueFromTheAnalyticsRecords) {
    // Has to be set before guide(), or no feed is there for the manager to subscribe to.
    with_record_feed = true;
    GuideManager& manager = guide({
        {1, 1, Began, Trigger::ToggleSelected, "W/P/Tab", Trigger::ButtonClicked, "W/P/Ok"},
        {2, 1, End, Trigger::GuideStepEnd, "1", Trigger::LifeDurationUseUp, "10"},
    });
    RecordFeed& feed = *framework->SubsystemContainer()->Subsystem<RecordFeed>();
    // One handler, the manager's own; a second would queue each click twice.
    ASSERT_EQ(feed.Records.Count(), 1u);
    const auto records_handler = [&](const std::shared_ptr<BI>& bi) { feed.Records.Invoke(bi); };
    const auto record = [](BIType type, const char* event_type, const char* target) {
        auto bi = std::make_shared<BI>();
        bi->BIType = type;
        bi->EventType = event_type;
        bi->Target = target;
        return bi;
    };
    // Two records that must not become events: the first has the right event type but is no UI
    // event, the second is a UI event of another type.
    records_handler(record(BIType::GameEvent, "ToggleChanged", "W/P/Tab"));
    records_handler(record(BIType::UIEvent, "WindowOpened", "W/P/Tab"));
    EXPECT_EQ(manager.PendingEvents().size(), 0u);
    // The UI event "ToggleChanged" becomes the trigger ToggleSelected, with the record's Target as
    // its parameter.
    records_handler(record(BIType::UIEvent, "ToggleChanged", "W/P/Tab"));
    frame();
    ASSERT_NE(manager.CurrentGuide(), nullptr);
    records_handler(record(BIType::UIEvent, "ButtonClicked", "W/P/Ok"));
    frame();
    EXPECT_TRUE(step(manager, 1, 0).IsCompleted());
    run_until(framework->SubsystemContainer()->DeregisterSubsystem<GuideManager>());
    EXPECT_EQ(feed.Records.Count(), 0u) << "the tutorial leaves the stream when it goes";
}

TEST_F(GuideManagerTest, AReplyThatArrivesAfterTheTutorialIsGoneDoesNothing) {
    GuideManager& manager = guide({{1, 1, Began, Trigger::EnterLevel, "3", Trigger::ButtonClicked, "W/P/B"}});
    manager.AddTriggerEvent(GuideEvent(Trigger::EnterLevel, "3"));
    frame();
    // Stores the pass and starts an upload; the manager is then removed with that request under
    // way.
    manager.ForceQuitGuide();
    run_until(framework->SubsystemContainer()->DeregisterSubsystem<GuideManager>());
    // Lets the reply arrive with no manager left to take it. The test passes if this does no harm
    // and the one request was still sent.
    frames(3);
    EXPECT_EQ(lobby().Updates.size(), 1u);
}

}  // namespace
}  // namespace DIDadezazev
