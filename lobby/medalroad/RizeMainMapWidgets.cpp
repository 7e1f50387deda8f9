/*
 * Fills the medal road's widgets from config rows and the player record, and carries a reward
 * claim from the click to the server and back. For a reward item, Show stores the ids and the
 * threshold, Refresh derives the locked, claimable and claimed state, and OnClicked reads that
 * state to claim directly or through the chooser. A successful reply is written into the shared
 * player record and a reward window opens; listeners of the record are told when that window
 * closes. Show has to run before Refresh, which compares against the threshold and config row that
 * Show stored.
 */
#include "lobby/medalroad/RizeMainMapWidgets.h"

#include <algorithm>

#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMainCardCardInfoUI.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/common/CommonUtilsExtension.h"
#include "lobby/medalroad/RizeMianMapChooseRewardUI.h"
#include "lobby/rewards/RizeMainCommonRewardUI.h"
#include "lobby/rewards/RizeMainMapCardRowUI.h"
#include "net/ProtocolManager.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/text/Format.h"
#include "progression/CommonExtension.h"
#include "progression/ServerNames.h"

namespace DIDadezazev {

using platform::engine::Image;
using platform::engine::Text;
using platform::engine::Transform;

namespace {

// Null when the UI has no framework or no share data manager, so callers test the result before
// using it.
std::shared_ptr<CommonShareData> common_data_of(const BaseUI& ui) {
    if (ui.Framework() == nullptr || ui.Framework()->ShareDataManager() == nullptr) return nullptr;
    return ui.Framework()->ShareDataManager()->Data<CommonShareData>();
}

// Points at the tables held by the config manager and passes on no ownership. Callers treat null
// as "no rows", so a widget without a framework still builds, just without config data.
const IConfigSource* tables_of(const BaseUI& ui) {
    if (ui.Framework() == nullptr || ui.Framework()->ConfigManager() == nullptr) return nullptr;
    return &ui.Framework()->ConfigManager()->Tables();
}

}  // namespace

// ---- map card ----

void RizeMainMapItemUI::on_create() {
    _name_text = find_component<Text>("MapBox/NameBox/Name/Text");
    _medal_text = find_component<Text>("MapBox/NameBox/Medal");
    _card_box = transform().Find("CardBox");
    _cards = transform().Find("CardBox/Cards");
    _map_image = find_component<Image>("MapBox/Map");
}

// A null config leaves the card as it was. The unlock ids are resolved to rows before any tile is
// made, because the display order depends on CardRare, which only the row knows; an id without a
// row is logged and takes no place in the grid.
void RizeMainMapItemUI::Show(const std::shared_ptr<const TarvaneBattleMapConfig>& map_config) {
    if (!map_config) return;
    if (_name_text) _name_text->SetText(map_config->Name);
    if (_medal_text) _medal_text->SetText(std::to_string(map_config->EnterMedalCount));
    CommonUtilsExtension::SetMapSprite(_map_image, map_config->ID, UIManager());
    const IConfigSource* tables = tables_of(*this);
    std::vector<std::shared_ptr<const TarvaneResourceConfig>> cards;
    for (std::int32_t id : map_config->UnlockResourceList) {
        auto row = tables ? tables->Config<TarvaneResourceConfig>(id) : nullptr;
        if (row)
            cards.push_back(row);
        else
            Logger::Error("RizeMainMapItemUI: no resource row " + std::to_string(id));
    }
    // The sort is stable, so cards of equal rarity keep the order of the unlock list: A, B, C with
    // rarities 1, 3, 3 come out as B, C, A.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const auto& a, const auto& b) { return a->CardRare > b->CardRare; });
    _card_id_list.clear();
    for (const auto& row : cards)
        _card_id_list.push_back(row->ID);
    // A map that unlocks nothing hides the whole box, not just the cards in it.
    if (_card_box) _card_box->gameObject().SetActive(!map_config->UnlockResourceList.empty());
    RizeMainMapCardRowUI* row = nullptr;
    for (std::size_t i = 0; i < _card_id_list.size(); ++i) {
        // Indexes 0, 4, 8 and so on open a new row: six cards give one row of four tiles and one
        // of two.
        if (i % card_columns == 0) {
            row = create_ui<RizeMainMapCardRowUI>(RizeMainMapCardRowUI::TemplatePath, _cards);
            ++_row_count;
        }
        // If a row could not be created, its cards are passed over until the next row start tries
        // again.
        if (row == nullptr) continue;
        if (auto* tile = create_ui<BattleMainSettleItem>("Common/Common_MiniCard", &row->transform()))
            tile->Refresh(_card_id_list[i], false, false, true, 0, tables);
    }
}

// ---- reward item ----

void RizeMainMapRewardItemUI::on_create() {
    _common_data = common_data_of(*this);
    // Just a starting value: Refresh, ClaimReward and on_reply fetch the record again from the
    // shared data before they read it.
    _player_data = _common_data ? _common_data->PlayerData() : nullptr;
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    _button = register_button("RewardBox", weak_callback([this] { OnClicked(); }));
    _background_active = transform().Find("RewardBox/BackgroundActive");
    _amount_text = find_component<Text>("RewardBox/Text");
    _medal_text = find_component<Text>("Medal");
    _icon = find_component<platform::engine::Image>("RewardBox/Icon");
    _card_box = transform().Find("RewardBox/CardBox");
    _single_card = transform().Find("RewardBox/CardBox/SingleCard");
    _checked = transform().Find("RewardBox/Checked");
}

// The threshold is kept apart from the config row, so the lock state can still be worked out when
// the tables have no row for this id.
void RizeMainMapRewardItemUI::Show(std::int32_t reward_id, const RewardDataList& rewards,
                                   std::int32_t unlock_amount) {
    _reward_id = reward_id;
    _rewards = rewards;
    _unlock_amount = unlock_amount;
    const IConfigSource* tables = tables_of(*this);
    _reward_config = tables ? tables->Config<TarvaneBattleMapRewardConfig>(reward_id) : nullptr;
    // Each entry writes the same two labels, so entries with counts 5 and 8 leave "X8"; an empty
    // list leaves both labels untouched.
    for (std::size_t k = 0; k < _rewards.size(); ++k) {
        if (_medal_text) _medal_text->SetText(std::to_string(unlock_amount));
        if (_amount_text) _amount_text->SetText(platform::text::Format("X{0}", _rewards[k]->Count));
        auto row = tables ? tables->Config<TarvaneResourceConfig>(_rewards[k]->Id) : nullptr;
        if (row) show_icon(*row, k, _rewards.size() == 1);
    }
}

// A currency sets a sprite on the icon, while a producer or tower puts a card tile in the icon's
// place. Other resource types change nothing.
void RizeMainMapRewardItemUI::show_icon(const TarvaneResourceConfig& config, std::size_t index,
                                        bool only_one) {
    if (config.Type == Common::ResourceType_Currency) {
        const char* name = config.ID == 2   ? "rize_main_diamond_icon"
                           : config.ID == 1 ? "rize_main_gold_icon"
                                            : nullptr;
        // Currencies other than ids 1 and 2 stop here and keep the icon the item already has.
        if (name == nullptr || _icon == nullptr || UIManager() == nullptr) return;
        auto sprite = UIManager()->FindSprite("RizeMainCardCommonAtlas", name, false);
        // The fallback sprite keeps the icon filled when the card atlas does not yield the named
        // one.
        if (!sprite) sprite = UIManager()->FindSprite("UnitIconAtlas", "lack_resource");
        _icon->SetSprite(sprite);
    } else if (config.Type == Common::ResourceType_Producer || config.Type == Common::ResourceType_Tower) {
        // The single slot and the paired slots exclude each other: a lone reward goes into
        // SingleCard, while with two rewards index 0 goes into Card_1 and index 1 into Card_2.
        if (_single_card) _single_card->gameObject().SetActive(only_one);
        if (Transform* cards = transform().Find("RewardBox/CardBox/Cards"))
            cards->gameObject().SetActive(!only_one);
        if (_card_box) _card_box->gameObject().SetActive(true);
        Transform* parent = only_one ? _single_card
                                     : transform().Find(index == 0 ? "RewardBox/CardBox/Cards/Card_1"
                                                                   : "RewardBox/CardBox/Cards/Card_2");
        put_card(parent, config.ID);
    }
}

// Without a parent nothing changes and the icon stays visible; with one, the icon gives way to the
// card.
void RizeMainMapRewardItemUI::put_card(Transform* parent, std::int32_t id) {
    if (parent == nullptr) return;
    if (auto* tile = create_ui<BattleMainSettleItem>("Common/Common_MiniCard", parent))
        tile->Refresh(id, false, false, false, 0, tables_of(*this));
    if (_icon) _icon->gameObject().SetActive(false);
}

// Recomputes the visible state and the two flags OnClicked relies on, so it must run again when
// the player record or the next claimable id changes. With a threshold of 100, a highest count of
// 80 gives a locked item; 120 gives a lit background until the reward is claimed.
void RizeMainMapRewardItemUI::Refresh(std::int32_t next_claim_id) {
    if (_common_data) _player_data = _common_data->PlayerData();
    const auto& battle = _player_data ? _player_data->BattleData : nullptr;
    // The lock follows MaxMedalCount, and a player without battle data counts as 0, which locks
    // every reward with a positive threshold.
    const std::int32_t highest = battle ? battle->MaxMedalCount : 0;
    std::shared_ptr<Common::BattleMapRewardData> entry;
    const bool claimed = battle && battle->MapRewardDict.TryGetValue(_reward_id, entry) && entry &&
                         entry->Status == Common::RewardStatus_Claim;
    if (_checked) _checked->gameObject().SetActive(claimed);
    if (_background_active) _background_active->gameObject().SetActive(highest >= _unlock_amount && !claimed);
    // Only a claimed reward disables the button. A locked one stays clickable so that OnClicked
    // can tell the player how many medals are needed.
    if (_button) _button->SetInteractable(!claimed);
    // Reaching the threshold is not enough: the id must also be the one the caller picked as next,
    // which keeps claims in order. Without a config row this stays false.
    _is_next_claim = _reward_config && next_claim_id == _reward_config->ID && highest >= _unlock_amount;
    _is_lock_reward = highest < _unlock_amount;
}

void RizeMainMapRewardItemUI::toast(const std::string& text) {
    if (UIManager()) UIManager()->AddCommonMessage(text);
}

void RizeMainMapRewardItemUI::OnClicked() {
    // Tested before the order check, so a locked reward reports its threshold rather than asking
    // for an earlier claim.
    if (_is_lock_reward) {
        const std::int32_t threshold = _reward_config ? _reward_config->UnlockMedalCount : _unlock_amount;
        toast(platform::text::Format("Reward will be unlock until the number of medals reaches {0}.",
                                     threshold));
        return;
    }
    if (!_is_next_claim) {
        toast("Please claim the previous unlocked reward first.");
        return;
    }
    // With one entry or none there is nothing to choose, so index 0 is claimed without opening the
    // chooser.
    if (_rewards.size() <= 1) {
        ClaimReward(_reward_id, 0);
        return;
    }
    if (UIManager() == nullptr) return;
    // The chooser's pick ends in the same ClaimReward as a direct click, so both ways pass the
    // same checks.
    auto claim =
        weak_callback([this](std::int32_t reward_id, std::int32_t index) { ClaimReward(reward_id, index); });
    auto* chooser = UIManager()->OpenWindow<RizeMianMapChooseRewardUI>(RizeMianMapChooseRewardUI::WindowPath,
                                                                       UILayer::Common);
    if (chooser) chooser->Show(_reward_id, _rewards, claim);
}

// Looks at the record afresh instead of using the flags of the last Refresh, since the chooser may
// have been open for a while in between.
void RizeMainMapRewardItemUI::ClaimReward(std::int32_t reward_id, std::int32_t index) {
    if (_common_data) _player_data = _common_data->PlayerData();
    if (!_player_data || !_player_data->BattleData) {
        Logger::Error("RizeMainMapRewardItemUI: no player record to claim against");
        return;
    }
    auto& battle = *_player_data->BattleData;
    auto& entry = Progression::CommonExtension::EnsureGetValue(battle.MapRewardDict, reward_id);
    // Taken before anything from the reply is applied, so the reward window receives the record
    // from before the claim.
    const auto origin = _player_data->Clone();
    if (entry->Status == Common::RewardStatus_Claim) {
        toast("ParamError");
        return;
    }
    const auto config =
        tables_of(*this) ? tables_of(*this)->Config<TarvaneBattleMapRewardConfig>(reward_id) : nullptr;
    // A count equal to the threshold passes: with 100 required, 99 is refused and 100 goes on.
    if (config && battle.MaxMedalCount < config->UnlockMedalCount) {
        toast("LackResource");
        return;
    }
    ProtocolManager* dispatcher = _protocol_manager();
    if (dispatcher == nullptr) return;
    auto c2s = std::make_shared<Protocol::C2S_ClaimMapReward>();
    c2s->MapRewardId = reward_id;
    c2s->RewardIndex = index;
    // Sending does not mark the reward as claimed. That happens in on_reply once the server
    // reports success, and origin travels in the callback until then.
    dispatcher->Send<Protocol::S2C_ClaimMapReward>(
        c2s, weak_callback([this, origin](const std::shared_ptr<Protocol::S2C_ClaimMapReward>& reply) {
            on_reply(reply, origin);
        }));
}

// Updates the record first, then this item, then opens the reward window. A null reply is ignored,
// and a failed result shows its name and leaves the record alone.
void RizeMainMapRewardItemUI::on_reply(const std::shared_ptr<Protocol::S2C_ClaimMapReward>& reply,
                                       const PlayerDataPtr& origin) {
    if (!reply) return;
    if (reply->Result != Common::Result_Success) {
        toast(Progression::ServerNames::ResultName(reply->Result));
        return;
    }
    if (_common_data) _player_data = _common_data->PlayerData();
    if (!_player_data || !_player_data->BattleData) return;
    auto& entry =
        Progression::CommonExtension::EnsureGetValue(_player_data->BattleData->MapRewardDict, _reward_id);
    std::shared_ptr<Common::BattleMapRewardData> replied;
    // The server's status wins over the local one; a reply without an entry for this id gives
    // Lock.
    entry->Status = reply->MapRewardDict.TryGetValue(_reward_id, replied) && replied
                        ? replied->Status
                        : Common::RewardStatus_Lock;
    Progression::CommonExtension::Sync(_player_data->ResourceDict, reply->ResourceDict);
    Progression::CommonExtension::Sync(_player_data->PrepareGroupDict, reply->PrepareGroupDict);
    // The record's change is announced only when the reward window closes, so the tick and the
    // disabled button are set here at once.
    if (_checked) _checked->gameObject().SetActive(true);
    if (_button) _button->SetInteractable(false);
    if (UIManager() == nullptr) return;
    auto* window =
        UIManager()->OpenWindow<RizeMainCommonRewardUI>(RizeMainCommonRewardUI::WindowPath, UILayer::Common);
    if (window == nullptr) return;
    window->Init(reply->RewardData, origin, ItemChangeReasonPvpMapReward);
    // The shared record is announced once the reward has been seen; the announcement does not
    // need this item, which may be gone by then.
    window->OnWindowClose.AddListener([common = _common_data](WindowUI&) {
        if (common) common->NotifyPropertyChanged(CommonShareData::PlayerDataProperty);
    });
}

// ---- choice tile ----

void RizeMainMapResourceUI::on_create() {
    register_button(weak_callback([this] { OnClicked(); }));
}

// Stores the choice and the callback; the tile sends nothing itself but hands its reward id and
// index back on a click.
void RizeMainMapResourceUI::Show(std::int32_t reward_id, std::int32_t index,
                                 const std::shared_ptr<const TarvaneResourceConfig>& reward_resource_config,
                                 std::function<void(std::int32_t, std::int32_t)> claim_reward) {
    _reward_id = reward_id;
    _index = index;
    _claim_reward = std::move(claim_reward);
    // Created on the first Show and reused by later ones, so showing another reward does not stack
    // tiles.
    if (_tile == nullptr)
        _tile = create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, &transform());
    if (_tile != nullptr) _tile->Refresh(reward_resource_config, 1, false, false);
}

void RizeMainMapResourceUI::OnClicked() {
    if (_claim_reward) _claim_reward(_reward_id, _index);
}

// ---- card tile ----

void RizeMainMapCardItemUI::on_create() {
    _tile = create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, &transform());
    // A cast is needed because the size comes from a RectTransform, while transform() is typed as
    // the more general Transform.
    if (_tile != nullptr) _tile->SetScale(dynamic_cast<const platform::engine::RectTransform*>(&transform()));
    register_button(weak_callback([this] { OnClicked(); }));
}

// Keeps the row so that a click opens the information for the card shown last; after a null row a
// click does nothing.
void RizeMainMapCardItemUI::Refresh(const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
                                    std::int32_t level) {
    _resource_config = resource_config;
    if (_tile != nullptr) _tile->Refresh(resource_config, level, false, false);
}

void RizeMainMapCardItemUI::OnClicked() {
    if (UIManager() && _resource_config) OpenCardInfo(*UIManager(), _resource_config);
}

}  // namespace DIDadezazev
