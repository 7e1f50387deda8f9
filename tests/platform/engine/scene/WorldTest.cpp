/*
 * Checks the world's frame loop, activation rules, deferred destruction, handles, lookups and
 * sibling order. Recorder components write "tag:callback" strings through a global pointer into
 * the fixture's own list, and tests compare that list with the exact sequence they expect. Tests
 * usually clear the list after setup, so that the callbacks made while adding components don't
 * count. The worlds are local to the test bodies, so they are gone before TearDown resets the
 * pointer.
 */
#include "platform/engine/scene/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/scene/Handle.h"
#include "platform/engine/system/Time.h"
#include "tests/support/LogCapture.h"

namespace platform::engine {
namespace {

// Points to the running fixture's list and owns nothing. It is null between tests, and note()
// dereferences it unchecked, so a Recorder callback may run only between SetUp and TearDown.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Behaviour {
public:
    // Empty until add() fills it in. On an active object Awake and OnEnable run inside
    // AddComponent, so they are recorded as ":Awake" and ":OnEnable".
    std::string tag;
    bool throw_in_update = false;
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update(float) override {
        note("Update");
        // Thrown after the note, so a failing update still shows up in the list.
        if (throw_in_update) throw std::runtime_error("update failed");
    }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationQuit() override { note("Quit"); }

private:
    void note(const char* what) { g_calls->push_back(tag + ":" + what); }
};

class Marker : public Component {};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }

    Recorder& add(GameObject& object, std::string tag) {
        // Awake runs inside AddComponent, before the tag could be set; record it under "?".
        Recorder& recorder = object.AddComponent<Recorder>();
        recorder.tag = std::move(tag);
        return recorder;
    }

    std::vector<std::string> calls;
};

TEST_F(WorldTest, FrameRunsStartThenUpdateInCreationOrder) {
    World world;
    GameObject& a = world.CreateGameObject("a");
    GameObject& b = world.CreateGameObject("b");
    // Components are added in the opposite order to their objects. The result lists b1 before a1,
    // so the order of adding components decides, not the order of creating objects.
    add(b, "b1");
    add(a, "a1");
    calls.clear();
    world.RunFrame(0.016f);
    world.RunFrame(0.016f);
    // Start comes directly before a component's own first Update, not in a separate pass over the
    // components. The second frame has no Start.
    EXPECT_EQ(calls, (std::vector<std::string>{"b1:Start", "b1:Update", "a1:Start", "a1:Update", "b1:Update",
                                               "a1:Update"}));
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.016f);
    EXPECT_EQ(world.FrameCount(), 2u);
}

TEST_F(WorldTest, InactiveObjectDefersAwakeUntilActivated) {
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    parent.SetActive(false);
    // The child's own flag is on but its parent is inactive, so adding the component wakes
    // nothing. The tag is therefore set in time, and the later entries read "c:Awake" and
    // "c:OnEnable".
    Recorder& recorder = add(child, "c");
    EXPECT_TRUE(calls.empty());
    world.RunFrame(0.016f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());
    parent.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    calls.clear();
    // Disabled during the frame and enabled again only after it, so neither Start nor Update is
    // recorded. Deactivating the parent then gives the second OnDisable.
    recorder.SetEnabled(false);
    world.RunFrame(0.016f);
    recorder.SetEnabled(true);
    parent.SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable", "c:OnEnable", "c:OnDisable"}));
}

TEST_F(WorldTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
    World world;
    GameObject& parent = world.CreateGameObject("parent");
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    Recorder& recorder = add(child, "c");
    Handle<GameObject> parent_handle(&parent);
    Handle<Recorder> recorder_handle(&recorder);
    // Uses up Start, so that the next frame records Update alone before the teardown.
    world.RunFrame(0.016f);
    calls.clear();
    // Only marks the parent. The child still gets its Update in the coming frame, and the
    // destruction follows at the end of that frame.
    Object::Destroy(&parent);
    EXPECT_TRUE(parent_handle.IsAlive());
    EXPECT_TRUE(parent.IsDestroyRequested());
    world.RunFrame(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:Update", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_FALSE(parent_handle.IsAlive());
    EXPECT_FALSE(recorder_handle.IsAlive());
    // Zero shows that the child went with its parent, though Destroy was called on the parent
    // alone.
    EXPECT_EQ(world.ObjectCount(), 0u);
    EXPECT_TRUE(world.Roots().empty());
}

TEST_F(WorldTest, HandleToANewObjectInAReusedSlotStaysDistinct) {
    World world;
    GameObject& first = world.CreateGameObject("first");
    Handle<GameObject> old_handle(&first);
    Object::Destroy(&first);
    // Finishes the destruction before second is created, so its place can be taken again. The old
    // handle must answer null even then, not the newcomer.
    world.RunFrame(0.016f);
    GameObject& second = world.CreateGameObject("second");
    EXPECT_EQ(old_handle.Get(), nullptr);
    EXPECT_EQ(Handle<GameObject>(&second).Get(), &second);
    EXPECT_EQ(Handle<GameObject>().Get(), nullptr);
}

TEST_F(WorldTest, DestroyingOneComponentKeepsTheObject) {
    World world;
    GameObject& object = world.CreateGameObject("o");
    object.AddComponent<Marker>();
    Recorder& recorder = add(object, "r");
    Object::Destroy(&recorder);
    // The lookup stops finding the component as soon as its destruction is requested, before a
    // frame has run. The component list is checked only after the frame.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    world.RunFrame(0.016f);
    EXPECT_NE(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(object.Components().size(), 2u);  // Transform and Marker
}

TEST_F(WorldTest, UpdateFailureIsLoggedAndTheFrameGoesOn) {
    World world;
    GameObject& object = world.CreateGameObject("o");
    // Both recorders sit on one object, with the throwing one first, so an exception that ended
    // the loop would lose "good:Update".
    add(object, "bad").throw_in_update = true;
    add(object, "good");
    // Created before the frame, so that it is in place when the failure is logged.
    tarvane_test_support::LogCapture capture;
    calls.clear();
    world.RunFrame(0.016f);
    EXPECT_EQ(calls.back(), "good:Update");
    EXPECT_TRUE(capture.Contains("[E]> Update exception: update failed"));
}

TEST_F(WorldTest, QuitReachesEveryBehaviour) {
    World world;
    add(world.CreateGameObject("a"), "a");
    add(world.CreateGameObject("b"), "b");
    calls.clear();
    world.Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Quit", "b:Quit"}));
}

TEST_F(WorldTest, LookupsFindByPathAndByTypeInChildren) {
    World world;
    GameObject& root = world.CreateGameObject("Root");
    GameObject& a = world.CreateGameObject("a", &root.transform());
    GameObject& b = world.CreateGameObject("b", &a.transform());
    Marker& marker = b.AddComponent<Marker>();
    // A search from the world starts with the root's own name, while a search from a transform is
    // relative to it: "Root/a/b" and "a/b" reach the same object.
    EXPECT_EQ(world.Find("Root/a/b"), &b);
    EXPECT_EQ(world.Find("Root"), &root);
    EXPECT_EQ(world.Find("Root/x"), nullptr);
    EXPECT_EQ(root.transform().Find("a/b"), &b.transform());
    EXPECT_EQ(root.transform().Find("a/b/c"), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
    // The marker sits on b, which is below a. Switching off a hides it from the plain search,
    // while passing true searches inactive branches as well.
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    EXPECT_EQ(root.GetComponent<Transform>(), &root.transform());
}

TEST_F(WorldTest, SiblingOrderFollowsCreationAndSetSiblingIndex) {
    World world;
    GameObject& root = world.CreateGameObject("Root");
    GameObject& a = world.CreateGameObject("a", &root.transform());
    GameObject& b = world.CreateGameObject("b", &root.transform());
    GameObject& c = world.CreateGameObject("c", &root.transform());
    // Moving c to the front shifts the others: a, b, c becomes c, a, b, so a has index 1 and b
    // index 2.
    c.transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &c.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1u);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 2u);
    // A null parent makes b a root, placed after the existing ones. Root keeps two children, c and
    // a.
    b.transform().SetParent(nullptr);
    EXPECT_EQ(root.transform().ChildCount(), 2u);
    EXPECT_EQ(world.Roots().back(), &b.transform());
    a.transform().SetParent(&a.transform());  // refused: would be its own parent
    EXPECT_EQ(a.transform().Parent(), &root.transform());
}

}  // namespace
}  // namespace platform::engine
