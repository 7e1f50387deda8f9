/*
 * Provides the asset package and the running game that the prototype tests share. The environment
 * registers the components and writes the package once, before the first test, and deletes it
 * after the last. PrototypeFixture then starts a fresh game for each test, builds the scene roots
 * and initializes a UnitManager with them. Its helpers make camps and configs, produce units and
 * bullets through the manager, move time forward and send collider contacts directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Physics2D.h"
#include "prototype/PrototypeComponents.h"
#include "prototype/UnitManager.h"
#include "prototype/bullet/UnitBullet.h"
#include "tests/support/GameWorld.h"

namespace DIDadezazev::Prototype::testing {

// These paths have to match assets written by WritePrototypePackage, which lists them by folder
// with lower-case names.
inline constexpr const char* kUnitPath = "Prefab/Tarvane/Unit/PrototypeUnit";
inline constexpr const char* kHpPath = "Prefab/Tarvane/Unit/PrototypeUnitHp";
inline constexpr const char* kBulletPath = "Prefab/Tarvane/Effect/PrototypeBullet";
inline constexpr const char* kHitPath = "Prefab/Tarvane/Effect/PrototypeHitEffect";

// The game's common windows and empty scene plus the prototype's own templates, as shipped.
inline void WritePrototypePackage() {
    using tarvane_test_support::PackagedFolders;
    using tarvane_test_support::ReadSourceFile;
    PackagedFolders::Install();
    // Clears the folder before anything is written, so files left from an earlier run can't mix
    // with this package.
    PackagedFolders::Empty();
    // The preferences lie under the package root, so they are deleted together with it in
    // TearDown.
    platform::engine::Prefs::SetFolder(PackagedFolders::Root() / "prefs");
    const std::string ui = "assets/Prefab/Tarvane/UI/Common/";
    const std::string prefab = "assets/Prefab/Tarvane/";
    // Each group gives a folder, then its assets as name, extension and content. The content is
    // read from the source tree at run time, so an edit to a shipped template reaches these tests.
    tarvane_test_support::WritePackage(
        "1",
        {
            {"Prefab/Tarvane/UI/Common",
             {{"commonmessage", "json", ReadSourceFile(ui + "CommonMessage.json")},
              {"commonwindow", "json", ReadSourceFile(ui + "CommonWindow.json")},
              {"commonwaitingblock", "json", ReadSourceFile(ui + "CommonWaitingBlock.json")}},
             {}},
            {"Prefab/Tarvane/Scene",
             {{"tarvaneemptyscene", "json", ReadSourceFile(prefab + "Scene/TarvaneEmptyScene.json")},
              {"prototypescene", "json", ReadSourceFile(prefab + "Scene/PrototypeScene.json")}},
             {}},
            {"Prefab/Tarvane/Unit",
             {{"prototypeunit", "json", ReadSourceFile(prefab + "Unit/PrototypeUnit.json")},
              {"prototypeunithp", "json", ReadSourceFile(prefab + "Unit/PrototypeUnitHp.json")}},
             {}},
            {"Prefab/Tarvane/Effect",
             {{"prototypebullet", "json", ReadSourceFile(prefab + "Effect/PrototypeBullet.json")},
              {"prototypehiteffect", "json", ReadSourceFile(prefab + "Effect/PrototypeHitEffect.json")}},
             {}},
            {"Audio/Sound",
             {{"common_buttonclick", "wav", ReadSourceFile("assets/Audio/Sound/Common_ButtonClick.wav")}},
             {}},
        });
}

class PrototypePackageEnvironment : public ::testing::Environment {
public:
    // googletest calls this once for the whole run, so all tests read the same package and none
    // should change it.
    void SetUp() override {
        RegisterPrototypeComponents();
        WritePrototypePackage();
    }
    void TearDown() override { std::filesystem::remove_all(tarvane_test_support::PackagedFolders::Root()); }
};

// A started game with a unit manager on the host, ticked by hand in whole seconds.
class PrototypeFixture : public ::testing::Test {
protected:
    // The game has to be started first, as the steps below use its world, framework, UI layers and
    // host.
    void SetUp() override {
        game.Start();
        auto& roots = game.world.CreateGameObject("PrototypeRoots");
        unit_root = &game.world.CreateGameObject("UnitRoot").transform();
        bullet_root = &game.world.CreateGameObject("UnitBulletRoot").transform();
        unit_root->SetParent(&roots.transform());
        bullet_root->SetParent(&roots.transform());
        // The context must be complete before Init receives it. Units and bullets hang under the
        // two world roots made above, while effects and unit UI use the game's own scene layers.
        context.Framework = game.framework;
        context.UnitRoot = unit_root;
        context.UnitBulletRoot = bullet_root;
        context.UnitEffectRoot = &game.LayerRoot(UILayer::SceneUIEffect);
        context.UnitUIRoot = &game.LayerRoot(UILayer::SceneUI);
        manager = &game.host->Create<UnitManager>();
        // Runs the game until Init has finished; the manager is not ready when the call merely
        // returns.
        game.RunUntil(manager->Init(game.host, {context}));
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with an
        // unready manager.
        ASSERT_TRUE(manager->IsReady());
    }

    // Gives each camp its own layer, so camp 1 is on layer 9. Friends and enemies are taken as
    // passed and not mirrored: two camps that are to fight each other must each list the other.
    static std::shared_ptr<UnitCampData> camp(int number, std::vector<int> friends,
                                              std::vector<int> enemies) {
        auto data = std::make_shared<UnitCampData>();
        data->Camp = number;
        data->Layer = 8 + number;
        data->FriendCampSequence = std::move(friends);
        data->EnemyCampSequence = std::move(enemies);
        return data;
    }
    // Only the prefab and the hit points are set; a caller can change other fields on the returned
    // object before producing a unit.
    static std::shared_ptr<UnitConfig> unit_config(int hp) {
        auto config = std::make_shared<UnitConfig>();
        config->PrefabPath = kUnitPath;
        config->Hp = hp;
        return config;
    }
    static std::shared_ptr<UnitBulletConfig> bullet_config(UnitBulletMovementType movement,
                                                           UnitBulletAffectType affect) {
        auto config = std::make_shared<UnitBulletConfig>();
        config->PrefabPath = kBulletPath;
        config->MovementType = movement;
        config->AffectType = affect;
        return config;
    }
    Unit* produce(const std::shared_ptr<UnitConfig>& config, const std::shared_ptr<UnitCampData>& side,
                  float x, float y) {
        Unit* unit = manager->ProduceUnit(config, side, {x, y});
        // ASSERT_NE can't be used in a function that returns a value. A failure is recorded, but
        // the null pointer still reaches the caller.
        EXPECT_NE(unit, nullptr);
        return unit;
    }
    UnitBullet* fire(Unit* src, Unit* target, const std::shared_ptr<UnitBulletConfig>& config,
                     platform::engine::Vector2 from, platform::engine::Vector2 to) {
        // A bullet may have no source or no target; the matching shared data is then null as well.
        UnitBullet* bullet =
            manager->ProduceUnitBullet(src, src ? src->SharedData() : nullptr, target,
                                       target ? target->SharedData() : nullptr, config, from, to);
        EXPECT_NE(bullet, nullptr);
        return bullet;
    }
    // One manager tick, then the world's frame so deferred destroys are carried out.
    void tick(float dt) {
        manager->Tick(dt);
        // Passes 0 seconds, so dt reaches the manager only once per tick.
        game.Frame(0.0f);
    }
    static void touch(UnitBullet& bullet, Unit& unit, platform::engine::TriggerPhase2D phase) {
        auto* a = bullet.gameObject().GetComponent<platform::engine::Collider2D>();
        auto* b = unit.gameObject().GetComponent<platform::engine::Collider2D>();
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        // Delivers the contact directly in the chosen phase, so the two objects need not overlap
        // and no physics step has to run.
        platform::engine::Physics2D::SendTriggerContact(*a, *b, phase);
    }
    static platform::engine::Vector2 xy(const platform::engine::Component& c) {
        return platform::engine::Vector2::From(c.transform().Position());
    }

    // Owns the world that the raw pointers below refer to, so they must not be deleted here or
    // used once the game is gone.
    tarvane_test_support::GameWorld game;
    UnitManagerContext context;
    platform::engine::Transform* unit_root = nullptr;
    platform::engine::Transform* bullet_root = nullptr;
    UnitManager* manager = nullptr;
};

}  // namespace DIDadezazev::Prototype::testing
