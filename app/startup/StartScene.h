#pragma once

#include "framework/core/Game.h"
#include "framework/core/GameStartup.h"
#include "platform/engine/World.h"

namespace DIDadezazev {

struct StartSceneOptions {
    bool WithSplash = true;
};

// Builds the start scene in a world: the main and user-interface cameras, the canvas with the
// eight layer roots, the pool root, the scene root, the audio carrier, the splash screen, and the
// object carrying the root behaviour, which is activated last (its creation call starts the game).
Game& BuildStartScene(platform::engine::World& world, GameStartup startup, StartSceneOptions options = {});

}  // namespace DIDadezazev
