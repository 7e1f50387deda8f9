#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Physics2D.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {
namespace {

class Listener : public Behaviour, public ITriggerListener2D {
public:
    void OnTriggerEnter2D(Collider2D& other) override {
        heard.push_back("enter " + other.gameObject().Name());
    }
    void OnTriggerStay2D(Collider2D& other) override { heard.push_back("stay " + other.gameObject().Name()); }
    void OnTriggerExit2D(Collider2D& other) override { heard.push_back("exit " + other.gameObject().Name()); }
    std::vector<std::string> heard;
};

class TriggerContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        trigger = &a.AddComponent<CircleCollider2D>();
        trigger->IsTrigger = true;
        solid = &b.AddComponent<BoxCollider2D>();
        left = &a.AddComponent<Listener>();
        right = &b.AddComponent<Listener>();
    }
    World world;
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    CircleCollider2D* trigger = nullptr;
    BoxCollider2D* solid = nullptr;
    Listener* left = nullptr;
    Listener* right = nullptr;
};

TEST_F(TriggerContactTest, BothSidesHearEachPhaseWithTheOtherCollider) {
    for (TriggerPhase2D phase : {TriggerPhase2D::Enter, TriggerPhase2D::Stay, TriggerPhase2D::Exit})
        EXPECT_TRUE(Physics2D::SendTriggerContact(*trigger, *solid, phase));
    EXPECT_EQ(left->heard, (std::vector<std::string>{"enter b", "stay b", "exit b"}));
    EXPECT_EQ(right->heard, (std::vector<std::string>{"enter a", "stay a", "exit a"}));
}

TEST_F(TriggerContactTest, NoTriggerNoContact) {
    trigger->IsTrigger = false;
    EXPECT_FALSE(Physics2D::SendTriggerContact(*trigger, *solid, TriggerPhase2D::Enter));
    EXPECT_TRUE(left->heard.empty());
}

TEST_F(TriggerContactTest, AnInactiveSideStartsNoContactButStillEndsOne) {
    b.SetActive(false);
    EXPECT_FALSE(Physics2D::SendTriggerContact(*trigger, *solid, TriggerPhase2D::Enter));
    EXPECT_TRUE(Physics2D::SendTriggerContact(*trigger, *solid, TriggerPhase2D::Exit));
    EXPECT_EQ(left->heard, (std::vector<std::string>{"exit b"}));
    // The listener on the inactive object hears nothing.
    EXPECT_TRUE(right->heard.empty());
}

TEST_F(TriggerContactTest, DisabledListenersHearNothing) {
    left->SetEnabled(false);
    EXPECT_TRUE(Physics2D::SendTriggerContact(*solid, *trigger, TriggerPhase2D::Enter));
    EXPECT_TRUE(left->heard.empty());
    EXPECT_EQ(right->heard, (std::vector<std::string>{"enter a"}));
}

}  // namespace
}  // namespace platform::engine
