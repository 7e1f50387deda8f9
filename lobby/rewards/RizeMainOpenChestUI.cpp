/*
 * Plays a chest opening as a series of taps that ends in a summary of the rewards. Init or
 * InitOnlyReward stores and sorts the list, reports the whole gain at once and points
 * _current_index at the last entry, or at -1 when there is nothing to reveal. Each tap on the mask
 * then reveals one reward and lowers the index; below 0 the next tap builds the summary grid, and
 * one more closes the window. The reveals share the origin record: each card advances it and hands
 * it back for the next.
 */
#include "lobby/rewards/RizeMainOpenChestUI.h"

#include <algorithm>

#include "framework/config/ConfigManager.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/rewards/RizeMainCommonRewardCellUI.h"
#include "lobby/rewards/RizeMainMapCardRowUI.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/LayoutGroup.h"

namespace DIDadezazev {

using platform::engine::LayoutRebuilder;
using platform::engine::RectTransform;
using platform::engine::Transform;

namespace {

constexpr float CurrencyCellWidth = 146.0f;
constexpr float CurrencyCellHeight = 210.0f;

struct RewardRank {
    bool is_card = false;
    std::int32_t rare = 0;
    std::int32_t id = 0;
};

// An unknown id gets the rank of a currency, sorted by its own id, so the reward is kept.
RewardRank rank_of(const Common::RewardData& reward, const IConfigSource& config) {
    const auto row = config.Config<TarvaneResourceConfig>(reward.Id);
    if (!row) return {false, 0, reward.Id};
    return {row->Type != Common::ResourceType_Currency, row->CardRare, row->ID};
}

}  // namespace

// Puts cards first, rarest in front, then currencies by falling id. Reveals run from the back and
// the summary from the front: cards of rarity 3 and 1 with currencies 2 and 1 are revealed as
// currency 1, currency 2, rarity 1, rarity 3, while the summary starts with rarity 3. Cards of
// equal rarity keep their given order.
void RizeMainOpenChestUI::SortRewards(RewardDataList& reward_list, const IConfigSource& config) {
    // Nulls must go first, because the comparison dereferences the entries.
    std::erase(reward_list, nullptr);
    std::stable_sort(reward_list.begin(), reward_list.end(), [&config](const auto& a, const auto& b) {
        const RewardRank ra = rank_of(*a, config);
        const RewardRank rb = rank_of(*b, config);
        if (ra.is_card != rb.is_card) return ra.is_card;
        return ra.is_card ? ra.rare > rb.rare : ra.id > rb.id;
    });
}

void RizeMainOpenChestUI::on_create() {
    Property().UseCommonAnimation = false;
    _config_manager = Framework() ? Framework()->ConfigManager() : nullptr;
    if (Framework() && Framework()->ShareDataManager())
        _common_data = Framework()->ShareDataManager()->Data<CommonShareData>();
    _content = dynamic_cast<RectTransform*>(&transform());
    _reward_group = transform().Find("RewardGroup");
    _reward_group_recttransform = dynamic_cast<RectTransform*>(_reward_group);
    _animator = gameObject().GetComponent<platform::engine::Animator>();
    _reward_cell =
        create_ui<RizeMainCommonRewardCellUI>(RizeMainCommonRewardCellUI::TemplatePath, "RewardArea");
    // The reveal cell fills its area (its template is sized for the summary grid).
    if (auto* cell_rect = _reward_cell ? dynamic_cast<RectTransform*>(&_reward_cell->transform()) : nullptr) {
        cell_rect->SetAnchorMin({0.0f, 0.0f});
        cell_rect->SetAnchorMax({1.0f, 1.0f});
        cell_rect->SetSizeDelta({0.0f, 0.0f});
        cell_rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    _dot_text = find_component<platform::engine::Text>("RewardBoxGroup/RedDot/RewardNumber");
    _continue_button_recttransform = dynamic_cast<RectTransform*>(transform().Find("CountinueButton"));
    _reward_box = find_component<platform::engine::Image>("RewardBoxGroup/RewardBox");
    _reward_box_open = find_component<platform::engine::Image>("RewardBoxGroup/RewardBoxOpen");
    _line_box = transform().Find("RewardGroup/Viewport/Content");
    // Rows are looked up as Line1, Line2 and so on up to the first missing name, so a gap in the
    // numbering leaves the later rows out.
    for (int i = 1; _line_box != nullptr; ++i) {
        Transform* row = _line_box->Find("Line" + std::to_string(i));
        if (row == nullptr) break;
        _row_list.push_back({row, dynamic_cast<RectTransform*>(row), {}});
    }
    _button_mask = register_button("MaskButton", weak_callback([this] { OnMaskClicked(); }));
    register_button("CountinueButton", weak_callback([this] { Close(); }));
    play_state("Common_RewardBoxGroup_Appear");
    play_sound("OpenTreasure_Drop");
}

void RizeMainOpenChestUI::on_open() {
    // Without a chest to open, the first tap is made here. InitOnlyReward has to run before the
    // window opens for this to happen.
    if (_only_reward) OnMaskClicked();
}

void RizeMainOpenChestUI::Init(RewardDataList reward_list, const PlayerDataPtr& origin_player_data,
                               std::int32_t reason, std::int32_t chest_level, bool close_instead_complete) {
    _only_reward = false;
    _close_instead_complete = close_instead_complete;
    keep_rewards(std::move(reward_list), origin_player_data);
    const std::string level = std::to_string(chest_level + 1);
    set_chest_sprite(_reward_box, "reward_box_" + level);
    set_chest_sprite(_reward_box_open, "reward_box_open_" + level);
    report_item_change(reason);
}

void RizeMainOpenChestUI::InitOnlyReward(RewardDataList reward_list, const PlayerDataPtr& origin_player_data,
                                         std::int32_t reason, std::int32_t) {
    _only_reward = true;
    keep_rewards(std::move(reward_list), origin_player_data);
    const bool has_card = std::any_of(_reward_list.begin(), _reward_list.end(),
                                      [](const auto& reward) { return reward->Id >= 100; });
    // With no id of 100 or more the reveals are skipped and the first tap goes straight to the
    // summary. This must follow keep_rewards, which sets the index.
    if (!has_card) _current_index = -1;
    if (_reward_box && _reward_box->transform().Parent())
        _reward_box->transform().Parent()->gameObject().SetActive(false);
    report_item_change(reason);
}

void RizeMainOpenChestUI::keep_rewards(RewardDataList reward_list, const PlayerDataPtr& origin_player_data) {
    _reward_list = std::move(reward_list);
    _origin_player_data = origin_player_data;
    // Nulls are removed with or without config, since later steps read the entries unchecked.
    if (_config_manager != nullptr)
        SortRewards(_reward_list, _config_manager->Tables());
    else
        std::erase(_reward_list, nullptr);
    _current_index = static_cast<std::int32_t>(_reward_list.size()) - 1;
    // Before the first tap the red dot tells how many rewards the chest holds (the template's
    // "0" read as an empty chest); each tap then counts down the rewards still to come.
    if (_dot_text) _dot_text->SetText(std::to_string(_reward_list.size()));
}

// Runs as the last step of both Init methods, so the gain is sent when the window is filled and
// does not depend on how far the player taps.
void RizeMainOpenChestUI::report_item_change(std::int32_t reason) {
    SendLobbyItemChange(Framework(), _reward_list, _common_data ? _common_data->PlayerData() : nullptr,
                        reason, false);
}

void RizeMainOpenChestUI::set_chest_sprite(platform::engine::Image* image, const std::string& sprite_name) {
    auto sprite = UIManager() ? UIManager()->FindSprite("CommonAtlas", sprite_name, false) : nullptr;
    if (!sprite) Logger::Error("Not find sprite: " + sprite_name);
    if (image) image->SetSprite(sprite);
}

void RizeMainOpenChestUI::play_state(const char* state) {
    if (_animator && _animator->IsEnabledSelf()) _animator->Play(state);
}

void RizeMainOpenChestUI::set_active(const char* path, bool active) {
    if (Transform* node = transform().Find(path)) node->gameObject().SetActive(active);
}

// Takes one step per tap. For a chest with three rewards, taps 1 to 3 reveal them, tap 4 shows the
// summary and tap 5 closes; with _close_instead_complete tap 4 already closes.
void RizeMainOpenChestUI::OnMaskClicked() {
    const auto count = static_cast<std::int32_t>(_reward_list.size());
    if (_current_index >= 0) {
        reveal_next();
    } else if (_already_in_complete) {
        Close();
    } else if (_only_reward) {
        _already_in_complete = true;
        only_reward_complete();
    } else {
        play_state("Common_RewardBoxGroup_Fly");
        // What the fly clip shows: the reveal and the chest give way to the summary.
        set_active("RewardArea", false);
        if (_reward_box_open) _reward_box_open->gameObject().SetActive(false);
        if (_dot_text) _dot_text->SetText(std::to_string(count));
        // Set before complete, so that the next tap closes the window even if complete returns
        // early.
        _already_in_complete = true;
        complete();
    }
}

void RizeMainOpenChestUI::reveal_next() {
    const auto count = static_cast<std::int32_t>(_reward_list.size());
    // Only the first reveal of a chest opens it; the index still points at the last entry then.
    if (!_only_reward && _current_index == count - 1) {
        play_state("Common_RewardBoxGroup_Interactable");
        play_sound("OpenTreasure_Open");
        // What the opening clip shows: the chest opens and the reveal area appears.
        if (_reward_box) _reward_box->gameObject().SetActive(false);
        if (_reward_box_open) _reward_box_open->gameObject().SetActive(true);
    } else {
        play_state("Common_RewardBoxGroup_Click");
    }
    // The index equals the number of rewards still to come: three rewards show 2, 1 and 0.
    if (_dot_text) _dot_text->SetText(std::to_string(_current_index));
    set_active("RewardArea", true);
    // The card view returns the advanced record, and storing it makes a second reward of the same
    // card go on from the level just reached.
    if (_reward_cell)
        _reward_cell->Refresh(
            _reward_list[static_cast<std::size_t>(_current_index)], _origin_player_data,
            weak_callback([this](const PlayerDataPtr& origin) { _origin_player_data = origin; }));
    --_current_index;
}

void RizeMainOpenChestUI::only_reward_complete() {
    // With the animator off, play_state does nothing from here on.
    if (_animator) _animator->SetEnabled(false);
    if (_reward_group) _reward_group->gameObject().SetActive(true);
    if (_reward_box && _reward_box->transform().Parent())
        _reward_box->transform().Parent()->gameObject().SetActive(false);
    if (_continue_button_recttransform) _continue_button_recttransform->gameObject().SetActive(false);
    set_active("CountinueLabel", true);
    set_active("RewardArea", false);
    complete();
}

void RizeMainOpenChestUI::complete() {
    if (_close_instead_complete) {
        Close();
        return;
    }
    if (_line_box == nullptr) return;
    if (_reward_group) _reward_group->gameObject().SetActive(true);
    if (_row_list.empty()) {
        // A template without rows still shows its rewards: the first row is made here.
        if (auto* row = create_ui<RizeMainMapCardRowUI>(RowTemplatePath, _line_box))
            _row_list.push_back({&row->transform(), dynamic_cast<RectTransform*>(&row->transform()), {}});
        if (_row_list.empty()) return;
    }
    const std::size_t reward_count = _reward_list.size();
    // Covers the slots of the existing rows, or the rewards if those are more. If ColumnCount were
    // 4, two rows and five rewards would give 8: five are placed, and the sixth step hides the
    // rest and leaves the loop.
    const std::size_t placed = std::max(ColumnCount * _row_list.size(), reward_count);
    std::size_t row = 0;
    int column = 0;
    for (std::size_t b = 0; b < placed; ++b) {
        if (b < reward_count) {
            place_reward(b, row, column);
        } else {
            hide_unused(row, column);
            break;
        }
    }
    rebuild_layouts();
}

// Places one reward and moves row and column on for the caller. When the row is full it takes the
// next one, making it if needed; if that fails the reward is skipped and the position stays, so
// the next call tries again.
void RizeMainOpenChestUI::place_reward(std::size_t index, std::size_t& row, int& column) {
    if (column >= ColumnCount) {
        if (row + 1 >= _row_list.size()) {
            auto* made = create_ui<RizeMainMapCardRowUI>(RowTemplatePath, _line_box);
            if (made == nullptr) return;
            _row_list.push_back({&made->transform(), dynamic_cast<RectTransform*>(&made->transform()), {}});
        }
        ++row;
        column = 0;
    }
    // Taken only after a row may have been added, since push_back can move the rows and leave an
    // earlier reference dangling.
    CompleteRow& target = _row_list[row];
    const auto& reward = _reward_list[index];
    const auto config =
        _config_manager ? _config_manager->Tables().Config<TarvaneResourceConfig>(reward->Id) : nullptr;
    Transform* cell = nullptr;
    // A card gets a plain tile rather than the gained-card view, which would add its count to the
    // origin record a second time.
    if (config && config->Type != Common::ResourceType_Currency) {
        if (auto* tile =
                create_ui<RizeMianCommonUnit>(RizeMianCommonUnit::TemplatePath, target.RowTransform)) {
            tile->Refresh(config, true, reward->Count);
            cell = &tile->transform();
        }
    } else if (auto* reward_cell = create_ui<RizeMainCommonRewardCellUI>(
                   RizeMainCommonRewardCellUI::TemplatePath, target.RowTransform)) {
        reward_cell->Refresh(reward, _origin_player_data, nullptr);
        if (auto* rect = dynamic_cast<RectTransform*>(&reward_cell->transform()))
            rect->SetSizeDelta({CurrencyCellWidth, CurrencyCellHeight});
        cell = &reward_cell->transform();
    }
    if (cell != nullptr) target.CellList.push_back(cell);
    ++column;
}

// row and column name the first free slot; column may equal ColumnCount, and then only the rows
// below are hidden.
void RizeMainOpenChestUI::hide_unused(std::size_t row, int column) {
    CompleteRow& current = _row_list[row];
    for (int c = column; c < ColumnCount; ++c)
        if (static_cast<std::size_t>(c) < current.CellList.size())
            current.CellList[static_cast<std::size_t>(c)]->gameObject().SetActive(false);
    for (std::size_t r = row + 1; r < _row_list.size(); ++r)
        _row_list[r].RowTransform->gameObject().SetActive(false);
}

void RizeMainOpenChestUI::rebuild_layouts() {
    // Works from the inside out, so that each container is laid out after its children: the rows,
    // then the list that holds them, then the group.
    for (const CompleteRow& row : _row_list)
        if (row.RowRecttransform && row.RowTransform->gameObject().IsActiveInHierarchy())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*row.RowRecttransform);
    auto* line_rect = dynamic_cast<RectTransform*>(_line_box);
    if (line_rect) LayoutRebuilder::ForceRebuildLayoutImmediate(*line_rect);
    if (_reward_group_recttransform)
        LayoutRebuilder::ForceRebuildLayoutImmediate(*_reward_group_recttransform);
    // Needs the sizes just rebuilt. If the list is taller than the group around it, say 800
    // against 600, the group becomes the last of its siblings.
    if (line_rect && _reward_group_recttransform && _reward_group->Parent() &&
        _reward_group_recttransform->Size().y < line_rect->Size().y)
        _reward_group->SetSiblingIndex(_reward_group->Parent()->ChildCount() - 1);
}

}  // namespace DIDadezazev
