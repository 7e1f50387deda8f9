#include "framework/subsystem/SubsystemContainer.h"

#include <gtest/gtest.h>

#include "framework/subsystem/Subsystem.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::NextFrame;

class Inner : public Subsystem {};

// Registers Inner during its own start-up and looks itself up meanwhile.
class Outer : public Subsystem {
public:
    bool found_itself = false;

protected:
    Routine on_init(ParamList) override {
        found_itself = Container()->Subsystem<Outer>() == this;
        co_await Container()->RegisterSubsystem<Inner>();
        co_await NextFrame();
    }
};

class Later : public Subsystem {};

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};
class FirstGreeter : public Subsystem, public IGreeter {
public:
    int Greet() const override { return 1; }
};
class SecondGreeter : public Subsystem, public IGreeter {
public:
    int Greet() const override { return 2; }
};

class SubsystemContainerTest : public tarvane_test_support::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        started_framework();
        container = framework->SubsystemContainer();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (BaseModule* module : container->Submodules())
            result.push_back(ShortTypeName(typeid(*module)));
        return result;
    }

    SubsystemContainer* container = nullptr;
};

TEST_F(SubsystemContainerTest, InnerRegistrationLandsRightAfterItsRegistrar) {
    run_until(container->RegisterSubsystem<Outer>());
    run_until(container->RegisterSubsystem<Later>());
    EXPECT_EQ(names(), (std::vector<std::string>{"Outer", "Inner", "Later"}));
    EXPECT_TRUE(container->Subsystem<Outer>()->found_itself);
    EXPECT_EQ(container->Subsystem<Inner>()->Framework(), framework);
    EXPECT_EQ(container->Subsystem<Inner>()->Container(), container);
}

TEST_F(SubsystemContainerTest, LookupsAnswerNoneForUnknownTypes) {
    Inner* inner = reinterpret_cast<Inner*>(1);
    EXPECT_FALSE(container->TryGetSubsystem(inner));
    EXPECT_EQ(inner, nullptr);
    EXPECT_EQ(container->Subsystem<Inner>(), nullptr);
    run_until(container->RegisterSubsystem(ModuleFactory::Of<Inner>()));
    EXPECT_TRUE(container->TryGetSubsystem(inner));
    EXPECT_EQ(inner, container->Subsystem<Inner>());
}

TEST_F(SubsystemContainerTest, AServiceIsTheFirstRegisteredImplementationOfItsInterface) {
    IGreeter* greeter = nullptr;
    run_until(container->RegisterSubsystem<Inner>());
    EXPECT_FALSE(container->TryGetService(greeter));
    run_until(container->RegisterSubsystem<SecondGreeter>());
    run_until(container->RegisterSubsystem<FirstGreeter>());
    ASSERT_TRUE(container->TryGetService(greeter));
    EXPECT_EQ(greeter->Greet(), 2);
    run_until(container->DeregisterSubsystem<SecondGreeter>());
    EXPECT_EQ(container->Service<IGreeter>()->Greet(), 1);
}

TEST_F(SubsystemContainerTest, DeregisteringAnUnknownTypeEndsAtOnce) {
    run_until(container->RegisterSubsystem<Inner>());
    Routine r = container->DeregisterSubsystem<Later>();
    EXPECT_TRUE(r.Done());
    EXPECT_EQ(names(), (std::vector<std::string>{"Inner"}));
    run_until(container->DeregisterSubsystem<Inner>());
    EXPECT_TRUE(names().empty());
}

TEST_F(SubsystemContainerTest, RegisteringTwiceFailsAndKeepsTheFirst) {
    run_until(container->RegisterSubsystem<Inner>());
    Inner* first = container->Subsystem<Inner>();
    tarvane_test_support::LogCapture capture;
    EXPECT_TRUE(container->RegisterSubsystem<Inner>().Done());
    EXPECT_EQ(capture.CountOf(platform::engine::LogChannel::Error), 1u);
    EXPECT_EQ(container->Subsystem<Inner>(), first);
}

}  // namespace
}  // namespace DIDadezazev
