#pragma once

#include "framework/root/Framework.h"

namespace DIDadezazev {

// Registers the framework's built-in modules in their fixed order: what the rest of the start-up
// hands to Framework::Init.
Routine RegisterFrameworkModules(Framework& framework);

}  // namespace DIDadezazev
