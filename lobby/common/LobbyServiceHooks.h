#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schemas/Common.msg.h"
#include "schemas/drumlane/drumlane_bi.msg.h"

namespace DIDadezazev {

// What the lobby client asks of the service layer above it (analytics and adverts). The start-up
// wiring installs them; each does nothing (or answers "not available") while unset, so the lobby
// runs and is tested without the services.
struct LobbyServiceHooks {
    using BattleResult = OstrelSDK::Network::API::Protocol::BiEventDrumlane_Types_BattleResult;

    // Queues one item-change record per reward (rewards, the player's record, reason, whether a cost).
    std::function<void(const std::vector<std::shared_ptr<Common::RewardData>>&,
                       const std::shared_ptr<Common::PlayerData>&, std::int32_t, bool)>
        SendItemChange;
    // Queues a first-time-experience step by its number (the FTE step table) with two optional texts.
    std::function<void(std::int32_t, const std::string&, const std::string&)> SendFTEEvent;
    // Queues a battle-result analytics event.
    std::function<void(std::shared_ptr<BattleResult>)> SendBattleResult;
    // Adds the login track event of the analytics hub.
    std::function<void()> AddLoginTrackEvent;
    // Adverts: whether a rewarded video is ready, and showing one (the callback gets whether the
    // reward was earned). TryShowRewardedVideo answers false when nothing could be shown.
    std::function<bool()> IsRewardedVideoLoaded;
    std::function<bool(std::function<void(bool)>)> TryShowRewardedVideo;
};
void SetLobbyServiceHooks(LobbyServiceHooks hooks);
const LobbyServiceHooks& GetLobbyServiceHooks();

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
