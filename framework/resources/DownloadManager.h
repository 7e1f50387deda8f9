#pragma once

#include "framework/core/Framework.h"
#include "framework/core/Module.h"

namespace DIDadezazev {

// Single file copies and text writes of the first-run archive copy.
class DownloadManager : public Module<Framework> {};

}  // namespace DIDadezazev
