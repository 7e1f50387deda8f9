/*
 * Builds the start scene in code: the root behaviour, two cameras, the canvas with its layer
 * roots, and the roots outside the canvas. BuildStartScene creates the root object inactive, lets
 * the two helpers make the other objects, wires their addresses into the Game component and only
 * then activates it. The world creates every object; Game keeps plain pointers to them.
 */
#include "app/startup/StartScene.h"

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"

namespace DIDadezazev {

using platform::engine::Camera;
using platform::engine::Canvas;
using platform::engine::GameObject;
using platform::engine::Transform;
using platform::engine::World;

namespace {
// Object layers the two cameras split between them.
constexpr int kWorldLayer = 0;
// Layer numbers are bit positions in a culling mask: layer 0 gives mask 1 and layer 5 gives mask
// 32, so neither camera's mask includes the other's layer.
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

// A null parent leaves the object outside the canvas hierarchy.
Transform* add_child(World& world, const char* name, Transform* parent, int layer) {
    GameObject& object = world.CreateGameObject(name, parent);
    object.SetLayer(layer);
    return &object.transform();
}
}  // namespace

Game& BuildStartScene(World& world, GameStartup startup, StartSceneOptions options) {
    // Created first so that its per-frame call comes before every other behaviour's; inactive
    // until its references are set.
    GameObject& game_object = world.CreateGameObject("Game");
    // Must come before AddComponent, otherwise the creation call would run with the references
    // below still unset.
    game_object.SetActive(false);
    Game& game = game_object.AddComponent<Game>();
    Camera& main_camera = add_camera(world, "Main Camera", kWorldLayer, 0.0f);
    Camera& ui_camera = add_camera(world, "UI Camera", kUILayer, 1.0f);

    GameObject& canvas_object = world.CreateGameObject("UIRoot");
    canvas_object.SetLayer(kUILayer);
    Canvas& canvas = canvas_object.AddComponent<Canvas>();
    // Ties the canvas to the UI camera, whose mask holds the layer the canvas object is on.
    canvas.SetWorldCamera(&ui_camera);
    Transform* canvas_root = &canvas_object.transform();

    game.MainCamera = &main_camera;
    game.UICamera = &ui_camera;
    game.UIRoot = &canvas;
    // The layer roots all take the canvas as parent and the UI layer; a root put on another layer
    // would drop out of the UI camera's mask.
    game.DefaultUIRoot = add_child(world, "DefaultUIRoot", canvas_root, kUILayer);
    game.SceneUIRoot = add_child(world, "SceneUIRoot", canvas_root, kUILayer);
    game.SceneUIEffectRoot = add_child(world, "SceneUIEffectRoot", canvas_root, kUILayer);
    game.CommonUIRoot = add_child(world, "CommonUIRoot", canvas_root, kUILayer);
    game.CommonUIEffectRoot = add_child(world, "CommonUIEffectRoot", canvas_root, kUILayer);
    game.NoticeUIRoot = add_child(world, "NoticeUIRoot", canvas_root, kUILayer);
    game.MessageUIRoot = add_child(world, "MessageUIRoot", canvas_root, kUILayer);
    game.BlockUIRoot = add_child(world, "BlockUIRoot", canvas_root, kUILayer);
    game.GameObjectPoolRoot = add_child(world, "GameObjectPoolRoot", nullptr, kWorldLayer);
    game.SceneRoot = add_child(world, "SceneRoot", nullptr, kWorldLayer);
    game.DefaultAudioSourceTransform = add_child(world, "DefaultAudioSource", nullptr, kWorldLayer);
    // Without the option, Game's Splash field keeps its default, so code that uses it must allow
    // for that.
    if (options.WithSplash) game.Splash = add_child(world, "Splash", canvas_root, kUILayer);
    game.Startup = std::move(startup);

    // Activation starts the game, so any new reference or start-up entry has to be assigned above
    // this line.
    game_object.SetActive(true);
    return game;
}

}  // namespace DIDadezazev
