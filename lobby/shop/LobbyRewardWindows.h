#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "schemas/Common.msg.h"

namespace DIDadezazev {

class UIManager;
class WindowUI;

using LobbyRewardList = std::vector<std::shared_ptr<Common::RewardData>>;
using LobbyPlayerDataPtr = std::shared_ptr<Common::PlayerData>;

// The shared reward windows as the shop and the battle pass open them. Each answers the window
// it opened, or none when it could not open.

// The chest reveal ("Common/Common_RewardBox"): rewards, the record before the request, the
// item-change reason, the chest level and whether to close instead of showing the summary.
WindowUI* OpenChestRewardWindow(UIManager& ui, const LobbyRewardList& rewards,
                                const LobbyPlayerDataPtr& origin, std::int32_t reason,
                                std::int32_t chest_level, bool close_instead_complete);
// The reveal window opened without contents (a chest whose row is missing).
WindowUI* OpenEmptyChestWindow(UIManager& ui);
// One reward ("Common/Common_RewardReceive"): reward, the record before the request, reason.
WindowUI* OpenSingleRewardWindow(UIManager& ui, const std::shared_ptr<Common::RewardData>& reward,
                                 const LobbyPlayerDataPtr& origin, std::int32_t reason);

// Item-change reasons of the analytics layer that the shop and the pass report.
namespace ItemChangeReason {
constexpr std::int32_t BPReward = 4;
constexpr std::int32_t BPVipReward = 5;
constexpr std::int32_t IAP = 10;
}  // namespace ItemChangeReason

// The printable name of a result code, as the lobby shows it ("LackResource", "AlreadyInPve").
std::string LobbyResultText(Common::Result result);

}  // namespace DIDadezazev
