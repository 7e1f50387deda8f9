#pragma once

#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// Sign in with Apple.
class AppleLoginManager : public Subsystem {};

}  // namespace DIDadezazev
