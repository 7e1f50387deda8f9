#pragma once

#include "framework/core/Module.h"
#include "net/ProtocolManager.h"

namespace DIDadezazev {

// The in-process protocol server of single mode, a submodule of the message dispatcher.
class TarvaneFakeProtocolServer : public Module<ProtocolManager> {};

}  // namespace DIDadezazev
