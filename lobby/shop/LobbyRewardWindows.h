#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "schemas/Common.msg.h"

namespace DIDadezazev {

class UIManager;
class WindowUI;

// The shared reward windows (chest reveal, single reward) as the shop and the battle pass open
// them: the chest-opening and the single-reward window by default; a test may install other
// openers. Each answers the window it opened, or none when it could not open.
struct LobbyRewardWindows {
    using RewardList = std::vector<std::shared_ptr<Common::RewardData>>;
    using PlayerDataPtr = std::shared_ptr<Common::PlayerData>;

    // The chest reveal ("Common/Common_RewardBox"): rewards, the record before the request, the
    // item-change reason, the chest level and whether to close instead of showing the summary.
    std::function<WindowUI*(UIManager&, const RewardList&, const PlayerDataPtr&, std::int32_t, std::int32_t,
                            bool)>
        OpenChest;
    // The reveal window opened without contents (a chest whose row is missing).
    std::function<WindowUI*(UIManager&)> OpenEmptyChest;
    // One reward ("Common/Common_RewardReceive"): reward, the record before the request, reason.
    std::function<WindowUI*(UIManager&, const std::shared_ptr<Common::RewardData>&, const PlayerDataPtr&,
                            std::int32_t)>
        OpenSingleReward;
};
void SetLobbyRewardWindows(LobbyRewardWindows windows);
const LobbyRewardWindows& GetLobbyRewardWindows();

// Through the installed opener, else the chest-opening window.
WindowUI* OpenChestRewardWindow(UIManager& ui, const LobbyRewardWindows::RewardList& rewards,
                                const LobbyRewardWindows::PlayerDataPtr& origin, std::int32_t reason,
                                std::int32_t chest_level, bool close_instead_complete);
WindowUI* OpenEmptyChestWindow(UIManager& ui);
// Through the installed opener, else the single-reward window.
WindowUI* OpenSingleRewardWindow(UIManager& ui, const std::shared_ptr<Common::RewardData>& reward,
                                 const LobbyRewardWindows::PlayerDataPtr& origin, std::int32_t reason);

// Item-change reasons of the analytics layer that the shop and the pass report.
namespace ItemChangeReason {
constexpr std::int32_t BPReward = 4;
constexpr std::int32_t BPVipReward = 5;
constexpr std::int32_t IAP = 10;
}  // namespace ItemChangeReason

// The printable name of a result code, as the lobby shows it ("LackResource", "AlreadyInPve").
std::string LobbyResultText(Common::Result result);

}  // namespace DIDadezazev
