#pragma once

#include "framework/scene/BaseScene.h"

namespace DIDadezazev {

// The loading scene used when a load names no loading-scene class.
class BaseLoadingScene : public BaseScene {};

}  // namespace DIDadezazev
