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

// Connects the battle to the tutorial: the battle display's triggers go to the tutorial's queue,
// and the battle windows learn whether a merge hint is up. Keeps the other battle-window hooks.
void ConnectGuideToBattle();

}  // namespace DIDadezazev
