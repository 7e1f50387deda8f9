#pragma once

#include <functional>
#include <memory>

#include "framework/analytics/BI.h"

namespace DIDadezazev {

// What the tutorial takes from the layers above the lobby, installed by the start-up wiring.
struct GuideHooks {
    // Subscribes a handler to every record the analytics hub adds; answers the unsubscriber.
    std::function<std::function<void()>(std::function<void(const std::shared_ptr<BI>&)>)>
        SubscribeAnalyticsRecords;
};
void SetGuideHooks(GuideHooks hooks);
const GuideHooks& GetGuideHooks();

}  // namespace DIDadezazev
