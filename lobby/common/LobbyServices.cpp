/*
 * Finds the lobby's optional services through the framework's subsystem container and forwards
 * calls to them. With a null framework, container or service, sends do nothing and queries answer
 * false or null.
 */
#include "lobby/common/LobbyServices.h"

#include "framework/root/BaseNetManager.h"
#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"

namespace DIDadezazev {

namespace {
// The typed lookups below share this walk, so they treat a null framework and an unregistered
// service alike.
template <class I>
I* service(const Framework* framework) {
    const SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    return container ? container->Service<I>() : nullptr;
}
}  // namespace

ILobbyAnalytics* LobbyAnalytics(const Framework* framework) {
    return service<ILobbyAnalytics>(framework);
}

IRewardedVideo* RewardedVideo(const Framework* framework) {
    return service<IRewardedVideo>(framework);
}

IBIRecordFeed* BIRecordFeed(const Framework* framework) {
    return service<IBIRecordFeed>(framework);
}

void SendLobbyFTEEvent(const Framework* framework, std::int32_t step) {
    // Both texts go out empty; a step that needs them has to call the service itself.
    if (ILobbyAnalytics* analytics = LobbyAnalytics(framework)) analytics->SendFTEEvent(step, "", "");
}

void SendLobbyItemChange(const Framework* framework, const ILobbyAnalytics::RewardList& rewards,
                         const std::shared_ptr<Common::PlayerData>& player, std::int32_t reason, bool cost) {
    if (ILobbyAnalytics* analytics = LobbyAnalytics(framework))
        analytics->SendItemChange(rewards, player, reason, cost);
}

bool IsRewardedVideoLoaded(const Framework* framework) {
    const IRewardedVideo* video = RewardedVideo(framework);
    return video != nullptr && video->IsRewardedVideoLoaded();
}

ProtocolManager* LobbyDispatcher(const Framework* framework) {
    // The dispatcher hangs on the network manager, not on the container, so it does not depend on
    // any registered service.
    BaseNetManager* net = framework ? framework->NetManager() : nullptr;
    return net ? net->ProtocolManager() : nullptr;
}

}  // namespace DIDadezazev
