#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schemas/Common.msg.h"

namespace DIDadezazev {

class Framework;
class UIManager;
class WindowUI;

// What the main window and its panels reach in lobby services and windows built beside them
// (matching and PVE entry, the tutorial queue, the chest reveal, the out-of-plays offer, the pass,
// medal-road and nickname windows). The defaults call the lobby manager, the tutorial and those
// windows; an unset entry does nothing. Tests replace entries to observe the calls.
struct LobbyMainLinks {
    using Rewards = std::vector<std::shared_ptr<Common::RewardData>>;
    using PlayerDataPtr = std::shared_ptr<Common::PlayerData>;

    std::function<void(Framework*)> RequireEnterPvp;
    std::function<void(Framework*)> RequireEnterPve;
    // Queues a tutorial trigger (trigger type, no parameter).
    std::function<void(Framework*, std::int32_t)> AddGuideTrigger;
    std::function<bool(Framework*)> IsGuideRunning;
    // The chest reveal (rewards, record before the request, item-change reason, chest level, close
    // instead of summary); the caller adds its close handler to the returned window.
    std::function<WindowUI*(UIManager*, Rewards, PlayerDataPtr, std::int32_t, std::int32_t, bool)>
        OpenChestReveal;
    // The same without a chest.
    std::function<WindowUI*(UIManager*, Rewards, PlayerDataPtr, std::int32_t, std::int32_t)>
        OpenChestRevealOnlyReward;
    // The out-of-plays offer on its template path (is PVP).
    std::function<WindowUI*(UIManager*, const std::string&, bool)> OpenOutOfPlays;
    std::function<WindowUI*(UIManager*)> OpenBattlePass;
    std::function<WindowUI*(UIManager*)> OpenMapRoad;
    std::function<WindowUI*(UIManager*)> OpenChangeName;
};

void SetLobbyMainLinks(LobbyMainLinks links);
LobbyMainLinks& GetLobbyMainLinks();
LobbyMainLinks DefaultLobbyMainLinks();

// Tutorial trigger numbers the main window and its panels post.
namespace MainGuideTrigger {
constexpr std::int32_t EnableOpenPVETreasure = 10;
constexpr std::int32_t OpenPVETreasure = 11;
constexpr std::int32_t EnableOpenPVPTreasure = 12;
constexpr std::int32_t OpenPVPTreasure = 13;
constexpr std::int32_t MainTabOpen_Battle = 17;
constexpr std::int32_t MainTabOpen_Card = 18;
constexpr std::int32_t MainTabOpen_Shop = 19;
}  // namespace MainGuideTrigger

}  // namespace DIDadezazev
