/*
 * Builds one item per offered reward and passes the picked reward id and index back to the opener.
 * Show makes the items through a replaceable factory, or as the simple item when that factory is
 * empty. Whichever kind is shown, a pick ends in on_claim_reward, which calls the stored callback
 * and then closes the window. The factory is a single static shared by all these windows, so a
 * replacement only affects items made after it is set.
 */
#include "lobby/main/RizeMianMapChooseRewardUI.h"

#include "battle_client/windows/TarvaneResourceItem.h"
#include "lobby/main/LobbyMainCommon.h"
#include "lobby/medalroad/RizeMainMapWidgets.h"

namespace DIDadezazev {

namespace {
MapChoiceItemFactory default_factory() {
    return [](RizeMianMapChooseRewardUI& window, platform::engine::Transform* parent, std::int32_t reward_id,
              std::int32_t index, std::shared_ptr<const TarvaneResourceConfig> config,
              std::function<void(std::int32_t, std::int32_t)> claim) -> BaseUI* {
        auto* item = window.CreateChoice<RizeMainMapResourceUI>(RizeMainMapResourceUI::TemplatePath, parent);
        if (item != nullptr) item->Show(reward_id, index, config, std::move(claim));
        return item;
    };
}

MapChoiceItemFactory& factory() {
    // Constructed on first use, so the setter works whenever it is called, even while other
    // statics are still being set up.
    static MapChoiceItemFactory instance = default_factory();
    return instance;
}
}  // namespace

void SetMapChoiceItemFactory(MapChoiceItemFactory value) {
    factory() = std::move(value);
}

MapChoiceItemFactory DefaultMapChoiceItemFactory() {
    return default_factory();
}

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
        // A null reward or absent config manager gives a null row; the item is still made, so the
        // choice keeps its place.
        const auto config = configs && reward ? configs->Config<TarvaneResourceConfig>(reward->Id) : nullptr;
        auto on_choice = weak_callback([this](std::int32_t id, std::int32_t i) { on_claim_reward(id, i); });
        BaseUI* item = nullptr;
        // Setting an empty function through SetMapChoiceItemFactory is what selects the simple
        // item below.
        if (factory()) {
            item = factory()(*this, _content, reward_id, index, config, on_choice);
        } else if (auto* simple = CreateChoice<RizeMainMapChoiceItemUI>(ChoiceItemPath, _content)) {
            simple->Show(reward_id, index, config, on_choice);
            item = simple;
        }
        if (item != nullptr) _items.push_back(item);
        // Advances even when no item was made, so the index stays the position in rewards: if the
        // second of three fails, the third still reports 2.
        ++index;
    }
}

void RizeMianMapChooseRewardUI::on_claim_reward(std::int32_t reward_id, std::int32_t index) {
    if (_claim_reward) _claim_reward(reward_id, index);
    Close();
}

void RizeMainMapChoiceItemUI::on_create() {
    register_button(weak_callback([this] { Click(); }), false);
}

void RizeMainMapChoiceItemUI::Show(std::int32_t reward_id, std::int32_t index,
                                   const std::shared_ptr<const TarvaneResourceConfig>& config,
                                   std::function<void(std::int32_t, std::int32_t)> claim_reward) {
    _reward_id = reward_id;
    _index = index;
    _claim_reward = std::move(claim_reward);
    // Without a row the template's icon and name stay, but a click still reports the choice
    // because the id, index and callback are already stored.
    if (!config) return;
    TarvaneResourceItem::SetIconSprite(find_component<platform::engine::Image>("Icon"), config->ID,
                                       UIManager(), false);
    LobbyMainCommon::SetText(find_component<platform::engine::Text>("Name"), config->Name);
}

void RizeMainMapChoiceItemUI::Click() {
    if (_claim_reward) _claim_reward(_reward_id, _index);
}

}  // namespace DIDadezazev
