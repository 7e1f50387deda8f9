/*
 * Spawns and recycles objects through the pool manager of a started game world and checks who owns
 * what. The first Spawn of a path loads its template into a holder under the pool root, and each
 * Spawn then makes a fresh instance marked with its path. Recycle destroys the object instead of
 * keeping it for reuse, and the tests run a frame before they look for its end.
 */
#include "framework/pool/GameObjectPoolManager.h"

#include <gtest/gtest.h>

#include "framework/resources/ResourcesManager.h"
#include "platform/engine/templates/Template.h"
#include "tests/support/GameWorld.h"
#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::Vector3;
using tarvane_test_support::GameWorld;
using tarvane_test_support::LogCapture;

constexpr const char* kPlaced = "Prefab/Tarvane/Scene/Placed";

// Counts the callbacks per object, so a call made on an instance can be told from one made on the
// template.
class Poolable : public platform::engine::Component, public IPoolableComponent {
public:
    void OnSpawn() override { ++spawned; }
    void OnRecycle() override { ++recycled; }
    int spawned = 0;
    int recycled = 0;
};

class GameObjectPoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    GameWorld game;
};

TEST_F(GameObjectPoolManagerTest, OneTemplateLoadServesEverySpawnOfThePath) {
    GameObject* first = game.Pool().Spawn(kPlaced, nullptr);
    GameObject* second = game.Pool().Spawn(kPlaced, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (GameObject* spawned : {first, second}) {
        EXPECT_EQ(spawned->Name(), "Placed");
        ASSERT_NE(spawned->GetComponent<PoolGameObjectInfo>(), nullptr);
        EXPECT_EQ(spawned->GetComponent<PoolGameObjectInfo>()->PrefabPath, kPlaced);
        EXPECT_NE(spawned->transform().Find("Child"), nullptr);
    }
    EXPECT_EQ(game.Pool().PoolCount(), 1u);
    // The archive was asked once: every further request of it would count one more reference.
    EXPECT_EQ(game.framework->ResourcesManager()->Cache().ReferenceCount("prefab/tarvane/scene.ab"), 0);
}

TEST_F(GameObjectPoolManagerTest, HoldersLiveUnderThePoolRootNamedByPathAndStayInert) {
    game.Pool().Spawn(kPlaced, nullptr);
    GameObjectPool* pool = game.Pool().FindPool(kPlaced);
    ASSERT_NE(pool, nullptr);
    // The holder carries the full path as its name, while instances carry only the template's own
    // name, "Placed".
    EXPECT_EQ(pool->gameObject().Name(), kPlaced);
    EXPECT_EQ(pool->transform().Parent(), game.context.GameObjectPoolRoot);
    ASSERT_NE(pool->Prefab(), nullptr);
    // The template must stay inactive, or it would take part in the scene beside its copies.
    EXPECT_FALSE(pool->Prefab()->IsActiveInHierarchy());
}

TEST_F(GameObjectPoolManagerTest, InstanceKeepsTheTemplatePlacementUnderAnyParent) {
    GameObject& parent = game.world.CreateGameObject("Parent");
    parent.transform().SetLocalPosition({100.0f, -50.0f, 3.0f});
    parent.transform().SetLocalScale({0.5f, 3.0f, 1.0f});
    parent.transform().SetLocalRotationZ(90.0f);
    GameObject* spawned = game.Pool().Spawn(kPlaced, &parent.transform());
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->transform().Parent(), &parent.transform());
    // The template's local values must survive as they are. Had the world placement been kept
    // instead, the position would start from the offset (10-100, 20+50, 0-3) = (-90, 70, -3),
    // before the parent's rotation and scale are even undone.
    EXPECT_EQ(spawned->transform().LocalPosition(), (Vector3{10.0f, 20.0f, 0.0f}));
    EXPECT_EQ(spawned->transform().LocalScale(), (Vector3{2.0f, 2.0f, 1.0f}));
    EXPECT_EQ(spawned->transform().LocalRotationZ(), 30.0f);
}

TEST_F(GameObjectPoolManagerTest, RecycleDestroysAndTheNextSpawnIsANewObject) {
    GameObject* first = game.Pool().Spawn(kPlaced, nullptr);
    // Taken before Recycle, because a raw pointer cannot be asked whether its object still exists.
    const Handle<GameObject> recycled(first);
    game.Pool().Recycle(first);
    GameObject* again = game.Pool().Spawn(kPlaced, nullptr);
    game.Frame();
    EXPECT_FALSE(recycled.IsAlive());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Handle<GameObject>(again).IsAlive());
}

TEST_F(GameObjectPoolManagerTest, RecycleDestroysObjectsTheSpawnerDidNotMake) {
    GameObject& plain = game.world.CreateGameObject("Plain");
    GameObject& marked = game.world.CreateGameObject("Marked");
    // The path belongs to no holder, so Recycle can find no pool for this object; the plain one
    // has no info component at all. Both must still be destroyed, and a null argument must do
    // nothing.
    marked.AddComponent<PoolGameObjectInfo>().PrefabPath = "Prefab/Unknown";
    const Handle<GameObject> plain_handle(&plain);
    const Handle<GameObject> marked_handle(&marked);
    game.Pool().Recycle(&plain);
    game.Pool().Recycle(&marked);
    game.Pool().Recycle(nullptr);
    game.Frame();
    EXPECT_FALSE(plain_handle.IsAlive());
    EXPECT_FALSE(marked_handle.IsAlive());
}

TEST_F(GameObjectPoolManagerTest, AMissingTemplateFailsEachSpawnAndIsNotRemembered) {
    LogCapture log;
    EXPECT_EQ(game.Pool().Spawn("Prefab/Tarvane/Scene/Missing", nullptr), nullptr);
    EXPECT_EQ(game.Pool().Spawn("Prefab/Tarvane/Scene/Missing", nullptr), nullptr);
    EXPECT_EQ(game.Pool().PoolCount(), 0u);
    // One warning per call shows that the second Spawn tried the load again; a remembered failure
    // would have left a single line.
    EXPECT_EQ(log.CountOf(platform::engine::LogChannel::Warning), 2u);
    EXPECT_TRUE(log.Contains("[W]> GameObjectPool Init: template not found [Prefab/Tarvane/Scene/Missing]"));
}

TEST_F(GameObjectPoolManagerTest, TwoSpellingsOfOnePathMakeTwoHolders) {
    ASSERT_NE(game.Pool().Spawn(kPlaced, nullptr), nullptr);
    // Archive and asset names ignore case, so both spellings reach the same template, but holders
    // are keyed by the path exactly as given.
    ASSERT_NE(game.Pool().Spawn("prefab/tarvane/scene/placed", nullptr), nullptr);
    EXPECT_EQ(game.Pool().PoolCount(), 2u);
}

TEST_F(GameObjectPoolManagerTest, AFreshInstanceIsToldItWasSpawnedAndNothingIsToldOfARecycle) {
    // Must come before the first Spawn of this path, since that is when the template with this
    // component is loaded. The empty reader leaves both counters at 0.
    platform::engine::ComponentCodecs::Register<Poolable>("TestPoolable", [](Poolable&, auto&) {});
    GameObject* first = game.Pool().Spawn("Prefab/Tarvane/Scene/Poolable", nullptr);
    GameObject* second = game.Pool().Spawn("Prefab/Tarvane/Scene/Poolable", nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (GameObject* spawned : {first, second}) {
        ASSERT_NE(spawned->GetComponent<Poolable>(), nullptr);
        EXPECT_EQ(spawned->GetComponent<Poolable>()->spawned, 1);
    }
    // OnSpawn belongs to the copies: two spawns give each instance a count of 1 and leave the
    // template at 0.
    EXPECT_EQ(
        game.Pool().FindPool("Prefab/Tarvane/Scene/Poolable")->Prefab()->GetComponent<Poolable>()->spawned,
        0);
    Poolable* poolable = first->GetComponent<Poolable>();
    game.Pool().Recycle(first);
    // The component is read after Recycle, so no frame may run before this check.
    EXPECT_EQ(poolable->recycled, 0);
}

}  // namespace
}  // namespace DIDadezazev
