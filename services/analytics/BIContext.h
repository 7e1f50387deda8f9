#pragma once

#include <string>

namespace DIDadezazev {

// The analytics hub's settings.
struct BIContext {
    std::string UserID;
    std::string PurchaseEventName;
    std::string LoginEventName;
};

}  // namespace DIDadezazev
