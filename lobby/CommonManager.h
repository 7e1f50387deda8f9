#pragma once

#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// The common lobby services.
class CommonManager : public Subsystem {};

}  // namespace DIDadezazev
