#pragma once

#include <cstdint>

#include "framework/core/Module.h"
#include "framework/game/FrameMilliseconds.h"
#include "framework/game/GameStartup.h"
#include "framework/root/Framework.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Transform.h"

namespace DIDadezazev {

// The root behaviour: the one behaviour the start scene creates. At creation it fits the main
// camera, switches multi-touch off, adds the framework beside itself and starts the start-up;
// once per frame it drives the module tree with the frame time in whole milliseconds (the fraction
// carried into the next frame, so the tree's clock keeps pace with the frames). It is a
// module only to own its submodules: nobody initialises it, so it is never ticked itself.
//
// The references are set by the start scene before the object is activated (activation is the
// creation call).
class Game : public Module<platform::engine::Component> {
public:
    platform::engine::Camera* MainCamera = nullptr;
    platform::engine::Camera* UICamera = nullptr;
    platform::engine::Transform* SceneRoot = nullptr;
    platform::engine::Transform* GameObjectPoolRoot = nullptr;
    platform::engine::Transform* DefaultAudioSourceTransform = nullptr;
    platform::engine::Canvas* UIRoot = nullptr;
    platform::engine::Transform* DefaultUIRoot = nullptr;
    platform::engine::Transform* SceneUIRoot = nullptr;
    platform::engine::Transform* SceneUIEffectRoot = nullptr;
    platform::engine::Transform* CommonUIRoot = nullptr;
    platform::engine::Transform* CommonUIEffectRoot = nullptr;
    platform::engine::Transform* NoticeUIRoot = nullptr;
    platform::engine::Transform* MessageUIRoot = nullptr;
    platform::engine::Transform* BlockUIRoot = nullptr;
    float DesignMinFactor = 1.333f;
    float CameraMinSize = 5.4f;
    float DesignMaxFactor = 2.2f;
    float CameraMaxSize = 7.2f;
    platform::engine::Transform* Splash = nullptr;
    GameStartup Startup;

    DIDadezazev::Framework* Framework() const { return _framework; }

    // The start-up routine (ended once every service is registered).
    const Routine& InitGameRoutine() const { return _init_game; }

    void Reset();
    void StartLoadLoginScene();
    Routine LoadLoginScene();

    void Awake() override;
    void Update(float dt) override;
    void OnApplicationQuit() override;

    // The framework's context over this scene's references: the project's paths, layers and tables.
    FrameworkContext BuildContext() const;

private:
    Routine init_game();
    void init_net();
    Routine init_subsystem();
    void refresh_screen_adapt(float width, float height);
    void show_next_notice();

    DIDadezazev::Framework* _framework = nullptr;
    Routine _init_game;
    bool _login_scene_loaded = false;
    // Notices wait for the first scene: a window opened before it would close with the scene change.
    bool _first_scene_loaded = false;
    FrameMilliseconds _frame_milliseconds;
};

}  // namespace DIDadezazev
