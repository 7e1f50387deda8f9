#pragma once

#include <string>

#include "framework/core/BaseModule.h"

namespace DIDadezazev {

// What the root module needs of the event bus to post through it; the bus itself ranks above the
// root, so the root knows it by this face alone.
class IEventBus {
public:
    virtual ~IEventBus() = default;
    virtual void DispatchEvent(const std::string& event_name, ParamList param_list) = 0;
};

}  // namespace DIDadezazev
