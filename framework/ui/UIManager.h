#pragma once

#include "framework/core/Framework.h"
#include "framework/core/Module.h"

namespace DIDadezazev {

// Windows on their layers.
class UIManager : public Module<Framework> {};

}  // namespace DIDadezazev
