#pragma once

#include <string>

namespace DIDadezazev {

// The analytics hub's settings.
struct BIContext {
    // The user id handed to the analytics and crash-report service.
    std::string TelemetryUserID;
    // The event name reported after a login.
    std::string LoginEventName;
};

}  // namespace DIDadezazev
