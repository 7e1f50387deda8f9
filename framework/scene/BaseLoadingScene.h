#pragma once

#include "framework/scene/BaseScene.h"

namespace DIDadezazev {

// The loading scene used when a load names no loading-scene class: it only covers the screen
// with its template while the scenes change.
class BaseLoadingScene : public BaseScene {};

}  // namespace DIDadezazev
