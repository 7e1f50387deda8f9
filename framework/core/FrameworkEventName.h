#pragma once

#include <string>

namespace DIDadezazev {

// The names of the framework's events on the event bus.
struct FrameworkEventName {
    static inline const std::string FrameworkStorageDirty = "FrameworkStorageDirty";
};

}  // namespace DIDadezazev
