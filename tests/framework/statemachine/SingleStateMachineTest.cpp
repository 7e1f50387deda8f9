#include "framework/statemachine/SingleStateMachine.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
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
template <int N>
class Phase : public SingleState<Flow> {
protected:
    Routine on_enter(ParamList param_list) override {
        Flow* flow = Entity();
        flow->events.push_back(name() + " enter begins");
        flow->entered_with = std::move(param_list);
        for (int i = 0; i < flow->enter_frames; ++i)
            co_await NextFrame();
        flow->events.push_back(name() + " enter ends");
    }
    Routine on_exit() override {
        Flow* flow = Entity();
        flow->events.push_back(name() + " exit begins");
        for (int i = 0; i < flow->exit_frames; ++i)
            co_await NextFrame();
        flow->events.push_back(name() + " exit ends");
    }
    void on_tick(float) override { Entity()->events.push_back(name() + " tick"); }

private:
    static std::string name() { return "Phase" + std::to_string(N); }
};
using PhaseA = Phase<1>;
using PhaseB = Phase<2>;

// A state of another entity class: its entity stays absent.
class Foreign : public Module<platform::engine::Component> {};
class ForeignState : public SingleState<Foreign> {
public:
    bool entity_absent = false;

protected:
    Routine on_enter(ParamList) override {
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
        flow->Tick(0.016f);
        frame();
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i)
            step();
    }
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
    EXPECT_FALSE(machine->SwitchLocked());
    EXPECT_EQ(a->Entity(), flow);
    EXPECT_EQ(a->StateMachine(), machine);
    EXPECT_EQ(&a->gameObject(), &flow->gameObject());
    ASSERT_EQ(flow->entered_with.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(flow->entered_with[0]), 7);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[I]> Phase Enter"}));
}

}  // namespace
}  // namespace DIDadezazev
