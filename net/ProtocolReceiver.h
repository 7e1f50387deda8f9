#pragma once

#include "framework/core/Module.h"
#include "framework/root/Game.h"

namespace DIDadezazev {

// The global message listeners, the root behaviour's own submodule.
class ProtocolReceiver : public Module<Game> {};

}  // namespace DIDadezazev
