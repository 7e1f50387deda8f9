#include "framework/game/StartScene.h"

#include <string>

#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/Camera.h"

namespace DIDadezazev {

using platform::engine::Camera;
using platform::engine::Canvas;
using platform::engine::GameObject;
using platform::engine::Transform;
using platform::engine::World;

namespace {
// Object layers the two cameras split between them.
constexpr int kWorldLayer = 0;
constexpr int kUILayer = 5;

Camera& add_camera(World& world, const char* name, int layer, float depth) {
    GameObject& object = world.CreateGameObject(name);
    object.SetLayer(layer);
    object.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetCullingMask(1 << layer);
    camera.SetDepth(depth);
    return camera;
}

Transform* add_child(World& world, const char* name, Transform* parent, int layer) {
    GameObject& object = world.CreateGameObject(name, parent);
    object.SetLayer(layer);
    return &object.transform();
}

// A canvas makes its object a user-interface node, which swaps the object's transform: the
// transform is taken only once the components are on.
Transform* add_window_layer(World& world, const char* name, Transform* canvas_root, int index) {
    GameObject& root = add_child(world, name, canvas_root, kUILayer)->gameObject();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(index * kWindowLayerOrderStep);
    root.AddComponent<platform::engine::GraphicRaycaster>();
    // Each layer covers the whole canvas, so windows stretched over their layer fill the screen.
    if (auto* rect = dynamic_cast<platform::engine::RectTransform*>(&root.transform())) {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    return &root.transform();
}
}  // namespace

Game& BuildStartScene(World& world, GameStartup startup, StartSceneOptions options) {
    // Created first so that its per-frame call comes before every other behaviour's; inactive
    // until its references are set.
    GameObject& game_object = world.CreateGameObject("Game");
    game_object.SetActive(false);
    Game& game = game_object.AddComponent<Game>();
    Camera& main_camera = add_camera(world, "Main Camera", kWorldLayer, 0.0f);
    Camera& ui_camera = add_camera(world, "UI Camera", kUILayer, 1.0f);

    GameObject& canvas_object = world.CreateGameObject("UIRoot");
    canvas_object.SetLayer(kUILayer);
    Canvas& canvas = canvas_object.AddComponent<Canvas>();
    canvas.SetWorldCamera(&ui_camera);
    // Window templates are laid out for the portrait reference screen and scale with the window.
    auto& scaler = canvas_object.AddComponent<platform::engine::CanvasScaler>();
    scaler.UiScaleMode = platform::engine::ScaleMode::ScaleWithScreenSize;
    Transform* canvas_root = &canvas_object.transform();

    game.MainCamera = &main_camera;
    game.UICamera = &ui_camera;
    game.UIRoot = &canvas;
    game.DefaultUIRoot = add_window_layer(world, "DefaultUIRoot", canvas_root, 0);
    game.SceneUIRoot = add_window_layer(world, "SceneUIRoot", canvas_root, 1);
    game.SceneUIEffectRoot = add_window_layer(world, "SceneUIEffectRoot", canvas_root, 2);
    game.CommonUIRoot = add_window_layer(world, "CommonUIRoot", canvas_root, 3);
    game.CommonUIEffectRoot = add_window_layer(world, "CommonUIEffectRoot", canvas_root, 4);
    game.NoticeUIRoot = add_window_layer(world, "NoticeUIRoot", canvas_root, 5);
    game.MessageUIRoot = add_window_layer(world, "MessageUIRoot", canvas_root, 6);
    game.BlockUIRoot = add_window_layer(world, "BlockUIRoot", canvas_root, 7);
    game.GameObjectPoolRoot = add_child(world, "GameObjectPoolRoot", nullptr, kWorldLayer);
    game.SceneRoot = add_child(world, "SceneRoot", nullptr, kWorldLayer);
    game.DefaultAudioSourceTransform = add_child(world, "DefaultAudioSource", nullptr, kWorldLayer);
    if (options.WithSplash) game.Splash = add_child(world, "Splash", canvas_root, kUILayer);
    game.Startup = std::move(startup);

    if (options.ActivateGame) game_object.SetActive(true);
    return game;
}

}  // namespace DIDadezazev
