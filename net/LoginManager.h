#pragma once

#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// The lobby login.
class LoginManager : public Subsystem {};

}  // namespace DIDadezazev
