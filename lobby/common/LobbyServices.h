#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/analytics/BI.h"
#include "framework/sharedata/Event.h"
#include "schemas/Common.msg.h"
#include "schemas/drumlane/drumlane_bi.msg.h"

namespace DIDadezazev {

class Framework;
class ProtocolManager;

// The analytics the lobby reports to. The service layer above the lobby implements it and
// registers the implementation in the subsystem container; while none is registered the lobby
// reports nothing.
class ILobbyAnalytics {
public:
    using BattleResult = OstrelSDK::Network::API::Protocol::BiEventDrumlane_Types_BattleResult;
    using RewardList = std::vector<std::shared_ptr<Common::RewardData>>;

    virtual ~ILobbyAnalytics() = default;
    // Queues one item-change record per reward (rewards, the player's record, reason, whether a cost).
    virtual void SendItemChange(const RewardList& rewards, const std::shared_ptr<Common::PlayerData>& player,
                                std::int32_t reason, bool cost) = 0;
    // Queues a first-time-experience step by its number (the FTE step table) with two optional texts.
    virtual void SendFTEEvent(std::int32_t step, const std::string& extra_1, const std::string& extra_2) = 0;
    virtual void SendBattleResult(std::shared_ptr<BattleResult> result) = 0;
};

// Rewarded videos as the lobby offers them, implemented by the advert service above the lobby.
class IRewardedVideo {
public:
    virtual ~IRewardedVideo() = default;
    virtual bool IsRewardedVideoLoaded() const = 0;
    // Shows one; the callback gets whether the reward was earned. False when nothing could be shown.
    virtual bool TryShowRewardedVideo(std::function<void(bool)> closed) = 0;
};

// The analytics hub's stream of records, which the tutorial watches for clicks and toggles.
class IBIRecordFeed {
public:
    virtual ~IBIRecordFeed() = default;
    virtual Event<std::shared_ptr<BI>>& AddedRecords() = 0;
};

// The implementations registered on a framework, or none.
ILobbyAnalytics* LobbyAnalytics(const Framework* framework);
IRewardedVideo* RewardedVideo(const Framework* framework);
IBIRecordFeed* BIRecordFeed(const Framework* framework);
// A step without texts, when analytics are registered.
void SendLobbyFTEEvent(const Framework* framework, std::int32_t step);
void SendLobbyItemChange(const Framework* framework, const ILobbyAnalytics::RewardList& rewards,
                         const std::shared_ptr<Common::PlayerData>& player, std::int32_t reason, bool cost);
bool IsRewardedVideoLoaded(const Framework* framework);
// The message dispatcher of the framework's network module, or none.
ProtocolManager* LobbyDispatcher(const Framework* framework);

// First-time-experience step numbers used by the lobby (the analytics layer owns their names).
namespace FTEStep {
constexpr std::int32_t PveWin = 1;
constexpr std::int32_t PveLose = 2;
constexpr std::int32_t PvpWin = 3;
constexpr std::int32_t PvpLose = 4;
constexpr std::int32_t PvpMatchCanceled = 5;
constexpr std::int32_t PveTreasure = 6;
constexpr std::int32_t PvpTreasure = 7;
constexpr std::int32_t ClaimPveIdleReward = 8;
constexpr std::int32_t RVClaimPveIdleReward = 9;
constexpr std::int32_t PvpPayTimes = 10;
constexpr std::int32_t PvePayTimes = 11;
constexpr std::int32_t PvpRVTimes = 12;
constexpr std::int32_t PveRVTimes = 13;
constexpr std::int32_t ViewCardInfo = 14;
constexpr std::int32_t AdjustTower = 15;
constexpr std::int32_t AdjustHero = 16;
constexpr std::int32_t OpenBattlePass = 18;
constexpr std::int32_t ClaimBPReward = 19;
}  // namespace FTEStep

}  // namespace DIDadezazev
