#pragma once

#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// Adverts.
class AdsManager : public Subsystem {};

}  // namespace DIDadezazev
