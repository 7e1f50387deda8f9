#pragma once

#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// The lobby client services.
class LobbyManager : public Subsystem {};

}  // namespace DIDadezazev
