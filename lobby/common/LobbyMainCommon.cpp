/*
 * Helpers that lobby windows share for drawing bars, playing effects and reaching framework
 * services through a window. Player, ServerTime and NotifyPlayerChanged all go through ShareData,
 * so its null check covers the three of them. When a service is absent, the getters return null or
 * 0 and the actions do nothing.
 */
#include "lobby/common/LobbyMainCommon.h"

#include "platform/engine/anim/Animator.h"

#include <algorithm>

#include "framework/root/Framework.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "platform/proto/Descriptor.h"

namespace DIDadezazev::LobbyMainCommon {

void SetBarWidth(platform::engine::RectTransform* bar, float width) {
    if (bar == nullptr) return;
    bar->SetSizeDelta({width, bar->SizeDelta().y});
}

// 3 of 4 gives 0.75, 7 of 5 is capped at 1, and a negative have gives 0. The early return also
// avoids dividing by zero.
float Fraction(std::int64_t have, std::int64_t need) {
    if (need <= 0) return 1.0f;
    return std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f);
}

void PlayClaimEffect(platform::engine::RectTransform* effect, bool visible) {
    if (effect == nullptr) return;
    // Activated before the animator is used, because an inactive object's animator does not play.
    effect->gameObject().SetActive(visible);
    if (!visible) return;
    if (auto* animator = effect->gameObject().GetComponent<platform::engine::Animator>();
        animator && animator->HasState("ep_UI_Streamer"))
        animator->Play("ep_UI_Streamer");
}

std::vector<std::shared_ptr<Common::RewardData>> RewardList(
    const platform::proto::Repeated<std::shared_ptr<Common::RewardData>>& list) {
    // Copies the shared pointers, not the rewards: the returned list refers to the same reward
    // objects as the reply.
    return {list.begin(), list.end()};
}

std::shared_ptr<CommonShareData> ShareData(const BaseUI& ui) {
    DIDadezazev::Framework* framework = ui.Framework();
    if (framework == nullptr || framework->ShareDataManager() == nullptr) return nullptr;
    return framework->ShareDataManager()->Data<CommonShareData>();
}

ConfigManager* Configs(const BaseUI& ui) {
    DIDadezazev::Framework* framework = ui.Framework();
    return framework == nullptr ? nullptr : framework->ConfigManager();
}

// Can be null even when the shared data exist, so callers test the result.
std::shared_ptr<Common::PlayerData> Player(const BaseUI& ui) {
    const auto data = ShareData(ui);
    return data ? data->PlayerData() : nullptr;
}

// 0 stands for a missing clock as well, so a caller comparing times should expect it.
std::int64_t ServerTime(const BaseUI& ui) {
    const auto data = ShareData(ui);
    return data ? data->GetServerTimestamp() : 0;
}

void NotifyPlayerChanged(const BaseUI& ui) {
    if (const auto data = ShareData(ui)) data->NotifyPropertyChanged(CommonShareData::PlayerDataProperty);
}

std::string ResultName(std::int32_t result) {
    // The empty Result only selects which enum's descriptor is used; the name comes from the code
    // passed in.
    return Common::ProtoEnumDescriptor(Common::Result{}).DisplayNameOf(result);
}

void Toast(const BaseUI& ui, const std::string& text) {
    if (ui.UIManager() != nullptr) ui.UIManager()->AddCommonMessage(text);
}

}  // namespace DIDadezazev::LobbyMainCommon
