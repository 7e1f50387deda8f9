#pragma once

#include "framework/core/Framework.h"
#include "framework/core/Module.h"

namespace DIDadezazev {

// Resources and asset archives.
class ResourcesManager : public Module<Framework> {};

}  // namespace DIDadezazev
