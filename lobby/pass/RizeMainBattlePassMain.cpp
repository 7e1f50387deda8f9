/*
 * Runs the battle pass window: it builds the track of rows, keeps it in step with the player's
 * record, sends claims and plays the sequence after levels are bought. on_create builds everything
 * once, and Refresh then repaints from the shared player data on opening and after each change
 * notice. A claim travels from a click through claim_reward to the server, and apply_claim_reply
 * writes the answer into the shared data and sends the notice that leads back to Refresh. While
 * the unlock sequence runs, _in_animation blocks closing, claiming and buying. The last season row
 * is the bonus and has a box of its own instead of an item.
 */
#include "lobby/pass/RizeMainBattlePassMain.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneBattlePassSeasonConfig.h"
#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/Utils.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/pass/RizeMainBattlePassItemUI.h"
#include "lobby/pass/RizeMainPayAdvanceUI.h"
#include "lobby/shop/LobbyRewardWindows.h"
#include "lobby/shop/RizeMainStoreCardDetail.h"
#include "net/ProtocolManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/Renderer.h"
#include "progression/CommonExtension.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

namespace {

constexpr const char* kView = "Content/BattleBox/ScrollView/Viewport";
constexpr const char* kProgress = "Content/BattleBox/MedalBox/Progress";
// Height after which fill_mask repeats its pattern. It equals the largest y in
// init_mask_positions, so the first mark of the next copy, at 790 + 54 = 844, falls below the last
// of the current one.
constexpr float kMaskPeriod = 790.0f;

std::string at(const char* base, const char* rest) {
    return std::string(base) + "/" + rest;
}

// Logs a missing node and returns null, so the window still opens with an incomplete template and
// later uses check the pointer.
platform::engine::GameObject* object_at(platform::engine::Transform& root, const std::string& path) {
    platform::engine::Transform* found = root.Find(path);
    if (found == nullptr) {
        Logger::Error("RizeMainBattlePassMain: not found [" + path + "]");
        return nullptr;
    }
    return &found->gameObject();
}

platform::engine::RectTransform* rect_at(platform::engine::Transform& root, const std::string& path) {
    platform::engine::GameObject* object = object_at(root, path);
    return object ? &EnsureRectTransform(*object) : nullptr;
}

void set_y(platform::engine::RectTransform* rect, float y) {
    if (rect != nullptr) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

// Null counts as height 0, which lets the layout sums work when a part of the track is missing.
float height_of(platform::engine::RectTransform* rect) {
    return rect ? rect->Size().y : 0.0f;
}

// Wakes the listeners of the player data. An open pass window is among them and repaints through
// on_player_data_modify.
void notify_player_data(Framework& framework) {
    framework.ShareDataManager()->Data<CommonShareData>()->NotifyPropertyChanged(
        CommonShareData::PlayerDataProperty);
}

// The claim reply writes the player's record whether or not the window is still open (the server
// has changed it); only the reward windows need a live window manager.
void apply_claim_reply(Framework* framework, std::int32_t row_id, bool vip,
                       const std::shared_ptr<IntV3>& reward,
                       const std::shared_ptr<Common::PlayerData>& origin,
                       const std::shared_ptr<Protocol::S2C_BattlePassClaimReward>& s2c) {
    if (framework == nullptr || s2c == nullptr) return;
    UIManager* ui = framework->UIManager();
    // A refused claim changes nothing in the record; the player only sees the message for the
    // result code.
    if (s2c->Result != Common::Result_Success) {
        if (ui != nullptr) ui->AddCommonMessage(LobbyResultText(s2c->Result));
        return;
    }
    auto common_data = framework->ShareDataManager()->Data<CommonShareData>();
    const auto& player = common_data->PlayerData();
    if (player == nullptr) return;
    // The whole record is replaced first and the single row is set on it afterwards; the other way
    // round the row's new state would be lost with the old record. The coin count from the reply
    // is written last and wins over the one inside the new record.
    if (s2c->BattlePassData) player->BattlePassData = s2c->BattlePassData;
    if (player->BattlePassData == nullptr)
        player->BattlePassData = std::make_shared<Common::BattlePassData>();
    if (s2c->BattlePassRewardData) player->BattlePassData->RewardDict.Set(row_id, s2c->BattlePassRewardData);
    Progression::CommonExtension::Sync(player->ResourceDict, s2c->ResourceDict);
    Progression::CommonExtension::Sync(player->PrepareGroupDict, s2c->PrepareGroupDict);
    player->BattlePassData->BpCoin = s2c->BpCoin;
    const std::int32_t reason = vip ? ItemChangeReason::BPVipReward : ItemChangeReason::BPReward;
    // Chest rewards have a reveal window, while other rewards use the single reward window further
    // down.
    if (reward != nullptr && reward->V1 == Common::BattlePassRewardType_TreasureChest) {
        WindowUI* reveal = nullptr;
        const auto chest = framework->ConfigManager()
                               ? framework->ConfigManager()->Config<TarvaneTreasureChestConfig>(reward->V2)
                               : nullptr;
        if (ui != nullptr && chest != nullptr) {
            std::vector<std::shared_ptr<Common::RewardData>> rewards(s2c->RewardList.begin(),
                                                                     s2c->RewardList.end());
            // Origin is the copy of the player taken before the claim was sent, so the window
            // receives the state from before the reward.
            reveal = OpenChestRewardWindow(*ui, rewards, origin, reason, chest->Level, false);
        } else if (ui != nullptr) {
            OpenEmptyChestWindow(*ui);
        }
        // With a reveal window open the notice waits until it closes, so the pass behind it does
        // not repaint early. If the chest is configured but no window came up, there is no close
        // to wait for and the notice goes out now.
        if (reveal != nullptr)
            reveal->OnWindowClose.AddListener([framework](WindowUI&) { notify_player_data(*framework); });
        else if (chest != nullptr)
            notify_player_data(*framework);
        return;
    }
    // Opens a window for the first entry of the list. An empty list skips the window, but the
    // notice below is still sent because the record has changed.
    if (!s2c->RewardList.empty() && ui != nullptr)
        OpenSingleRewardWindow(*ui, s2c->RewardList[0], origin, reason);
    notify_player_data(*framework);
}

std::string format_count_down(std::int64_t remaining) {
    return Utils::FormatMillisecondToTimeString(remaining, false);
}

}  // namespace

// Returns null when there is no manager, so callers have to check the result.
RizeMainBattlePassMain* RizeMainBattlePassMain::Open(DIDadezazev::UIManager* ui_manager) {
    return ui_manager ? ui_manager->OpenWindow<RizeMainBattlePassMain>(WindowPath) : nullptr;
}

// The order of the steps matters. The items need the season rows, the track layout needs the items
// to measure its height, and the mask fill needs both the mask height from the layout and the
// pattern table.
void RizeMainBattlePassMain::on_create() {
    Property().UseCommonAnimation = false;
    DIDadezazev::Framework* framework = Framework();
    if (framework != nullptr) {
        _config_manager = framework->ConfigManager();
        _common_data = framework->ShareDataManager()->Data<CommonShareData>();
    }
    // Nodes come first because load_season already writes the title, season and price texts.
    find_season_nodes();
    find_track_nodes();
    load_season();
    create_items();
    lay_out_track();
    init_mask_positions();
    fill_mask();
    register_controls();
}

void RizeMainBattlePassMain::find_season_nodes() {
    platform::engine::Transform& root = transform();
    _animator = gameObject().GetComponent<platform::engine::Animator>();
    _season_id_text = find_component<platform::engine::Text>("Content/SeasonBox/ID");
    _title_text = find_component<platform::engine::Text>("Content/SeasonBox/Title");
    _count_down = object_at(root, "Content/SeasonBox/ButtonBox/CountDown/Text");
    _count_down_text =
        find_component<platform::engine::Text>("Content/SeasonBox/ButtonBox/CountDown/Text/Text2");
    _end_text = object_at(root, "Content/SeasonBox/ButtonBox/CountDown/EndText");
    _clock_minute = rect_at(root, "Content/SeasonBox/ButtonBox/CountDown/Clock/Minute");
    _activation = object_at(root, "Content/SeasonBox/ButtonBox/ActivationButton");
    _vip_icon = find_component<platform::engine::Image>(
        "Content/SeasonBox/ButtonBox/ActivationButton/VIPBox/Image/ActiveIcon");
    _vip_text =
        find_component<platform::engine::Text>("Content/SeasonBox/ButtonBox/ActivationButton/TextBox/Text2");
}

void RizeMainBattlePassMain::find_track_nodes() {
    platform::engine::Transform& root = transform();
    _scroll_view = rect_at(root, "Content/BattleBox/ScrollView");
    _content = rect_at(root, at(kView, "Content"));
    _top_item = rect_at(root, at(kView, "Content/TopBattlePassItem"));
    _item_box = rect_at(root, at(kView, "Content/ItemBox"));
    _final_reward = rect_at(root, at(kView, "Content/FinalReward"));
    _mask = rect_at(root, at(kView, "Content/Mask"));
    _current_index = rect_at(root, at(kView, "Content/CurrentIndex"));
    if (_current_index)
        _current_index_animator = _current_index->gameObject().GetComponent<platform::engine::Animator>();
    _price_group = object_at(root, at(kView, "Content/CurrentIndex/Button/TextBox"));
    _price_text =
        find_component<platform::engine::Text>(at(kView, "Content/CurrentIndex/Button/TextBox/Text"));
    _bonus_object = object_at(root, at(kView, "Content/CurrentIndex/Button/Bonus"));
    _idle_effect = object_at(root, at(kView, "Content/CurrentIndex/VFX_Idle/VFX_Idle"));
    // One claim button per track for the whole window; the items move them over the cell whose
    // turn it is.
    _claim = object_at(root, at(kView, "Content/Claim"));
    _vip_claim = object_at(root, at(kView, "Content/VipClaim"));
    _progress = rect_at(root, kProgress);
    _progress_fill = rect_at(root, at(kProgress, "Fill"));
    _progress_text = find_component<platform::engine::Text>(at(kProgress, "Text"));
    _level_icon = object_at(root, at(kProgress, "LevelIcon"));
    _level_text = find_component<platform::engine::Text>(at(kProgress, "LevelIcon/Text"));
    _bonus_icon = object_at(root, at(kProgress, "BonusIcon"));
}

// The player's pass record (created when missing), the season's name, end and rows.
void RizeMainBattlePassMain::load_season() {
    const auto& player = _common_data ? _common_data->PlayerData() : nullptr;
    if (player != nullptr) {
        // Stored in the shared player data, so items and window see the same new record.
        if (player->BattlePassData == nullptr)
            player->BattlePassData = std::make_shared<Common::BattlePassData>();
        _battle_pass_data = player->BattlePassData;
        _is_vip = _battle_pass_data->VipLevel > 0;
        if (_config_manager != nullptr) {
            const std::int32_t season =
                Progression::CommonExtension::GetCurrentSeasonID(*player, _config_manager->Tables());
            if (auto season_config = _config_manager->Config<TarvaneBattlePassSeasonConfig>(season)) {
                // Kept in seconds; FixedUpdate multiplies by 1000 before comparing it with the
                // server time.
                _end_data_time = static_cast<std::int64_t>(season_config->EndTime);
                if (_title_text) _title_text->SetText(season_config->Name);
            }
            if (_season_id_text) _season_id_text->SetText("Season " + std::to_string(season));
            _battle_pass_config_list = BattlePassExtension::GetSeasonRows(*player, _config_manager->Tables());
        }
    }
    // Refresh reads the row before the bonus at size - 2, so fewer than two rows would index out
    // of range. When this is false no items are created and the clicks on claims, bonus and buying
    // do nothing.
    _usable = _battle_pass_config_list.size() >= 2;
    if (!_usable)
        Logger::Error("RizeMainBattlePassMain on_create: the season has " +
                      std::to_string(_battle_pass_config_list.size()) +
                      " battle pass rows, at least 2 needed");
    if (!_battle_pass_config_list.empty()) {
        // Rows are sorted by Index, so the back of the list is the bonus row.
        _bonus_battle_pass_config = _battle_pass_config_list.back();
        // A starting price, as if nothing were unlocked; Refresh replaces it with that of the row
        // after the unlock point.
        if (_price_text)
            _price_text->SetText(std::to_string(_battle_pass_config_list.front()->AdvancedOpenCostSone));
    }
}

// One item per row but the last, which is the final bonus.
void RizeMainBattlePassMain::create_items() {
    // The bonus row also gets a map entry, but with no item and no rect. Five rows with different
    // IDs give five entries and four items. Code that looks up a row must therefore check Item or
    // Rect as well as the lookup itself.
    if (_usable)
        for (const auto& row : _battle_pass_config_list) {
            PassItem item;
            item.ConfigID = row->ID;
            if (row != _bonus_battle_pass_config && _item_box != nullptr) {
                item.Item =
                    create_ui<RizeMainBattlePassItemUI>(RizeMainBattlePassItemUI::TemplatePath, _item_box);
                if (item.Item != nullptr) {
                    item.Item->Show(
                        row, _claim, _vip_claim, &_item_box->gameObject(), [this] { on_claim_clicked(); },
                        [this] { on_vip_claim_clicked(); });
                    // Kept so that row_y can find the row's place on the track.
                    item.Rect = &EnsureRectTransform(item.Item->gameObject());
                }
            }
            _battle_pass_map[row->ID] = item;
        }
}

void RizeMainBattlePassMain::lay_out_track() {
    // The fill's left offset is assumed on both sides: a bar 500 wide with an offset of 10 leaves
    // 480 for the fill.
    if (_progress != nullptr)
        _progress_total_width =
            _progress->Size().x - 2.0f * (_progress_fill ? _progress_fill->AnchoredPosition().x : 0.0f);
    // The items were only just added, so the box has to be laid out now or its height below would
    // be out of date.
    if (_item_box != nullptr) platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_item_box);
    _top_height = height_of(_top_item);
    set_y(_item_box, -_top_height);
    // The scrollable height is the top item, the rows and the final reward together. With 200,
    // 3000 and 400 it is 3600, while the mask below leaves out the final reward and gets 3200.
    if (_content != nullptr)
        _content->SetSizeDelta(
            {_content->SizeDelta().x, height_of(_item_box) + height_of(_final_reward) + _top_height});
    if (_mask != nullptr) _mask->SetSizeDelta({_mask->SizeDelta().x, height_of(_item_box) + _top_height});
}

// The mask pattern repeated down the track's whole height.
void RizeMainBattlePassMain::fill_mask() {
    if (_mask != nullptr) {
        const float height = height_of(_mask);
        for (std::size_t i = 0; i < _mask_items.size(); ++i)
            for (int r = 0;; ++r) {
                MaskItem item = _mask_items[i];
                const float y = static_cast<float>(r) * kMaskPeriod + item.Position.y;
                if (!(y < height)) break;
                item.Position.y = y;
                generate_mask_item(item);
            }
    }
}

void RizeMainBattlePassMain::register_controls() {
    // Held in a member so that on_destroy can remove the very listener that was added here.
    _player_data_listener = Action<std::shared_ptr<Common::PlayerData>>(
        [this](const std::shared_ptr<Common::PlayerData>& data) { on_player_data_modify(data); });
    if (_common_data)
        _common_data->AddPropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
    // Closing is refused during the unlock sequence, which still has delayed steps to run on this
    // window.
    register_button("Content/BottomBox/Close", [this] {
        if (!_in_animation) Close();
    });
    _current_index_button =
        register_button(at(kView, "Content/CurrentIndex/Button"), [this] { on_current_index_click(); });
    _bonus_button =
        register_button(at(kView, "Content/FinalReward/BoxGroup/BoxMainImage"), [this] { on_bonus_click(); });
    // The floating buttons and the reward cells below them end in the same two handlers, so either
    // one claims.
    register_button(at(kView, "Content/Claim"), [this] { on_claim_clicked(); });
    register_button(at(kView, "Content/VipClaim"), [this] { on_vip_claim_clicked(); });
}

void RizeMainBattlePassMain::init_mask_positions() {
    // Each line holds x, y measured downwards, the side of a square, the rotation and the opacity.
    const float entries[9][5] = {{294, 54, 51, 0, 0.8f},   {81, 184, 38, 49, 0.9f},  {277, 309, 34, 0, 0.52f},
                                 {70, 319, 25, 54, 0.47f}, {30, 366, 40, 0, 0.8f},   {119, 526, 30, 0, 0.8f},
                                 {291, 570, 40, 0, 0.73f}, {157, 655, 34, 0, 0.47f}, {66, 790, 40, 0, 0.8f}};
    _mask_items.clear();
    for (const auto& e : entries)
        _mask_items.push_back({{e[0], e[1]}, {e[2], e[2]}, e[3], e[4]});
}

void RizeMainBattlePassMain::generate_mask_item(const MaskItem& item) {
    auto* effect = create_ui<RizeMainVIPEffectUI>(RizeMainVIPEffectUI::TemplatePath, _mask);
    if (effect == nullptr) return;
    effect->Init();
    auto& rect = EnsureRectTransform(effect->gameObject());
    // The table counts y down from the top, so the sign is flipped for the anchored position.
    rect.SetAnchoredPosition({item.Position.x, -item.Position.y});
    rect.SetSizeDelta(item.Size);
    rect.SetLocalRotationZ(item.Rotate);
    // Changes the alpha only and keeps the colour from the template.
    if (auto* image = effect->gameObject().GetComponent<platform::engine::Image>())
        image->SetColor(image->GetColor().WithAlpha(item.Opacity));
}

void RizeMainBattlePassMain::on_open() {
    SendLobbyFTEEvent(Framework(), FTEStep::OpenBattlePass);
    Refresh();
}

// The listener captures this window by plain pointer, so it must be gone before the window is. The
// scroll tween is stopped as well because it moves the window's content.
void RizeMainBattlePassMain::on_destroy() {
    _scroll_tween.Kill();
    if (_common_data)
        _common_data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
}

// Position inside the item box. The bonus row, which has no rect, and an unlock ID of -1 both give
// 0.
float RizeMainBattlePassMain::row_y(std::int32_t id) const {
    auto it = _battle_pass_map.find(id);
    if (it == _battle_pass_map.end() || it->second.Rect == nullptr) return 0.0f;
    return it->second.Rect->AnchoredPosition().y;
}

// Scrolls so that the row sits around the middle of the view. With top height 200, row y -1000 and
// a view 800 high the result is 200 + 1000 - 400 = 800. A row near the start, at -100, would give
// -100 and is held at 0.
float RizeMainBattlePassMain::scroll_target_y(std::int32_t id) const {
    return std::max(0.0f, _top_height - row_y(id) - 0.5f * height_of(_scroll_view));
}

// Repaints the whole window from the current record: unlock point, VIP state, rows, marker,
// progress bar, price and bonus box. It can run any number of times; only the first scroll
// position is set once.
void RizeMainBattlePassMain::Refresh() {
    const auto& player = _common_data ? _common_data->PlayerData() : nullptr;
    // The claim buttons float over the track, so they are hidden even when there is nothing to
    // draw.
    if (!_usable || player == nullptr || _config_manager == nullptr) {
        LobbyMainCommon::SetActive(_claim, false);
        LobbyMainCommon::SetActive(_vip_claim, false);
        return;
    }
    if (player->BattlePassData == nullptr)
        player->BattlePassData = std::make_shared<Common::BattlePassData>();
    // Fetched again each time, because a claim reply may have put a new record object in the
    // player data.
    _battle_pass_data = player->BattlePassData;
    bool has_claim = false;
    BattlePassExtension::GetBattlePassUnlockData(*_battle_pass_data, *player, _config_manager->Tables(),
                                                 _next_reward_config, _next_vip_reward_config, _unlock_id,
                                                 _unlock_index, has_claim);
    if (_next_reward_config == nullptr || _next_vip_reward_config == nullptr) return;
    _is_vip = _battle_pass_data->VipLevel > 0;
    if (_vip_text != nullptr && _is_vip) _vip_text->SetText("Activated");
    if (_vip_icon != nullptr)
        _vip_icon->SetSprite(find_sprite("RizeMainBattleAtlas",
                                         _is_vip ? "rize_main_vip_inactivated" : "rize_main_invalid_vip"));

    const auto& second_last = _battle_pass_config_list[_battle_pass_config_list.size() - 2];
    const bool second_last_claimed = BattlePassExtension::IsFullyClaimed(*_battle_pass_data, second_last->ID);
    const std::int32_t bonus_status =
        BattlePassExtension::EnsureReward(*_battle_pass_data, _bonus_battle_pass_config->ID).Status;
    // The bonus box opens only after the row before it is fully claimed, which for a VIP means
    // both tracks.
    _bonus_unlock = second_last_claimed && bonus_status == Common::RewardStatus_Unlock;

    // Must come before the item loop. An item shows a button when it is the next reward but does
    // not hide the free one otherwise, so without this a button could stay on a row already
    // claimed.
    LobbyMainCommon::SetActive(_claim, false);
    LobbyMainCommon::SetActive(_vip_claim, false);
    for (const auto& row : _battle_pass_config_list) {
        auto it = _battle_pass_map.find(row->ID);
        if (it == _battle_pass_map.end() || it->second.Item == nullptr) continue;
        // All items get the same values, so at most one row per track matches the next ID and
        // takes the button, given unique row IDs.
        it->second.Item->Refresh(_unlock_index, _next_reward_config->Index, _next_vip_reward_config->Index,
                                 _next_reward_config->ID, _next_vip_reward_config->ID);
    }
    // Row positions are relative to the item box, which starts at -_top_height, so that is added
    // to reach content coordinates: row -600 and top height 200 put the marker at -800. With
    // nothing unlocked it rests at -200, the upper edge of the box.
    set_y(_current_index, row_y(_unlock_id) - _top_height);
    Logger::Log("vip_claim_id: " + std::to_string(_next_vip_reward_config->ID) +
                ", claim_id: " + std::to_string(_next_reward_config->ID));

    // Only the first refresh chooses the scroll position; later ones leave the player where they
    // scrolled.
    if (!_init) {
        std::int32_t target = _next_reward_config->ID;
        // Starts at the earlier of the two next rewards, comparing row IDs. With free 12, VIP 10
        // and unlock 15 the window opens at 10. A target at or past the unlock row, or on the
        // bonus, is replaced by the unlock row.
        if (_is_vip) target = std::min(target, _next_vip_reward_config->ID);
        if (target >= _unlock_id || target >= _bonus_battle_pass_config->ID) target = _unlock_id;
        set_y(_content, scroll_target_y(target));
        _init = true;
    }

    // Follows the same rule as has_claim in GetBattlePassUnlockData, so the two have to change
    // together or the lobby box and this window would disagree.
    bool pending = false;
    if (second_last_claimed)
        pending = bonus_status == Common::RewardStatus_Unlock;
    else
        pending =
            BattlePassExtension::EnsureReward(*_battle_pass_data, _next_reward_config->ID).Status ==
                Common::RewardStatus_Unlock ||
            (_is_vip && BattlePassExtension::EnsureReward(*_battle_pass_data, _next_vip_reward_config->ID)
                                .VipRewardStatus == Common::RewardStatus_Unlock);
    refresh_progress(pending);

    // Compares pointers, which works as long as the config hands out the same row objects on each
    // call.
    const bool next_is_bonus = _next_reward_config == _bonus_battle_pass_config;
    LobbyMainCommon::SetActive(_bonus_icon, next_is_bonus);
    LobbyMainCommon::SetActive(_level_icon, !next_is_bonus);
    if (!next_is_bonus && _level_text != nullptr)
        _level_text->SetText(std::to_string(_next_reward_config->Index));

    // Stays -1 when nothing is unlocked, so position + 1 is the first row. With five rows and the
    // unlock point at position 2, the price comes from position 3.
    std::int32_t position = -1;
    for (std::size_t i = 0; i < _battle_pass_config_list.size(); ++i)
        if (_battle_pass_config_list[i]->ID == _unlock_id) position = static_cast<std::int32_t>(i);
    if (position < static_cast<std::int32_t>(_battle_pass_config_list.size()) - 1) {
        const auto& next = _battle_pass_config_list[static_cast<std::size_t>(position + 1)];
        if (_price_text != nullptr) _price_text->SetText(std::to_string(next->AdvancedOpenCostSone));
        _pay_advance_id = next->ID;
    }
    // The next row being the bonus means no ordinary level is left to buy, so the marker shows the
    // bonus sign instead of a price and stops reacting to clicks.
    if (_pay_advance_id == _bonus_battle_pass_config->ID) {
        LobbyMainCommon::SetActive(_price_group, false);
        LobbyMainCommon::SetActive(_bonus_object, true);
        if (_current_index_button) _current_index_button->SetInteractable(false);
        LobbyMainCommon::SetActive(_idle_effect, false);
    } else {
        LobbyMainCommon::SetActive(_idle_effect, true);
        if (_idle_effect != nullptr)
            if (auto* particles = _idle_effect->GetComponent<platform::engine::ParticleSystem>()) {
                // Stopped first so that the effect starts over rather than carrying on.
                particles->Stop();
                particles->Play();
            }
    }
    // The box animation is played only while the window is visible.
    if (gameObject().IsActiveInHierarchy()) {
        if (_animator != nullptr)
            _animator->Play(_bonus_unlock ? "RizeMain_BattlePass_BoxOpen" : "RizeMain_BattlePass_BoxNon");
        if (_bonus_button != nullptr) _bonus_button->SetInteractable(_bonus_unlock);
    }
}

// A waiting reward shows the claim text on a full bar. Otherwise 30 coins of 120 fill a quarter,
// 120 of a 480 wide bar. With 150 of 120 the bar is held at full while the text keeps the real
// count, and a target of 0 also leaves it full, avoiding a division by zero.
void RizeMainBattlePassMain::refresh_progress(bool pending) {
    float fraction = 1.0f;
    if (pending) {
        if (_progress_text) _progress_text->SetText(ClaimRewardText);
    } else {
        const std::int32_t target = _next_reward_config->UnlockMedalCount;
        if (_progress_text)
            _progress_text->SetText(std::to_string(_battle_pass_data->BpCoin) + "/" + std::to_string(target));
        if (target != 0)
            fraction = std::clamp(static_cast<float>(_battle_pass_data->BpCoin) / static_cast<float>(target),
                                  0.0f, 1.0f);
    }
    if (_progress_fill != nullptr)
        _progress_fill->SetSizeDelta({_progress_total_width * fraction, _progress_fill->SizeDelta().y});
}

void RizeMainBattlePassMain::on_claim_clicked() {
    if (!_in_animation) claim_reward(0, false);
}

void RizeMainBattlePassMain::on_vip_claim_clicked() {
    if (!_in_animation) claim_reward(1, false);
}

// Checks and sends one claim. Level 0 means the free track and above 0 the VIP track, and
// is_full_level chooses the bonus row over the next one. The record is not changed here beyond
// adding a missing entry; the statuses change when the reply arrives.
void RizeMainBattlePassMain::claim_reward(std::int32_t reward_vip_level, bool is_full_level) {
    SendLobbyFTEEvent(Framework(), FTEStep::ClaimBPReward);
    const auto& player = _common_data ? _common_data->PlayerData() : nullptr;
    if (!_usable || player == nullptr || _battle_pass_data == nullptr) return;
    const bool vip_track = reward_vip_level > 0;
    const BattlePassConfigPtr row = is_full_level
                                        ? _bonus_battle_pass_config
                                        : (vip_track ? _next_vip_reward_config : _next_reward_config);
    if (row == nullptr) return;
    const std::shared_ptr<IntV3> reward = vip_track ? row->VIPRewardList : row->RewardList;
    const auto& entry = BattlePassExtension::EnsureReward(*_battle_pass_data, row->ID);
    const std::int32_t status = vip_track ? entry.VipRewardStatus : entry.Status;
    // Taken before sending, because the reply overwrites the shared record and the reward windows
    // want the earlier state.
    std::shared_ptr<Common::PlayerData> origin = player->Clone();
    // A claim that is not unlocked, or a VIP claim without VIP, is answered here with the text for
    // a state error and no request is sent.
    if (status != Common::RewardStatus_Unlock || (vip_track && !_is_vip)) {
        toast(LobbyResultText(Common::Result_StateError));
        return;
    }
    ProtocolManager* protocol = _protocol_manager();
    if (protocol == nullptr) return;
    auto c2s = std::make_shared<Protocol::C2S_BattlePassClaimReward>();
    c2s->BattlePassRewardId = row->ID;
    c2s->RewardVipLevel = reward_vip_level;
    const std::int32_t row_id = row->ID;
    // The reply may come after this window closed; the framework outlives it.
    DIDadezazev::Framework* framework = Framework();
    // Row ID, track, reward and snapshot are captured by value: by the time of the reply the
    // window's next-reward members may point to other rows.
    protocol->Send<Protocol::S2C_BattlePassClaimReward>(
        c2s, [framework, row_id, vip_track, reward,
              origin](const std::shared_ptr<Protocol::S2C_BattlePassClaimReward>& s2c) {
            apply_claim_reply(framework, row_id, vip_track, reward, origin, s2c);
        });
}

void RizeMainBattlePassMain::on_bonus_click() {
    if (_in_animation || !_usable || _bonus_battle_pass_config == nullptr) return;
    // An open box is claimed on the VIP track for a VIP and on the free track otherwise. A closed
    // one only previews its chest, and does nothing if the reward is not a chest.
    if (_bonus_unlock) {
        claim_reward(_is_vip ? 1 : 0, true);
        return;
    }
    const auto& reward =
        _is_vip ? _bonus_battle_pass_config->VIPRewardList : _bonus_battle_pass_config->RewardList;
    if (reward == nullptr || reward->V1 != Common::BattlePassRewardType_TreasureChest ||
        UIManager() == nullptr)
        return;
    if (auto* window = UIManager()->OpenWindow<RizeMainStoreCardDetail>(RizeMainStoreCardDetail::WindowPath))
        window->InitTreasure(reward->V2, true, 0);
}

void RizeMainBattlePassMain::on_current_index_click() {
    if (_in_animation || !_usable || UIManager() == nullptr || _battle_pass_data == nullptr) return;
    auto* window = UIManager()->OpenWindow<RizeMainPayAdvanceUI>(RizeMainPayAdvanceUI::WindowPath);
    if (window == nullptr) return;
    // Adds the entry first, because the result of Find on the next line is dereferenced without a
    // check.
    BattlePassExtension::EnsureReward(*_battle_pass_data, _pay_advance_id);
    window->Init(*_battle_pass_data->RewardDict.Find(_pay_advance_id), _pay_advance_id,
                 _bonus_battle_pass_config->Index, weak_callback([this] { unlock_callback(); }));
}

// Starts the sequence after a purchase: the marker closes, a notice opens after a delay, and
// closing the notice leads to on_unlock_animation_finished. Input stays blocked from here until
// the last delayed call of that method.
void RizeMainBattlePassMain::unlock_callback() {
    _in_animation = true;
    if (_current_index_animator != nullptr) _current_index_animator->Play("Close");
    if (UIManager() == nullptr) return;
    // Read now and captured, so the choice of notice reflects the moment of the purchase callback.
    const bool vip = _battle_pass_data != nullptr && _battle_pass_data->VipLevel > 0;
    UIManager()->DelayCall(
        weak_callback([this, vip] {
            auto* notice = UIManager()->OpenWindow<RizeMainPayAdvanceUnlockUI>(
                vip ? RizeMainPayAdvanceUnlockUI::VipPath : RizeMainPayAdvanceUnlockUI::CommonPath);
            // With no notice there is no close event to continue from, so the next step is called
            // directly. Otherwise _in_animation would stay set and the window could not be closed.
            if (notice == nullptr) {
                on_unlock_animation_finished(*this);
                return;
            }
            notice->OnWindowClose.AddListener(
                weak_callback([this](WindowUI& window) { on_unlock_animation_finished(window); }));
        }),
        1000);
}

void RizeMainBattlePassMain::on_unlock_animation_finished(WindowUI& window) {
    (void)window;
    const auto& player = _common_data ? _common_data->PlayerData() : nullptr;
    if (player != nullptr && player->BattlePassData != nullptr && _config_manager != nullptr) {
        bool has_claim = false;
        // The purchase has moved the unlock point, so it is computed again before scrolling; the
        // members still hold the values of the last refresh.
        BattlePassExtension::GetBattlePassUnlockData(
            *player->BattlePassData, *player, _config_manager->Tables(), _next_reward_config,
            _next_vip_reward_config, _unlock_id, _unlock_index, has_claim);
    }
    if (_content != nullptr) {
        // Ends an earlier scroll first, so that two tweens do not move the content at once.
        _scroll_tween.Kill();
        _scroll_tween =
            platform::engine::Tweens::AnchorPos(*_content, {0.0f, scroll_target_y(_unlock_id)}, 0.5f);
    }
    if (UIManager() == nullptr) return;
    // Copied because a refresh before the delayed call could move _unlock_id to another row.
    const std::int32_t unlock_id = _unlock_id;
    UIManager()->DelayCall(weak_callback([this, unlock_id] {
                               auto it = _battle_pass_map.find(unlock_id);
                               if (it != _battle_pass_map.end() && it->second.Item != nullptr)
                                   it->second.Item->PlayUnlockEffect();
                           }),
                           100);
    // Runs later than the row effect, with a delay of 500 against 100. The notice triggers the
    // refresh that moves the marker to its new row, and input is released only after that.
    UIManager()->DelayCall(weak_callback([this] {
                               if (_current_index_animator != nullptr) _current_index_animator->Play("Open");
                               if (_common_data)
                                   _common_data->NotifyPropertyChanged(CommonShareData::PlayerDataProperty);
                               _in_animation = false;
                           }),
                           500);
}

void RizeMainBattlePassMain::on_player_data_modify(const std::shared_ptr<Common::PlayerData>& player_data) {
    // Compares the record held since the last refresh with the incoming one, so it must run before
    // Refresh replaces the pointer. The change to VIP is noticed when the update brings a new
    // record object; if both are the same object the two values are equal.
    const bool was_vip = _battle_pass_data != nullptr && _battle_pass_data->VipLevel > 0;
    const bool is_vip =
        player_data && player_data->BattlePassData && player_data->BattlePassData->VipLevel > 0;
    if (!was_vip && is_vip && UIManager() != nullptr)
        UIManager()->OpenWindow<RizeMainPayAdvanceUnlockUI>(RizeMainPayAdvanceUnlockUI::VipPath);
    Refresh();
}

void RizeMainBattlePassMain::on_tick(float dt) {
    (void)dt;
    // The tick length is not needed, since the clock and countdown are computed from the current
    // time.
    FixedUpdate();
}

void RizeMainBattlePassMain::FixedUpdate() {
    if (!gameObject().IsActiveInHierarchy()) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Turns the hand by -30 degrees per second, one full turn in 12 seconds. At second 13 the
    // product is -390, and fmod brings it to -30, keeping the sign.
    if (_clock_minute != nullptr)
        _clock_minute->SetLocalRotationZ(
            std::fmod(static_cast<float>(local.tm_sec) * 360.0f * 5.0f / -60.0f, 360.0f));
    // Uses server time in milliseconds, so changing the device clock does not move the end of the
    // season. At 0 or below the end text replaces the countdown and the activation button
    // disappears.
    const std::int64_t remaining =
        _end_data_time * 1000 - (_common_data ? _common_data->GetServerTimestamp() : 0);
    const bool ended = remaining <= 0;
    LobbyMainCommon::SetActive(_count_down, !ended);
    LobbyMainCommon::SetActive(_end_text, ended);
    LobbyMainCommon::SetActive(_activation, !ended);
    if (!ended && _count_down_text != nullptr) _count_down_text->SetText(format_count_down(remaining));
}

void RizeMainBattlePassMain::toast(const std::string& text) {
    if (UIManager() != nullptr) UIManager()->AddCommonMessage(text);
}

}  // namespace DIDadezazev
