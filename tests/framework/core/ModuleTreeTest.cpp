/*
 * Builds small module trees in an engine World and checks their life cycle, tick order and delayed
 * calls. Probe modules write their steps to a shared log, which the fixture owns and the tests
 * compare as a whole. Init, registration and clean-up are routines that need frames, so the
 * fixture's finish runs the world until they end. Ticks are driven by hand through TickDrive or
 * MillisecondTick, which keeps the step sizes exact.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/Module.h"
#include "platform/engine/scene/World.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::Component;
using platform::engine::NextFrame;
using platform::engine::World;
using tarvane_test_support::LogCapture;

// Points to the running fixture's log and is null between tests, so a probe that is still active
// then writes nothing.
std::vector<std::string>* g_log = nullptr;
void note(std::string text) {
    if (g_log) g_log->push_back(std::move(text));
}

// A module whose every step is visible, with the protected table operations opened for tests.
template <class Owner>
class Probe : public Module<Owner> {
public:
    std::string name = "?";
    // Number of frames on_init waits. With at least one, a registration stays visibly unfinished
    // until the world runs.
    int init_frames = 1;
    bool throw_in_tick = false;
    ParamList received;

    using UntypedModule::deregister_submodule;
    using UntypedModule::register_submodule;
    using UntypedModule::silence_register_submodule;
    using UntypedModule::submodule;
    Owner* owner() const { return this->main_module(); }

protected:
    Routine on_init(ParamList param_list) override {
        received = param_list;
        // The first parameter, when there is one, must hold a std::string; for another type
        // std::any_cast throws. A probe initialised without parameters keeps its name, which is
        // how "root" survives Init.
        if (!param_list.empty()) name = std::any_cast<std::string>(param_list[0]);
        note(name + " init");
        for (int i = 0; i < init_frames; ++i)
            co_await NextFrame();
        note(name + " init end");
    }
    Routine on_cleanup() override {
        // The table size is noted before the wait, so the log shows whether the submodules had
        // already been removed when the module's own step began.
        note(name + " cleanup, table size " + std::to_string(this->Submodules().size()));
        co_await NextFrame();
    }
    void on_tick(float dt) override {
        // The float seconds are turned back into milliseconds with rounding: 0.016 may come out
        // slightly below 16 after the multiplication, and the added 0.5 prevents a 15.
        note(name + " tick " + std::to_string(static_cast<int>(dt * 1000.0f + 0.5f)));
        // Thrown after the note, so a failing tick still appears in the log.
        if (throw_in_tick) throw std::runtime_error("tick failed");
    }
    void on_millisecond_tick(std::int64_t ms_dt) override { note(name + " ms " + std::to_string(ms_dt)); }
};

class Root : public Probe<Component> {};
// The number only makes distinct types. Submodules are looked up by type, so siblings under one
// owner need different numbers.
template <int N>
class Child : public Probe<Root> {};
template <int N>
class Grandchild : public Probe<Child<1>> {};

class ModuleTreeTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Runs before the fixture's members are destroyed, so modules that go away with the world
    // cannot reach the dead log through g_log.
    void TearDown() override { g_log = nullptr; }

    Root& make_root() {
        Root& root = world.CreateGameObject("root").AddComponent<Root>();
        root.name = "root";
        return root;
    }
    // Runs frames until the routine has ended (at most a bound, to keep a broken test finite).
    void finish(const Routine& routine) {
        // Reaching the bound leaves the routine unfinished, which the assertion below reports
        // instead of the test hanging.
        for (int i = 0; i < 100 && !routine.Done(); ++i)
            world.RunFrame(0.016f);
        ASSERT_TRUE(routine.Done());
    }
    Root& ready_root() {
        Root& root = make_root();
        finish(root.Init(nullptr, {}));
        // Drops the notes of the root's own initialisation so that tests compare only what they
        // cause themselves.
        log.clear();
        return root;
    }
    static ParamList named(const char* name) { return {std::string(name)}; }

    World world;
    std::vector<std::string> log;
};

TEST_F(ModuleTreeTest, DelayedCallFiresInPassFloorOfDelayOverStepPlusTwo) {
    // A pass first checks whether the remaining delay is negative and otherwise subtracts the
    // step. With delay 100 and step 16 the eighth pass finds -12 and fires: 100 / 16 is 6, plus 2.
    // Delay 0 is not yet negative, so it waits for the second pass, and only a negative delay
    // fires in the first.
    const struct {
        std::int64_t delay;
        std::int64_t step;
        int pass;
    } cases[] = {{100, 16, 8}, {96, 16, 8}, {0, 16, 2},     {-1, 16, 1},
                 {15, 16, 2},  {16, 16, 3}, {1000, 1, 1002}};
    for (const auto& c : cases) {
        Root& root = ready_root();
        int fired_in = 0;
        int pass = 0;
        root.DelayCall([&] { fired_in = pass; }, c.delay);
        // The bound of 2000 lies above the longest case, 1002 passes, and ends the loop if a call
        // never fires.
        while (fired_in == 0 && pass < 2000) {
            ++pass;
            root.MillisecondTick(c.step);
        }
        EXPECT_EQ(fired_in, c.pass) << "delay " << c.delay << " step " << c.step;
        EXPECT_TRUE(root.PendingDelayCalls().empty());
    }
}

TEST_F(ModuleTreeTest, DelayedCallCountsDownThroughTheRemainingValues) {
    Root& root = ready_root();
    root.DelayCall([] {}, 100);
    std::vector<std::int64_t> seen;
    while (!root.PendingDelayCalls().empty()) {
        seen.push_back(root.PendingDelayCalls()[0].DelayMillisecond);
        root.MillisecondTick(16);
    }
    // The call still stands in the list at -12, because reaching a negative value and firing
    // happen in different passes.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{100, 84, 68, 52, 36, 20, 4, -12}));
}

TEST_F(ModuleTreeTest, SameDelayFiresInOnePassInRegistrationOrderAndZeroPassesDoNotCount) {
    Root& root = ready_root();
    std::vector<int> fired;
    const std::int32_t first = root.DelayCall([&] { fired.push_back(1); }, 20);
    const std::int32_t second = root.DelayCall([&] { fired.push_back(2); }, 20);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // A step of 0 subtracts nothing, so ten such passes leave the delay at 20. The steps of 16
    // then take it to 4 and to -12, and the third one fires both calls.
    for (int i = 0; i < 10; ++i)
        root.MillisecondTick(0);
    EXPECT_EQ(root.PendingDelayCalls()[0].DelayMillisecond, 20);
    root.MillisecondTick(16);
    root.MillisecondTick(16);
    EXPECT_TRUE(fired.empty());
    root.MillisecondTick(16);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(ModuleTreeTest, CallsAddedByACallbackWaitForTheNextPassInTheOrderTheyHappened) {
    Root& root = ready_root();
    std::vector<std::string> fired;
    std::int32_t added = 0;
    root.DelayCall(
        [&] {
            fired.push_back("a");
            // Registers while the pass is still walking the calls. Although -1 is already due, the
            // new call must not run in this pass, or a callback that registers itself again could
            // loop without end.
            added = root.DelayCall([&] { fired.push_back("added"); }, -1);
        },
        -1);
    const std::int32_t kept = root.DelayCall([] {}, 50);
    root.MillisecondTick(16);
    EXPECT_EQ(fired, (std::vector<std::string>{"a"}));
    ASSERT_EQ(root.PendingDelayCalls().size(), 2u);
    // The added call stands before the kept one, because it was registered while the first entry
    // was being handled and the delay of 50 was visited after that.
    EXPECT_EQ(root.PendingDelayCalls()[0].ID, added);
    EXPECT_EQ(root.PendingDelayCalls()[1].ID, kept);
    root.MillisecondTick(16);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "added"}));
}

TEST_F(ModuleTreeTest, CancelFromACallbackFindsOnlyWhatThisPassAlreadyKept) {
    Root& root = ready_root();
    std::vector<std::string> fired;
    const std::int32_t early = root.DelayCall([&] { fired.push_back("early"); }, 10);
    // Declared ahead and captured by reference, because the id is known only after the cancelling
    // callback has been registered.
    std::int32_t late = 0;
    root.DelayCall(
        [&] {
            fired.push_back("canceller");
            root.CancelDelayCall(early);
            // Has no effect: late is neither among the calls kept so far nor removed from those
            // still to be visited.
            root.CancelDelayCall(late);
        },
        -1);
    late = root.DelayCall([&] { fired.push_back("late"); }, -1);
    root.MillisecondTick(16);
    // "early" was already kept, so it is gone; "late" had not been visited and fires normally.
    EXPECT_EQ(fired, (std::vector<std::string>{"canceller", "late"}));
    EXPECT_TRUE(root.PendingDelayCalls().empty());
}

TEST_F(ModuleTreeTest, CancellingUnknownOrFiredIdsChangesNothingAndEmptyCallbacksAreDropped) {
    Root& root = ready_root();
    const std::int32_t fired = root.DelayCall([] {}, -1);
    root.MillisecondTick(16);
    // An empty callback still takes a place in the list, which is why two calls are pending below.
    // When it falls due it is removed without being called.
    root.DelayCall(nullptr, -1);
    const std::int32_t pending = root.DelayCall([] {}, 100);
    root.CancelDelayCall(fired);
    root.CancelDelayCall(999);
    EXPECT_EQ(root.PendingDelayCalls().size(), 2u);
    root.MillisecondTick(16);
    ASSERT_EQ(root.PendingDelayCalls().size(), 1u);
    EXPECT_EQ(root.PendingDelayCalls()[0].ID, pending);
}

TEST_F(ModuleTreeTest, SecondInitClearsPendingCallsAndRestartsIds) {
    Root& root = ready_root();
    root.DelayCall([] {}, 100);
    root.DelayCall([] {}, 100);
    finish(root.Init(nullptr, {}));
    EXPECT_TRUE(root.PendingDelayCalls().empty());
    // The id is 1 again, so an id kept from before a second Init may name a different call
    // afterwards.
    EXPECT_EQ(root.DelayCall([] {}, 1), 1);
}

TEST_F(ModuleTreeTest, TicksArePreOrderWithTheSecondPassBeforeTheMillisecondPass) {
    Root& root = ready_root();
    finish(root.register_submodule<Child<1>>(named("c1")));
    finish(root.submodule<Child<1>>()->register_submodule<Grandchild<1>>(named("g1")));
    finish(root.register_submodule<Child<2>>(named("c2")));
    log.clear();
    root.TickDrive(16);
    // A module comes before its submodules and its whole subtree before the next sibling. The
    // complete tree gets on_tick before the first on_millisecond_tick.
    EXPECT_EQ(log, (std::vector<std::string>{"root tick 16", "c1 tick 16", "g1 tick 16", "c2 tick 16",
                                             "root ms 16", "c1 ms 16", "g1 ms 16", "c2 ms 16"}));
}

TEST_F(ModuleTreeTest, DisabledSubtreeNeitherTicksNorCountsDownAndResumesWhereItStood) {
    Root& root = ready_root();
    finish(root.register_submodule<Child<1>>(named("c1")));
    finish(root.register_submodule<Child<2>>(named("c2")));
    Child<1>& c1 = *root.submodule<Child<1>>();
    c1.DelayCall([] {}, 100);
    // Disabling stops both passes for this branch, and with them the countdown, so the delay stays
    // at 100 and goes on to 84 once the module is enabled again.
    c1.SetEnable(false);
    log.clear();
    root.TickDrive(16);
    EXPECT_EQ(log, (std::vector<std::string>{"root tick 16", "c2 tick 16", "root ms 16", "c2 ms 16"}));
    EXPECT_EQ(c1.PendingDelayCalls()[0].DelayMillisecond, 100);
    c1.SetEnable(true);
    root.TickDrive(16);
    EXPECT_EQ(c1.PendingDelayCalls()[0].DelayMillisecond, 84);
}

TEST_F(ModuleTreeTest, NewModuleIsTickedOnlyAfterItsInitialisationWhileSiblingsGoOn) {
    Root& root = ready_root();
    finish(root.register_submodule<Child<1>>(named("c1")));
    // The routine is left suspended in c2's on_init, which waits for a frame, and TickDrive does
    // not run the world.
    Routine registering = root.register_submodule<Child<2>>(named("c2"));
    Child<2>& c2 = *root.submodule<Child<2>>();  // in the table from the start of its registration
    EXPECT_FALSE(c2.IsEnabled());
    log.clear();
    root.TickDrive(16);
    EXPECT_EQ(log, (std::vector<std::string>{"root tick 16", "c1 tick 16", "root ms 16", "c1 ms 16"}));
    finish(registering);
    log.clear();
    root.TickDrive(16);
    // Three modules with two passes each give six notes, so c2 now takes part in both.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(c2.owner(), &root);
    EXPECT_EQ(c2.received.size(), 1u);
}

TEST_F(ModuleTreeTest, DuplicateRegistrationFailsWithAnErrorAndKeepsTheFirst) {
    Root& root = ready_root();
    finish(root.register_submodule<Child<1>>(named("first")));
    Child<1>* first = root.submodule<Child<1>>();
    LogCapture capture;
    Routine second = root.register_submodule<Child<1>>(named("second"));
    // Done at once, without waiting for a frame, because the second module is never initialised.
    EXPECT_TRUE(second.Done());
    EXPECT_EQ(root.submodule<Child<1>>(), first);
    EXPECT_EQ(root.Submodules().size(), 1u);
    EXPECT_TRUE(capture.Contains("[E]> Root register_submodule error: Child is already registered"));
}

TEST_F(ModuleTreeTest, SilentRegistrationLeavesTheModuleDisabled) {
    Root& root = ready_root();
    // The initialisation runs to its end as usual; only the enabling is left out.
    finish(root.silence_register_submodule<Child<1>>(named("quiet")));
    EXPECT_FALSE(root.submodule<Child<1>>()->IsEnabled());
    log.clear();
    root.TickDrive(16);
    EXPECT_EQ(log, (std::vector<std::string>{"root tick 16", "root ms 16"}));
}

TEST_F(ModuleTreeTest, CleanupRunsSubmodulesInRegistrationOrderThenTheOwnStep) {
    Root& root = ready_root();
    finish(root.register_submodule<Child<1>>(named("c1")));
    finish(root.register_submodule<Child<2>>(named("c2")));
    finish(root.register_submodule<Child<3>>(named("c3")));
    log.clear();
    finish(root.Cleanup());
    // The root's own step finds an empty table, so on_cleanup cannot rely on submodules any more.
    // They go in the order they were registered, not in reverse.
    EXPECT_EQ(log, (std::vector<std::string>{"c1 cleanup, table size 0", "c2 cleanup, table size 0",
                                             "c3 cleanup, table size 0", "root cleanup, table size 0"}));
    EXPECT_FALSE(root.IsEnabled());
    EXPECT_TRUE(root.Submodules().empty());
}

TEST_F(ModuleTreeTest, DeregistrationCleansUpKnownTypesAndEndsAtOnceForUnknownOnes) {
    Root& root = ready_root();
    finish(root.register_submodule<Child<1>>(named("c1")));
    Routine unknown = root.deregister_submodule<Child<2>>();
    EXPECT_TRUE(unknown.Done());
    EXPECT_EQ(root.Submodules().size(), 1u);
    Routine known = root.deregister_submodule<Child<1>>();
    // The probe's on_cleanup waits for a frame, so the module can still be found in the table
    // until the routine has ended.
    EXPECT_FALSE(known.Done());
    EXPECT_EQ(root.Submodules().size(), 1u);  // removed once its clean-up has ended
    finish(known);
    EXPECT_TRUE(root.Submodules().empty());
    EXPECT_EQ(root.submodule<Child<1>>(), nullptr);
}

TEST_F(ModuleTreeTest, OwnerOfTheWrongTypeIsNone) {
    Root& root = ready_root();
    Child<1>& stray = world.CreateGameObject("stray").AddComponent<Child<1>>();
    // Child expects a Root as its owner. Given another Child, main_module returns null instead of
    // a wrongly typed pointer, and a later Init with the root sets it properly.
    finish(stray.Init(&stray, {}));
    EXPECT_EQ(stray.owner(), nullptr);
    finish(stray.Init(&root, {}));
    EXPECT_EQ(stray.owner(), &root);
}

TEST_F(ModuleTreeTest, TickFailureIsLoggedAndTheRestOfThePassGoesOn) {
    Root& root = ready_root();
    finish(root.register_submodule<Child<1>>(named("c1")));
    finish(root.register_submodule<Child<2>>(named("c2")));
    root.submodule<Child<1>>()->throw_in_tick = true;
    root.DelayCall([] { throw std::runtime_error("call failed"); }, -1);
    LogCapture capture;
    log.clear();
    root.TickDrive(16);
    // Both failures are contained: c1 throws in the tick pass and still gets its millisecond tick,
    // and the root's failing delayed call does not keep any module from its notes.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_TRUE(capture.Contains("[E]> Child on_tick exception: tick failed"));
    EXPECT_TRUE(capture.Contains("[E]> Root delay call exception: call failed"));
}

TEST_F(ModuleTreeTest, SubmodulesSitOnTheOwnersSceneObject) {
    Root& root = ready_root();
    finish(root.register_submodule<Child<1>>(named("c1")));
    // Compares addresses, because the submodule must share the owner's very object and not sit on
    // an equal one.
    EXPECT_EQ(&root.submodule<Child<1>>()->gameObject(), &root.gameObject());
}

}  // namespace
}  // namespace DIDadezazev
