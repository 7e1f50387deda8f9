/*
 * Builds a world in which the battle client runs without a network or a player: services that
 * record templates and sounds, a channel that records instead of sending, and the share data that
 * carries the battle to the driver. A test creates the fixture, calls Start or StartWith, and then
 * works with driver, channel and services directly. The driver and Context can be used only after
 * a successful start. The shipped tables are shared within a program, while the world and the
 * recorders are new for each fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/map/BattleMapComponents.h"
#include "battle_client/view/IBattleDisplayServices.h"
#include "framework/sharedata/BattleShareData.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Screen.h"
#include "platform/engine/templates/Template.h"
#include "tests/support/BuildPaths.h"
#include "tools/battle-harness/harness/HarnessWorld.h"

namespace tarvane_battle_client_test {

using namespace DIDadezazev;
using platform::engine::GameObject;
using platform::engine::Transform;

// Templates from the shipped assets (or given in memory), sounds and tutorial triggers recorded.
class TemplateServices : public IBattleDisplayServices {
public:
    // Keeps a reference, so the world has to outlive the services.
    explicit TemplateServices(platform::engine::World& world) : _world(world) {}

    // Serves as cache and override: an entry that a test stores under a path wins over the asset
    // file.
    std::map<std::string, platform::engine::Template> Templates;
    std::vector<std::string> Sounds;
    std::vector<std::pair<std::int32_t, std::string>> Guides;
    std::vector<std::string> Missing;
    std::vector<std::string> LoadedUI;  // window template paths asked for, in order
    std::map<UILayer, Transform*> Layers;
    platform::engine::Camera* Main = nullptr;

    // A path without a usable template is noted in Missing and gives null; otherwise the new
    // object belongs to the world.
    GameObject* Spawn(const std::string& path, Transform* parent) override {
        const platform::engine::Template* found = find(path);
        if (found == nullptr) {
            Missing.push_back(path);
            return nullptr;
        }
        return &found->Instantiate(_world, parent);
    }
    // LoadedUI gets the short path as asked for, while Missing would get the full one with the
    // prefix.
    GameObject* LoadUI(const std::string& path, Transform* parent) override {
        LoadedUI.push_back(path);
        return Spawn("Prefab/Tarvane/UI/" + path, parent);
    }
    // There is no pool: a recycled object is destroyed, and the next Spawn builds a new one.
    void Recycle(GameObject* object) override { platform::engine::Object::Destroy(object); }
    void PlaySound(const std::string& name) override { Sounds.push_back(name); }
    // A layer that was never registered gives null.
    Transform* LayerRoot(UILayer layer) const override {
        const auto it = Layers.find(layer);
        return it == Layers.end() ? nullptr : it->second;
    }
    platform::engine::Camera* MainCamera() const override { return Main; }
    platform::engine::Camera* UICamera() const override { return nullptr; }
    DIDadezazev::UIManager* UIManager() const override { return nullptr; }
    std::shared_ptr<const platform::engine::Sprite> LoadSprite(const std::string&) override {
        return nullptr;
    }
    void AddGuideTrigger(std::int32_t type, const std::string& param) override {
        Guides.emplace_back(type, param);
    }

    std::size_t SoundCount(const std::string& name) const {
        std::size_t count = 0;
        for (const std::string& sound : Sounds)
            count += sound == name ? 1 : 0;
        return count;
    }

private:
    // Looks in Templates first, then reads the asset file and keeps the parsed result. A missing
    // file isn't a test failure by itself, but one that doesn't parse is. Neither outcome is
    // cached, so the next call tries again.
    const platform::engine::Template* find(const std::string& path) {
        if (auto it = Templates.find(path); it != Templates.end()) return &it->second;
        std::ifstream file(tarvane_test_support::SourceDir() + "/assets/" + path + ".json");
        if (!file) return nullptr;
        std::stringstream text;
        text << file.rdbuf();
        platform::engine::Template parsed;
        std::string error;
        if (!platform::engine::Template::TryParse(text.str(), parsed, error, path)) {
            ADD_FAILURE() << path << ": " << error;
            return nullptr;
        }
        // The pointer stays valid when more templates are added, since inserting into a std::map
        // doesn't move its elements.
        return &Templates.emplace(path, std::move(parsed)).first->second;
    }

    platform::engine::World& _world;
};

// The shipped tables, loaded once per program.
inline const BattleHarness::HarnessWorld& Shipped() {
    // Loading happens on the first call, so a load error is reported in whichever test gets here
    // first, and later tests use the same object.
    static BattleHarness::HarnessWorld world = [] {
        BattleHarness::HarnessWorld loaded;
        std::string error;
        EXPECT_TRUE(loaded.TryLoad(tarvane_test_support::SourceDir() + "/assets", error)) << error;
        return loaded;
    }();
    return world;
}

// A fake battle server link that records what the driver asks of it.
class RecordingChannel : public IBattleFrameChannel {
public:
    std::vector<std::shared_ptr<Protocol::C2S_SyncFrameCmd>> Sent;
    // The clock stands still unless a test changes it, so timestamps can be compared exactly.
    std::int64_t Now = 100000;
    std::int32_t WaitingSyncs = 0;
    std::int32_t Closes = 0;
    void SendSyncFrame(const std::shared_ptr<Protocol::C2S_SyncFrameCmd>& message) override {
        Sent.push_back(message);
    }
    std::int64_t GetServerTimestamp() const override { return Now; }
    void CheckUpdateUDP(std::int64_t) override {}
    // Only the number of calls is kept; the arguments are dropped.
    void SyncWaitingWindow(std::int32_t, std::int32_t, std::int64_t) override { ++WaitingSyncs; }
    void CloseWaitingWindow() override { ++Closes; }
};

// A battle scene object in a world with cameras and layer roots, the driver started on it.
struct BattleClientFixture {
    // Declared ahead of services, which is built from it: members are initialised in the order of
    // declaration.
    platform::engine::World world;
    std::shared_ptr<TemplateServices> services = std::make_shared<TemplateServices>(world);
    std::shared_ptr<BattleShareData> data = std::make_shared<BattleShareData>();
    std::shared_ptr<RecordingChannel> channel = std::make_shared<RecordingChannel>();
    GameObject* scene = nullptr;
    BattleManager* driver = nullptr;

    BattleClientFixture() {
        // The screen size is static state outside the world, so each fixture sets it again.
        platform::engine::Screen::SetSize(540, 960);
        GameObject& camera = world.CreateGameObject("Main Camera");
        camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        services->Main = &camera.AddComponent<platform::engine::Camera>();
        services->Main->SetOrthographicSize(6.4f);
        for (UILayer layer : {UILayer::SceneUI, UILayer::SceneUIEffect}) {
            // Both roots have the same name; the services find them by the layer key.
            GameObject& root = world.CreateGameObject("layer");
            root.AddComponent<platform::engine::Canvas>();
            services->Layers[layer] = &root.transform();
        }
    }

    // Starts a battle of the shipped level with the local player of camp `camp`.
    void Start(std::int32_t level_id, Common::BattleCamp camp = Common::BattleCamp_Camp_1,
               std::int32_t seed = 7) {
        // ASSERT works only in functions returning void, so a failed start shows up as a test
        // failure and not as a return value.
        std::string error;
        auto context = Shipped().Create(level_id, seed, error);
        ASSERT_TRUE(context) << error;
        StartWith(context, camp);
    }

    void StartWith(const std::shared_ptr<Battle::BattleContext>& context, Common::BattleCamp camp) {
        const auto player = Battle::BattleExtension::FindPlayer(*context->Battle, camp);
        ASSERT_TRUE(player);
        // The share data is filled before Init, so battle, player and room are in place when the
        // driver starts.
        data->SetBattleContext(context);
        data->SetBattlePlayerID(player->InfoData->BattlePlayerId);
        data->SetBattlePlayerCamp(camp);
        // The driver tests use the same number as the default room of their sync messages;
        // messages for another room are ignored.
        data->SetBattleRoomID(77);
        platform::engine::Template battle_scene;
        std::ifstream file(tarvane_test_support::SourceDir() +
                           "/assets/Prefab/Tarvane/Scene/TarvaneBattleScene.json");
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        ASSERT_TRUE(platform::engine::Template::TryParse(text.str(), battle_scene, error)) << error;
        scene = &battle_scene.Instantiate(world, nullptr);
        driver = &scene->AddComponent<BattleManager>();
        // SceneFlow is left unset, because the driver runs here without a TarvaneBattleScene.
        BattleClientEnvironment environment;
        environment.Data = data;
        environment.Services = services;
        environment.FrameChannel = channel;
        ParamList params;
        params.emplace_back(environment);
        auto routine = driver->Init(nullptr, std::move(params));
        // Init is a routine that advances with the world's frames. The limit of 5 keeps one that
        // never finishes from hanging the test.
        for (int i = 0; i < 5 && !routine.Done(); ++i)
            world.RunFrame(0.016f);
        ASSERT_TRUE(routine.Done());
        ASSERT_NE(Display(), nullptr);
    }

    // Gives null before a start, whereas Context dereferences the driver and needs one.
    BattleDisplayManager* Display() const { return driver ? driver->BattleDisplayManager() : nullptr; }
    Battle::BattleContext& Context() const { return *driver->Context; }

    // Every unit of the battle has exactly one live view, and no view is left over.
    void ExpectViewsMatchUnits() const {
        // Each unit must find a view that points back to that very unit, and the final count then
        // rules out leftovers: with 3 units and 4 views the lookups would pass and the count would
        // fail.
        std::size_t units = 0;
        for (const auto& group : Context().Battle->ClassifyGroupList)
            for (const auto& unit : group->UnitList) {
                ++units;
                // Starts as null because a failed EXPECT doesn't stop the loop, and the check
                // below must not follow an unset pointer.
                BattleUnitDisplay* view = nullptr;
                EXPECT_TRUE(Display()->TryGetUnitDisplay(*unit, view))
                    << static_cast<int>(unit->ClassifyId) << "/" << unit->Id;
                if (view != nullptr) {
                    EXPECT_EQ(view->Unit, unit);
                }
            }
        EXPECT_EQ(Display()->ViewCount(), units);
    }
};

}  // namespace tarvane_battle_client_test
