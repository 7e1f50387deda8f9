/*
 * Sends trigger and collision phases to Physics2D by hand, with no simulation step, and checks
 * which listeners hear them. The fixture puts a circle marked as trigger on one object and a solid
 * box on the other, with a listener on both sides. Listeners append strings naming the object they
 * were told about, so a test compares whole histories. The boolean result tells whether the
 * contact was accepted, not whether a given listener heard it.
 */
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
    // Must stay declared before a and b: members are initialised in declaration order, and both
    // references come from this world.
    World world;
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    CircleCollider2D* trigger = nullptr;
    BoxCollider2D* solid = nullptr;
    Listener* left = nullptr;
    Listener* right = nullptr;
};

TEST_F(TriggerContactTest, BothSidesHearEachPhaseWithTheOtherCollider) {
    // The phases are sent in the order the expected lists below show, so the test also pins that
    // delivery happens during the call.
    for (TriggerPhase2D phase : {TriggerPhase2D::Enter, TriggerPhase2D::Stay, TriggerPhase2D::Exit})
        EXPECT_TRUE(Physics2D::SendTriggerContact(*trigger, *solid, phase));
    EXPECT_EQ(left->heard, (std::vector<std::string>{"enter b", "stay b", "exit b"}));
    EXPECT_EQ(right->heard, (std::vector<std::string>{"enter a", "stay a", "exit a"}));
}

TEST_F(TriggerContactTest, NoTriggerNoContact) {
    // Clearing the flag leaves two solid colliders. That pair is refused as a trigger contact even
    // though both objects are active.
    trigger->IsTrigger = false;
    EXPECT_FALSE(Physics2D::SendTriggerContact(*trigger, *solid, TriggerPhase2D::Enter));
    EXPECT_TRUE(left->heard.empty());
}

// Enter is refused while one side is inactive, but Exit passes, so the side that is still active
// can close a contact begun earlier.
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
    // The colliders are swapped here: the solid one comes first and the trigger second, and the
    // contact is still accepted. The result is true although the listener on a is disabled.
    EXPECT_TRUE(Physics2D::SendTriggerContact(*solid, *trigger, TriggerPhase2D::Enter));
    EXPECT_TRUE(left->heard.empty());
    EXPECT_EQ(right->heard, (std::vector<std::string>{"enter a"}));
}

// Two solid colliders collide instead: collision listeners hear each phase with both colliders,
// trigger listeners hear nothing, and a trigger on either side turns the collision away.
class CollisionListener : public Behaviour, public ICollisionListener2D {
public:
    void OnCollisionEnter2D(Collision2D& c) override { heard.push_back("enter " + names(c)); }
    void OnCollisionStay2D(Collision2D& c) override { heard.push_back("stay " + names(c)); }
    void OnCollisionExit2D(Collision2D& c) override { heard.push_back("exit " + names(c)); }
    // Writes Collider first and OtherCollider second. The listener on a expects "b/a", so Collider
    // is the opposite side and OtherCollider the listener's own.
    static std::string names(const Collision2D& c) {
        return c.Collider->gameObject().Name() + "/" + c.OtherCollider->gameObject().Name();
    }
    std::vector<std::string> heard;
};

TEST_F(TriggerContactTest, SolidCollidersCollideWithBothSidesNamedAndTriggersTurnCollisionsAway) {
    // From here the circle is solid too, despite its variable name, so the pair may collide.
    trigger->IsTrigger = false;
    auto& left_collisions = a.AddComponent<CollisionListener>();
    auto& right_collisions = b.AddComponent<CollisionListener>();
    for (CollisionPhase2D phase : {CollisionPhase2D::Enter, CollisionPhase2D::Stay, CollisionPhase2D::Exit})
        EXPECT_TRUE(Physics2D::SendCollisionContact(*trigger, *solid, phase));
    EXPECT_EQ(left_collisions.heard, (std::vector<std::string>{"enter b/a", "stay b/a", "exit b/a"}));
    EXPECT_EQ(right_collisions.heard, (std::vector<std::string>{"enter a/b", "stay a/b", "exit a/b"}));
    EXPECT_TRUE(left->heard.empty()) << "a collision is no trigger contact";

    // As with triggers, an inactive side blocks Stay but lets Exit through to the active side.
    b.SetActive(false);
    EXPECT_FALSE(Physics2D::SendCollisionContact(*trigger, *solid, CollisionPhase2D::Stay));
    EXPECT_TRUE(Physics2D::SendCollisionContact(*trigger, *solid, CollisionPhase2D::Exit));
    EXPECT_EQ(left_collisions.heard.back(), "exit b/a");
    // b is made active again so that the trigger flag alone can explain the refusal that follows.
    b.SetActive(true);
    trigger->IsTrigger = true;
    // The list already holds entries from the earlier phases, so the check compares sizes instead
    // of expecting it to be empty.
    const auto before = left_collisions.heard.size();
    EXPECT_FALSE(Physics2D::SendCollisionContact(*trigger, *solid, CollisionPhase2D::Enter));
    EXPECT_EQ(left_collisions.heard.size(), before);
}

}  // namespace
}  // namespace platform::engine
