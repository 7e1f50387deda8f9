#pragma once

#include "framework/core/Framework.h"
#include "framework/core/Module.h"

namespace DIDadezazev {

// The packaged and persistent version records, and the first-run copy of the packed archives.
class VersionManager : public Module<Framework> {
public:
    // The first-run copy; the framework waits for it before the resources module starts.
    Routine CheckCopyAssetBundle() { co_return; }
};

}  // namespace DIDadezazev
