#pragma once

#include "framework/core/Module.h"
#include "framework/scene/SceneManager.h"

namespace DIDadezazev {

// The base of every scene.
class BaseScene : public Module<SceneManager> {};

}  // namespace DIDadezazev
