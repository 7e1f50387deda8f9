#pragma once

#include "framework/core/Framework.h"
#include "framework/core/Module.h"

namespace DIDadezazev {

// Configuration tables, loaded in its start-up from the registry in the framework's context.
class ConfigManager : public Module<Framework> {};

}  // namespace DIDadezazev
