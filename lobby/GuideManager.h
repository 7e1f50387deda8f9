#pragma once

#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// The tutorial.
class GuideManager : public Subsystem {};

}  // namespace DIDadezazev
