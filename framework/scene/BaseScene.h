#pragma once

#include "framework/core/Module.h"

namespace DIDadezazev {

class SceneManager;

// The base of every scene.
class BaseScene : public Module<SceneManager> {};

}  // namespace DIDadezazev
