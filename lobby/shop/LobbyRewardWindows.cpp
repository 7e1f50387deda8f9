#include "lobby/shop/LobbyRewardWindows.h"

#include "framework/ui/UIManager.h"
#include "lobby/rewards/RizeMainCommonRewardUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"

namespace DIDadezazev {

namespace {
LobbyRewardWindows& windows() {
    static LobbyRewardWindows instance;
    return instance;
}
}  // namespace

void SetLobbyRewardWindows(LobbyRewardWindows value) {
    windows() = std::move(value);
}
const LobbyRewardWindows& GetLobbyRewardWindows() {
    return windows();
}

WindowUI* OpenChestRewardWindow(UIManager& ui, const LobbyRewardWindows::RewardList& rewards,
                                const LobbyRewardWindows::PlayerDataPtr& origin, std::int32_t reason,
                                std::int32_t chest_level, bool close_instead_complete) {
    if (windows().OpenChest)
        return windows().OpenChest(ui, rewards, origin, reason, chest_level, close_instead_complete);
    auto* window = ui.OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
    if (window != nullptr) window->Init(rewards, origin, reason, chest_level, close_instead_complete);
    return window;
}

WindowUI* OpenEmptyChestWindow(UIManager& ui) {
    if (windows().OpenEmptyChest) return windows().OpenEmptyChest(ui);
    return ui.OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
}

WindowUI* OpenSingleRewardWindow(UIManager& ui, const std::shared_ptr<Common::RewardData>& reward,
                                 const LobbyRewardWindows::PlayerDataPtr& origin, std::int32_t reason) {
    if (windows().OpenSingleReward) return windows().OpenSingleReward(ui, reward, origin, reason);
    auto* window = ui.OpenWindow<RizeMainCommonRewardUI>(RizeMainCommonRewardUI::WindowPath);
    if (window != nullptr) window->Init(reward, origin, reason);
    return window;
}

std::string LobbyResultText(Common::Result result) {
    const std::string name =
        Common::ProtoEnumDescriptor(result).DisplayNameOf(static_cast<std::int32_t>(result));
    return name.empty() ? std::to_string(static_cast<std::int32_t>(result)) : name;
}

}  // namespace DIDadezazev
