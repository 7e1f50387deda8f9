#pragma once

#include "framework/scene/BaseScene.h"

namespace DIDadezazev {

// The login scene.
class TarvaneLoginScene : public BaseScene {};

}  // namespace DIDadezazev
