/*
 * Finds lobby subsystems through the framework's container and forwards guide calls to them.
 * Lookups yield null when the framework, the container or the subsystem is absent, and the
 * forwarding calls then do nothing.
 */
#include "lobby/flow/LobbyFlowServices.h"

#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "lobby/LobbyManager.h"
#include "lobby/guide/GuideManager.h"

namespace DIDadezazev::LobbyFlowServices {

// The pointer is borrowed and looked up afresh on each call; test it before use rather than
// storing it.
GuideManager* Guide(const Framework* framework) {
    SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    return container ? container->Subsystem<GuideManager>() : nullptr;
}

LobbyManager* Lobby(const Framework* framework) {
    SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    return container ? container->Subsystem<LobbyManager>() : nullptr;
}

void ForceQuitGuide(const Framework* framework) {
    if (GuideManager* guide = Guide(framework)) guide->ForceQuitGuide();
}

void AddGuideTrigger(const Framework* framework, std::int32_t trigger_type, const std::string& param) {
    // Without a guide the trigger is dropped, not queued for later.
    if (GuideManager* guide = Guide(framework))
        guide->AddTriggerEvent(GuideEvent(static_cast<GuideTriggerType>(trigger_type), param));
}

}  // namespace DIDadezazev::LobbyFlowServices
