#pragma once

#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// The service-kit request client.
class OstrelProtocolManager : public Subsystem {};

}  // namespace DIDadezazev
