/*
 * Declares the row view that RizeMainBattlePassMain creates for each row except the bonus. The
 * window calls Show once after creation and Refresh whenever the player's data changes, passing
 * the same unlock point and next rewards to all rows so that each can tell whether it is the one
 * to claim. The node pointers are plain observers that may be null when the template lacks a node.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/config/records/TarvaneBattlePassConfig.h"
#include "framework/ui/BaseUI.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
// Forward declarations are enough here, since the header only holds pointers to these types.
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform::engine

namespace DIDadezazev {

class RizeMainChestUI;
class CommonShareData;
class ConfigManager;

// One row of the battle pass: its level, a free and a VIP reward cell with their marks, and which
// of the window's floating claim buttons stands over which cell.
class RizeMainBattlePassItemUI : public BaseUI {
public:
    static constexpr const char* TemplatePath = "RizeMain/RizeMain_BattlePassItem";
    // Shown when a reached reward is clicked while an earlier one on the same track is still
    // unclaimed.
    static constexpr const char* ClaimPreviousText = "Please claim the previous unlocked reward first.";

    using BaseUI::Show;
    // The using declaration above keeps the base class's Show overloads callable, which this one
    // would otherwise hide.
    void Show(const std::shared_ptr<const TarvaneBattlePassConfig>& battle_pass_config,
              platform::engine::GameObject* claim, platform::engine::GameObject* vip_claim,
              platform::engine::GameObject* parent, std::function<void()> on_claim_clicked,
              std::function<void()> on_vip_claim_clicked);
    // The unlock index is the Index of the furthest open row. The claim pairs give Index and ID of
    // the next unclaimed row, one pair per track: the index is compared with the unlock point, the
    // ID selects the row.
    void Refresh(std::int32_t unlock_index, std::int32_t claim_index, std::int32_t vip_claim_index,
                 std::int32_t claim_id, std::int32_t vip_claim_id);
    void PlayUnlockEffect();
    void on_vip_reward_click();
    void on_free_reward_click();

    // Null until Show has been given a row.
    const std::shared_ptr<const TarvaneBattlePassConfig>& Config() const { return _battle_pass_config; }
    bool RewardToClaim() const { return _reward_to_claim; }
    bool VipRewardToClaim() const { return _vip_reward_to_claim; }
    // Null before on_create, and whatever register_button returned after it.
    platform::engine::Button* FreeButton() const { return _free_reward_box; }
    platform::engine::GameObject* VipLock() const { return _vip_lock; }

protected:
    void on_create() override;

private:
    void show_cell(const std::shared_ptr<IntV3>& reward, platform::engine::Image* icon,
                   platform::engine::GameObject* reward_object, platform::engine::GameObject* chest_object,
                   RizeMainChestUI* chest, platform::engine::Text* amount);
    void place_claim(platform::engine::GameObject* claim, platform::engine::RectTransform* container,
                     platform::engine::RectTransform* reward_box);
    static bool is_chest(const std::shared_ptr<IntV3>& reward);
    void open_chest_detail(const std::shared_ptr<IntV3>& reward);
    void toast(const char* text);

    platform::engine::Animator* _animator = nullptr;
    platform::engine::Image* _vip_icon = nullptr;
    platform::engine::Image* _free_icon = nullptr;
    platform::engine::GameObject* _vip_reward = nullptr;
    platform::engine::GameObject* _free_reward = nullptr;
    platform::engine::GameObject* _vip_treasure_chest = nullptr;
    platform::engine::GameObject* _free_treasure_chest = nullptr;
    // Created in on_create only when the matching chest node exists.
    RizeMainChestUI* _vip_chest = nullptr;
    RizeMainChestUI* _free_chest = nullptr;
    platform::engine::Text* _index_text = nullptr;
    platform::engine::Text* _vip_reward_amount = nullptr;
    platform::engine::Text* _free_reward_amount = nullptr;
    platform::engine::Button* _free_reward_box = nullptr;
    platform::engine::Button* _vip_reward_box = nullptr;
    // The window's two floating buttons, shared with the other rows and not owned here.
    platform::engine::GameObject* _claim = nullptr;
    platform::engine::GameObject* _vip_claim = nullptr;
    platform::engine::RectTransform* _claim_rect = nullptr;
    platform::engine::RectTransform* _vip_claim_rect = nullptr;
    platform::engine::GameObject* _parent = nullptr;
    platform::engine::RectTransform* _rect_parent = nullptr;
    platform::engine::RectTransform* _item_box_rect = nullptr;
    // Taken from the record at each Refresh; the click handlers use this stored value.
    bool _is_vip = false;
    platform::engine::RectTransform* _free_box = nullptr;
    platform::engine::RectTransform* _vip_box = nullptr;
    platform::engine::RectTransform* _reward_vip_box = nullptr;
    platform::engine::RectTransform* _free_vip_box = nullptr;
    platform::engine::GameObject* _vip_checked = nullptr;
    platform::engine::GameObject* _vip_lock = nullptr;
    platform::engine::GameObject* _free_checked = nullptr;
    platform::engine::GameObject* _free_lock = nullptr;
    platform::engine::GameObject* _unlock_index = nullptr;
    std::shared_ptr<const TarvaneBattlePassConfig> _battle_pass_config;
    // The player's own record as of the last Refresh, not a copy. A claim reply can put a new
    // object in the player data, so Refresh fetches it again.
    std::shared_ptr<Common::BattlePassData> _battle_pass_data;
    std::shared_ptr<CommonShareData> _data;
    // Points to the same transform as _rect_parent and supplies the row's y to place_claim.
    platform::engine::RectTransform* _current_recttransform = nullptr;
    platform::engine::RectTransform* _parent_recttransform = nullptr;
    std::function<void()> _on_claim_clicked;
    std::function<void()> _on_vip_claim_clicked;
    // True when this row is its track's next reward and has been reached, so a click claims it.
    bool _reward_to_claim = false;
    bool _vip_reward_to_claim = false;
    // Wider than the flags above: reached and unclaimed, even if an earlier row must be claimed
    // first.
    bool _claimable = false;
    bool _vip_claimable = false;
    ConfigManager* _config_manager = nullptr;
    platform::engine::RectTransform* _unlock_rt = nullptr;
};

}  // namespace DIDadezazev
