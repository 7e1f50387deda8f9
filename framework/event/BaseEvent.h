#pragma once

#include <string>

#include "framework/core/BaseModule.h"

namespace DIDadezazev {

// One queued event of the event bus.
struct BaseEvent {
    std::string Name;
    DIDadezazev::ParamList ParamList;
};

}  // namespace DIDadezazev
