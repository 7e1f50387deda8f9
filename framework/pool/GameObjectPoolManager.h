#pragma once

#include "framework/core/Framework.h"
#include "framework/core/Module.h"

namespace DIDadezazev {

// Spawns scene objects from templates.
class GameObjectPoolManager : public Module<Framework> {};

}  // namespace DIDadezazev
