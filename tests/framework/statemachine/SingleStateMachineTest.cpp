/*
 * Runs a SingleStateMachine through real frames and checks the order in which its states exit,
 * enter and tick. The states write every step into the Flow that owns the machine, and the tests
 * take that list and compare it, or look at the log and at whether a state object still lives. How
 * long an enter or exit lasts is set on the Flow before the switch, so a test can catch the
 * machine in the middle of either. The fixture must finish the Flow's Init before it adds the
 * machine.
 */
#include "framework/statemachine/SingleStateMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "framework/statemachine/SingleState.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::Handle;
using platform::engine::NextFrame;
using tarvane_test_support::LogCapture;

// The entity whose phases the machine runs; it owns the machine as a submodule.
class Flow : public Module<platform::engine::Component> {
public:
    SingleStateMachine* Machine() const { return submodule<SingleStateMachine>(); }
    Routine AddMachine() { return register_submodule<SingleStateMachine>(); }
    std::vector<std::string> events;
    int exit_frames = 1;
    int enter_frames = 1;
    ParamList entered_with;
};

// Records its steps on the flow; its enter and exit take the flow's numbers of frames.
class RecordingPhase : public SingleState<Flow> {
protected:
    virtual std::string name() const = 0;
    Routine on_enter(ParamList param_list) override {
        Flow* flow = Entity();
        flow->events.push_back(name() + " enter begins");
        flow->entered_with = std::move(param_list);
        // Copied before the first wait, so a later change of enter_frames reaches only states that
        // enter afterwards. One test lowers it from 5 to 1 while B is still waiting.
        const int frames = flow->enter_frames;
        for (int i = 0; i < frames; ++i)
            co_await NextFrame();
        flow->events.push_back(name() + " enter ends");
    }
    Routine on_exit() override {
        Flow* flow = Entity();
        flow->events.push_back(name() + " exit begins");
        const int frames = flow->exit_frames;
        // With exit_frames at 0 the loop never suspends, and the whole exit runs inside the call
        // that started it.
        for (int i = 0; i < frames; ++i)
            co_await NextFrame();
        flow->events.push_back(name() + " exit ends");
    }
    void on_tick(float) override { Entity()->events.push_back(name() + " tick"); }
};
class PhaseA : public RecordingPhase {
    std::string name() const override { return "A"; }
};
class PhaseB : public RecordingPhase {
    std::string name() const override { return "B"; }
};
class PhaseC : public RecordingPhase {
    std::string name() const override { return "C"; }
};

// A state of another entity class: its entity stays absent.
class Foreign : public Module<platform::engine::Component> {};
class ForeignState : public SingleState<Foreign> {
public:
    bool entity_absent = false;

protected:
    Routine on_enter(ParamList) override {
        // Stands before the first wait, so the result is already there when SwitchState returns.
        entity_absent = Entity() == nullptr;
        co_await NextFrame();
    }
};

class SingleStateMachineTest : public tarvane_test_support::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        started_framework();
        flow = &world.CreateGameObject("Flow").AddComponent<Flow>();
        init_flow = flow->Init(framework, {});
        run_until(init_flow);
        run_until(flow->AddMachine());
        machine = flow->Machine();
        ASSERT_NE(machine, nullptr);
    }
    // One frame in which the flow's tree is ticked before the routines step.
    void step() {
        // The order decides what the tests see: a state that enters during frame() gets its first
        // tick in the next step, not in this one.
        flow->Tick(0.016f);
        frame();
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i)
            step();
    }
    // Hands over the list and leaves it empty, so each check sees only the steps since the last
    // take.
    std::vector<std::string> take_events() { return std::exchange(flow->events, {}); }

    Flow* flow = nullptr;
    Routine init_flow;
    SingleStateMachine* machine = nullptr;
};

TEST_F(SingleStateMachineTest, TheFirstSwitchEntersAtOnceWithTheCallersParameters) {
    LogCapture log;
    machine->SwitchState<PhaseA>({std::any(7), std::any(std::string("x"))});
    auto* a = dynamic_cast<PhaseA*>(machine->CurrentState());
    ASSERT_NE(a, nullptr);
    // There was no old state to wait for, so the lock is open although A's enter still waits for
    // its one frame.
    EXPECT_FALSE(machine->SwitchLocked());
    EXPECT_EQ(a->Entity(), flow);
    EXPECT_EQ(a->StateMachine(), machine);
    EXPECT_EQ(&a->gameObject(), &flow->gameObject());
    // The parameters are stored before on_enter first suspends, so no step is needed to see them
    // here.
    ASSERT_EQ(flow->entered_with.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(flow->entered_with[0]), 7);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[I]> PhaseA Enter"}));
}

TEST_F(SingleStateMachineTest, ASwitchExitsTheOldStateBeforeEnteringTheNewOne) {
    machine->SwitchState<PhaseA>();
    // Lets A's one-frame enter finish, so that its steps can be dropped below.
    steps(3);
    flow->exit_frames = 2;
    take_events();
    LogCapture log;
    // The handle can still be asked after the state is destroyed; a raw pointer would dangle by
    // then.
    const Handle<BaseSingleState> a(machine->CurrentState());
    machine->SwitchState<PhaseB>();
    EXPECT_TRUE(machine->SwitchLocked());
    // Step 1 uses up the first exit frame; step 2 ends the exit and begins B's enter; step 3 ticks
    // B, then ends its enter; step 4 ticks B again.
    steps(4);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[I]> PhaseA Exit", "[I]> PhaseB Enter"}));
    // A is not ticked from the moment the switch is asked for; B is ticked while it enters.
    EXPECT_EQ(take_events(), (std::vector<std::string>{"A exit begins", "A exit ends", "B enter begins",
                                                       "B tick", "B enter ends", "B tick"}));
    EXPECT_FALSE(a.IsAlive());
    EXPECT_NE(dynamic_cast<PhaseB*>(machine->CurrentState()), nullptr);
}

TEST_F(SingleStateMachineTest, ASwitchWhileTheOldStateExitsIsRefusedAndNotQueued) {
    machine->SwitchState<PhaseA>();
    steps(3);
    flow->exit_frames = 3;
    machine->SwitchState<PhaseB>();
    // Starts after the accepted switch, so A's exit line is not captured and the refusal must be
    // the only text.
    LogCapture log;
    machine->SwitchState<PhaseC>();
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{
                  "[E]> SingleStateMachine[Flow] in switch lock, can not switch to state[PhaseC]"}));
    // Longer than A's three exit frames and B's enter together, so a queued switch to C would have
    // shown by now.
    steps(8);
    EXPECT_NE(dynamic_cast<PhaseB*>(machine->CurrentState()), nullptr);
    // The refused switch did not leave a C component on the game object either.
    EXPECT_EQ(flow->gameObject().GetComponent<PhaseC>(), nullptr);
}

TEST_F(SingleStateMachineTest, AStateCanBeLeftWhileItIsStillEntering) {
    machine->SwitchState<PhaseA>();
    steps(3);
    flow->enter_frames = 5;
    machine->SwitchState<PhaseB>();
    // Step 1 ends A's one-frame exit and starts B; step 2 uses the first of B's five waits, so
    // four are left.
    steps(2);
    const Handle<BaseSingleState> b(machine->CurrentState());
    ASSERT_NE(dynamic_cast<PhaseB*>(b.Get()), nullptr);
    take_events();
    flow->enter_frames = 1;
    machine->SwitchState<PhaseC>();
    // More steps than B's four remaining waits, so a missing "B enter ends" means the enter was
    // dropped, not that it is late.
    steps(8);
    const std::vector<std::string> events = take_events();
    EXPECT_EQ(events.front(), "B exit begins");
    // B's unfinished enter never resumes once B is gone.
    EXPECT_EQ(std::count(events.begin(), events.end(), "B enter ends"), 0);
    EXPECT_FALSE(b.IsAlive());
    EXPECT_NE(dynamic_cast<PhaseC*>(machine->CurrentState()), nullptr);
}

TEST_F(SingleStateMachineTest, AnExitedStateIsGoneAtTheEndOfThatFrame) {
    machine->SwitchState<PhaseA>();
    steps(3);
    const Handle<BaseSingleState> a(machine->CurrentState());
    // Set after A has entered, since on_exit reads the number only when it begins.
    flow->exit_frames = 0;
    machine->SwitchState<PhaseB>();
    // The exit ran within the call; the state object goes at the end of the frame.
    EXPECT_TRUE(a.IsAlive());
    step();
    EXPECT_FALSE(a.IsAlive());
}

TEST_F(SingleStateMachineTest, AnOwnerOfAnotherClassLeavesTheEntityAbsent) {
    machine->SwitchState<ForeignState>();
    auto* state = dynamic_cast<ForeignState*>(machine->CurrentState());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->entity_absent);
    // Carries the enter past its wait, to its end, with the entity still null.
    steps(2);
}

TEST_F(SingleStateMachineTest, NothingIsTickedWithoutAState) {
    steps(2);
    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_TRUE(flow->events.empty());
}

}  // namespace
}  // namespace DIDadezazev
