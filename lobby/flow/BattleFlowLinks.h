#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schemas/Common.msg.h"

namespace DIDadezazev {

class UIManager;

// What the battle flow needs of the lobby services that sit beside it (tutorial, battle
// connection, the first-pass chest window). The start-up wiring connects them; each is skipped
// while unset, and without a chest window the settle window opens at once.
struct BattleFlowLinks {
    using RewardList = std::vector<std::shared_ptr<Common::RewardData>>;

    std::function<void()> ForceQuitGuide;
    // A tutorial trigger (trigger type, parameter).
    std::function<void(std::int32_t, const std::string&)> AddGuideTrigger;
    // Closes a battle reconnection socket, if one is open.
    std::function<void()> DisconnectBattle;
    // Restarts a silent battle UDP channel (time of the last frame sync).
    std::function<void(std::int64_t)> CheckUpdateUDP;
    // Opens the first-pass chest window (rewards, the player before the battle, item-change reason,
    // chest level); on_closed gets the window's reward list as it sorted it. False: no window.
    std::function<bool(UIManager&, const RewardList&, const std::shared_ptr<Common::PlayerData>&,
                       std::int32_t, std::int32_t, std::function<void(const RewardList&)>)>
        OpenFirstPassChest;
};
void SetBattleFlowLinks(BattleFlowLinks links);
const BattleFlowLinks& GetBattleFlowLinks();

// Tutorial trigger kinds the flow posts.
constexpr std::int32_t GuideTriggerType_ExitLevel = 9;

}  // namespace DIDadezazev
