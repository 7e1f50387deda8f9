#pragma once

#include "framework/core/Game.h"
#include "framework/core/Module.h"

namespace DIDadezazev {

// The global message listeners, the root behaviour's own submodule.
class ProtocolReceiver : public Module<Game> {};

}  // namespace DIDadezazev
