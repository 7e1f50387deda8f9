#pragma once

#include "framework/game/Game.h"
#include "framework/game/GameStartup.h"
#include "platform/engine/scene/World.h"

namespace DIDadezazev {

// Each window layer draws on a canvas of its own: windows are sorted above their layer's base
// order (layer index x step), and the gaps leave room for the windows opened on a layer.
constexpr int kWindowLayerOrderStep = 10000;

struct StartSceneOptions {
    bool WithSplash = true;
    // Off: the root behaviour's object stays inactive, so nothing starts; a test that drives the
    // framework itself reads the scene's references and context from it.
    bool ActivateGame = true;
};

// Builds the start scene in a world: the object carrying the root behaviour, the main and
// user-interface cameras, the canvas with the eight layer roots, the pool root, the scene root,
// the audio carrier and the splash screen. The root behaviour's object is activated last (its
// creation call starts the game).
Game& BuildStartScene(platform::engine::World& world, GameStartup startup, StartSceneOptions options = {});

}  // namespace DIDadezazev
