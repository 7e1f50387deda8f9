#pragma once

#include "framework/root/Game.h"
#include "framework/root/GameStartup.h"
#include "platform/engine/scene/World.h"

namespace DIDadezazev {

struct StartSceneOptions {
    bool WithSplash = true;
};

// Builds the start scene in a world: the object carrying the root behaviour, the main and
// user-interface cameras, the canvas with the eight layer roots, the pool root, the scene root,
// the audio carrier and the splash screen. The root behaviour's object is activated last (its
// creation call starts the game).
Game& BuildStartScene(platform::engine::World& world, GameStartup startup, StartSceneOptions options = {});

}  // namespace DIDadezazev
