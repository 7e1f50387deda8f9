/*
 * Opens the shared reward windows and fills them, so that callers handle a plain WindowUI and need
 * not include the concrete window types. Where contents are given, Init runs directly after the
 * open and only if a window came back; a null result therefore means that nothing was shown. A
 * separate helper turns result codes into text.
 */
#include "lobby/shop/LobbyRewardWindows.h"

#include "framework/ui/UIManager.h"
#include "lobby/rewards/RizeMainCommonRewardUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"

namespace DIDadezazev {

WindowUI* OpenChestRewardWindow(UIManager& ui, const LobbyRewardList& rewards,
                                const LobbyPlayerDataPtr& origin, std::int32_t reason,
                                std::int32_t chest_level, bool close_instead_complete) {
    auto* window = ui.OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
    if (window != nullptr) window->Init(rewards, origin, reason, chest_level, close_instead_complete);
    return window;
}

WindowUI* OpenEmptyChestWindow(UIManager& ui) {
    return ui.OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath);
}

WindowUI* OpenSingleRewardWindow(UIManager& ui, const std::shared_ptr<Common::RewardData>& reward,
                                 const LobbyPlayerDataPtr& origin, std::int32_t reason) {
    auto* window = ui.OpenWindow<RizeMainCommonRewardUI>(RizeMainCommonRewardUI::WindowPath);
    if (window != nullptr) window->Init(reward, origin, reason);
    return window;
}

// A code for which the enum descriptor has no name is shown as its number, so the text is never
// empty.
std::string LobbyResultText(Common::Result result) {
    const std::string name =
        Common::ProtoEnumDescriptor(result).DisplayNameOf(static_cast<std::int32_t>(result));
    return name.empty() ? std::to_string(static_cast<std::int32_t>(result)) : name;
}

}  // namespace DIDadezazev
