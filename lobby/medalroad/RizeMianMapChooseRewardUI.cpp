/*
 * Turns a reward's alternatives into clickable tiles and passes the picked one back. Show creates
 * a tile per entry, a tile's click arrives in on_claim_reward, and that runs the opener's callback
 * and closes the window.
 */
#include "lobby/medalroad/RizeMianMapChooseRewardUI.h"

#include "lobby/common/LobbyMainCommon.h"
#include "lobby/medalroad/RizeMainMapWidgets.h"

namespace DIDadezazev {

void RizeMianMapChooseRewardUI::on_create() {
    _content = transform().Find("Content");
    register_button("CloseBox/Button", weak_callback([this] { Close(); }));
}

void RizeMianMapChooseRewardUI::Show(std::int32_t reward_id,
                                     const std::vector<std::shared_ptr<Common::RewardData>>& rewards,
                                     ClaimReward claim_reward) {
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    std::int32_t index = 0;
    for (const auto& reward : rewards) {
        _reward_id = reward_id;
        _claim_reward = claim_reward;
        const auto config = configs && reward ? configs->Config<TarvaneResourceConfig>(reward->Id) : nullptr;
        auto on_choice = weak_callback([this](std::int32_t id, std::int32_t i) { on_claim_reward(id, i); });
        if (auto* item = create_ui<RizeMainMapResourceUI>(RizeMainMapResourceUI::TemplatePath, _content)) {
            item->Show(reward_id, index, config, on_choice);
            _items.push_back(item);
        }
        // Advances even when no tile was created, so each index remains the entry's position in
        // the list: if entry 0 gets no tile, the next one still reports 1.
        ++index;
    }
}

void RizeMianMapChooseRewardUI::on_claim_reward(std::int32_t reward_id, std::int32_t index) {
    if (_claim_reward) _claim_reward(reward_id, index);
    Close();
}

}  // namespace DIDadezazev
