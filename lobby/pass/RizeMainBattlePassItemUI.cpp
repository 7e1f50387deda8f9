/*
 * Draws one pass row and routes clicks on its two reward cells. on_create resolves the template
 * nodes, Show binds a config row with the window's claim buttons and callbacks, and Refresh
 * applies the player's statuses; it does nothing until Show has supplied a row. Refresh also
 * stores the flags that the click handlers read later, so a click acts on the state of the last
 * Refresh. The two claim buttons are shared between rows: a row moves one onto its cell only when
 * it is that track's next reward.
 */
#include "lobby/pass/RizeMainBattlePassItemUI.h"

#include "framework/config/ConfigManager.h"
#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/pass/BattlePassExtension.h"
#include "lobby/pass/RizeMainChestUI.h"
#include "lobby/shop/RizeMainStoreCardDetail.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

namespace {

// Each path names both the clickable box and the parent of the Icon, Chest and StatusBox nodes
// looked up in on_create, so a rename in the template affects all of them.
constexpr const char* kVipReward = "ItemBox/VIPContainer/VIPBox/RewardBox/Reward";
constexpr const char* kFreeReward = "ItemBox/FreeContainer/FreeBox/RewardBox/Reward";
// A light grey, 200/255 or about 0.78 per channel at full opacity, used as the disabled colour of
// a claimed cell.
const platform::engine::Color kClaimedTint{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};

// A missing node is logged and answered with null. The members filled from here may therefore be
// null, and their uses have to allow for it.
platform::engine::GameObject* object_at(platform::engine::Transform& root, const std::string& path) {
    platform::engine::Transform* found = root.Find(path);
    if (found == nullptr) {
        Logger::Error("RizeMainBattlePassItemUI: not found [" + path + "]");
        return nullptr;
    }
    return &found->gameObject();
}

platform::engine::RectTransform* rect_of(platform::engine::GameObject* object) {
    return object ? &EnsureRectTransform(*object) : nullptr;
}

// Runs the layout at once instead of waiting for the engine's next pass, so that positions read
// afterwards are settled.
void rebuild(platform::engine::RectTransform* rect) {
    if (rect != nullptr) platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

void RizeMainBattlePassItemUI::on_create() {
    platform::engine::Transform& root = transform();
    _animator = gameObject().GetComponent<platform::engine::Animator>();
    _vip_icon = find_component<platform::engine::Image>(std::string(kVipReward) + "/Icon");
    _free_icon = find_component<platform::engine::Image>(std::string(kFreeReward) + "/Icon");
    // The same Icon node is fetched twice: as an Image to change its sprite, and as an object to
    // switch it on or off. The amount text is a child of it and disappears with it when the cell
    // shows a chest.
    _vip_reward = object_at(root, std::string(kVipReward) + "/Icon");
    _free_reward = object_at(root, std::string(kFreeReward) + "/Icon");
    _vip_treasure_chest = object_at(root, std::string(kVipReward) + "/Chest");
    _free_treasure_chest = object_at(root, std::string(kFreeReward) + "/Chest");
    // The chest views are built on nodes already in the template, and only where the node exists;
    // show_cell and Refresh check for null before using them.
    if (_vip_treasure_chest) _vip_chest = create_ui<RizeMainChestUI>(&_vip_treasure_chest->transform());
    if (_free_treasure_chest) _free_chest = create_ui<RizeMainChestUI>(&_free_treasure_chest->transform());
    _index_text = find_component<platform::engine::Text>("IndexBox/Index");
    _vip_reward_amount = find_component<platform::engine::Text>(std::string(kVipReward) + "/Icon/Amount");
    _free_reward_amount = find_component<platform::engine::Text>(std::string(kFreeReward) + "/Icon/Amount");
    _vip_checked = object_at(root, std::string(kVipReward) + "/StatusBox/Checked");
    _vip_lock = object_at(root, std::string(kVipReward) + "/StatusBox/Lock");
    _free_checked = object_at(root, std::string(kFreeReward) + "/StatusBox/Checked");
    _free_lock = object_at(root, std::string(kFreeReward) + "/StatusBox/Lock");
    _unlock_index = object_at(root, "IndexBox/Checked");
    _rect_parent = &EnsureRectTransform(gameObject());
    // place_claim reads the row's own vertical position through this pointer.
    _current_recttransform = _rect_parent;
    _item_box_rect = rect_of(object_at(root, "ItemBox"));
    _free_box = rect_of(object_at(root, "ItemBox/FreeContainer"));
    _vip_box = rect_of(object_at(root, "ItemBox/VIPContainer"));
    _reward_vip_box = rect_of(object_at(root, "ItemBox/VIPContainer/VIPBox/RewardBox"));
    _free_vip_box = rect_of(object_at(root, "ItemBox/FreeContainer/FreeBox/RewardBox"));
    // Without a framework both members stay null: Refresh then returns at once and show_cell skips
    // setting up the chest.
    if (DIDadezazev::Framework* framework = Framework()) {
        _config_manager = framework->ConfigManager();
        _data = framework->ShareDataManager()->Data<CommonShareData>();
    }
    // Goes from the inner boxes outwards, because a parent's layout depends on the sizes its
    // children have settled on.
    rebuild(_vip_box);
    rebuild(_free_box);
    rebuild(_item_box_rect);
    rebuild(_rect_parent);
    _vip_reward_box = register_button(kVipReward, [this] { on_vip_reward_click(); });
    _free_reward_box = register_button(kFreeReward, [this] { on_free_reward_click(); });
    // Found directly rather than through object_at, so a template without this effect logs
    // nothing. It stays hidden until PlayUnlockEffect.
    if (platform::engine::Transform* effect = root.Find("ep_UI_Common_Click")) {
        _unlock_rt = &EnsureRectTransform(effect->gameObject());
        effect->gameObject().SetActive(false);
    }
}

// Binds the row's fixed content: level number, rewards, shared buttons and callbacks. Locks, ticks
// and claim placement depend on the player and come from Refresh, which has to follow.
void RizeMainBattlePassItemUI::Show(const std::shared_ptr<const TarvaneBattlePassConfig>& battle_pass_config,
                                    platform::engine::GameObject* claim,
                                    platform::engine::GameObject* vip_claim,
                                    platform::engine::GameObject* parent,
                                    std::function<void()> on_claim_clicked,
                                    std::function<void()> on_vip_claim_clicked) {
    // Stored before the null test, so binding null also makes later Refresh calls return early.
    _battle_pass_config = battle_pass_config;
    if (battle_pass_config == nullptr) return;
    if (_index_text != nullptr) _index_text->SetText(std::to_string(battle_pass_config->Index));
    show_cell(battle_pass_config->VIPRewardList, _vip_icon, _vip_reward, _vip_treasure_chest, _vip_chest,
              _vip_reward_amount);
    show_cell(battle_pass_config->RewardList, _free_icon, _free_reward, _free_treasure_chest, _free_chest,
              _free_reward_amount);
    // These objects belong to the window and are handed to each of its rows; this row only moves
    // and toggles them.
    _claim = claim;
    _vip_claim = vip_claim;
    _claim_rect = rect_of(claim);
    _vip_claim_rect = rect_of(vip_claim);
    _parent = parent;
    _parent_recttransform = rect_of(parent);
    _on_claim_clicked = std::move(on_claim_clicked);
    _on_vip_claim_clicked = std::move(on_vip_claim_clicked);
}

// Fills one cell, either as a chest or as an icon with an amount, and switches the other form off.
// A null reward leaves the cell as it was.
void RizeMainBattlePassItemUI::show_cell(const std::shared_ptr<IntV3>& reward, platform::engine::Image* icon,
                                         platform::engine::GameObject* reward_object,
                                         platform::engine::GameObject* chest_object, RizeMainChestUI* chest,
                                         platform::engine::Text* amount) {
    if (reward == nullptr) return;
    if (is_chest(reward)) {
        LobbyMainCommon::SetActive(reward_object, false);
        LobbyMainCommon::SetActive(chest_object, true);
        // For a chest reward V2 is the ID of its chest config.
        if (chest != nullptr && _config_manager != nullptr)
            chest->Init(_config_manager->Config<TarvaneTreasureChestConfig>(reward->V2));
        return;
    }
    LobbyMainCommon::SetActive(reward_object, true);
    LobbyMainCommon::SetActive(chest_object, false);
    // For other rewards V2 picks the sprite and V3 is the amount: V2 = 7 and V3 = 50 give sprite
    // "store_7" and text "x50". If the sprite is missing the old picture stays, but the amount is
    // still updated.
    const std::string name = "store_" + std::to_string(reward->V2);
    if (auto sprite = find_sprite("IconAtlas", name, false)) {
        if (icon != nullptr) icon->SetSprite(sprite);
    } else {
        Logger::Error("Not find sprite " + name + " in atlas IconAtlas: ");
    }
    if (amount != nullptr) amount->SetText("x" + std::to_string(reward->V3));
}

void RizeMainBattlePassItemUI::Refresh(std::int32_t unlock_index, std::int32_t claim_index,
                                       std::int32_t vip_claim_index, std::int32_t claim_id,
                                       std::int32_t vip_claim_id) {
    if (_battle_pass_config == nullptr || _data == nullptr || _data->PlayerData() == nullptr) return;
    auto& player = *_data->PlayerData();
    // The new record goes into the shared player data itself, so the window and this row work on
    // one object.
    if (player.BattlePassData == nullptr) player.BattlePassData = std::make_shared<Common::BattlePassData>();
    _battle_pass_data = player.BattlePassData;
    _is_vip = _battle_pass_data->VipLevel > 0;
    const auto& entry = BattlePassExtension::EnsureReward(*_battle_pass_data, _battle_pass_config->ID);
    const std::int32_t status = entry.Status;
    const std::int32_t vip_status = entry.VipRewardStatus;
    const std::int32_t index = _battle_pass_config->Index;
    const std::int32_t id = _battle_pass_config->ID;

    // Claimable means reached and not yet taken, whether or not it is this row's turn. With unlock
    // index 5 and the next free reward on row 3, an unclaimed row 4 is claimable but not the one
    // to claim, so a click on it asks for the earlier reward first.
    _claimable = status != Common::RewardStatus_Claim && index <= unlock_index;
    _vip_claimable = vip_status != Common::RewardStatus_Claim && index <= unlock_index;

    if (_is_vip) {
        // When it is not this row's turn the shared button is left alone, since another row may
        // already have placed it. The window hides both buttons before it refreshes its rows.
        _vip_reward_to_claim = vip_claim_index <= unlock_index && id == vip_claim_id;
        if (_vip_reward_to_claim) place_claim(_vip_claim, _vip_box, _reward_vip_box);
    } else {
        LobbyMainCommon::SetActive(_vip_claim, false);
        _vip_reward_to_claim = false;
    }
    if (_vip_chest != nullptr) _vip_chest->Refresh(_vip_reward_to_claim);
    // The free track needs no VIP test. Matching the ID picks the single row, and the index
    // comparison rejects a next reward that lies beyond the unlock point.
    _reward_to_claim = claim_index <= unlock_index && id == claim_id;
    if (_reward_to_claim) place_claim(_claim, _free_box, _free_vip_box);
    if (_free_chest != nullptr) _free_chest->Refresh(_reward_to_claim);

    // One animation serves both cells, so a reward waiting on either track starts it.
    if (_animator != nullptr)
        _animator->Play(_reward_to_claim || _vip_reward_to_claim ? "Scanning" : "Empty");

    if (_vip_reward_box != nullptr) {
        if (vip_status == Common::RewardStatus_Claim) {
            _vip_reward_box->SetInteractable(false);
            _vip_reward_box->Colors.DisabledColor = kClaimedTint;
        } else {
            // A chest stays clickable before it is reached because a click then shows its
            // contents. Other rewards need the row to be reached and, on this track, VIP as well.
            _vip_reward_box->SetInteractable(is_chest(_battle_pass_config->VIPRewardList) ||
                                             (index <= unlock_index && _is_vip));
        }
    }
    if (_free_reward_box != nullptr) {
        if (status == Common::RewardStatus_Claim) {
            _free_reward_box->SetInteractable(false);
            _free_reward_box->Colors.DisabledColor = kClaimedTint;
        } else {
            _free_reward_box->SetInteractable(is_chest(_battle_pass_config->RewardList) ||
                                              index <= unlock_index);
        }
    }
    LobbyMainCommon::SetActive(_free_checked, status == Common::RewardStatus_Claim);
    LobbyMainCommon::SetActive(_vip_checked, vip_status == Common::RewardStatus_Claim);
    LobbyMainCommon::SetActive(_free_lock, status == Common::RewardStatus_Lock);
    // Without VIP the lock shows whatever the stored VIP status says.
    LobbyMainCommon::SetActive(_vip_lock, vip_status == Common::RewardStatus_Lock || !_is_vip);
    // The level mark follows the free status only, in line with how the unlock point is found.
    LobbyMainCommon::SetActive(_unlock_index, status != Common::RewardStatus_Lock);
}

// Moves a shared claim button over a cell by adding offsets: x from the container and the reward
// box, y from this row and the parent that holds the rows. Container 200 plus box 30 gives x 230;
// row -300 plus parent -120 gives y -420. A missing rect adds 0.
void RizeMainBattlePassItemUI::place_claim(platform::engine::GameObject* claim,
                                           platform::engine::RectTransform* container,
                                           platform::engine::RectTransform* reward_box) {
    if (claim == nullptr) return;
    claim->SetActive(true);
    const float x = (container ? container->AnchoredPosition().x : 0.0f) +
                    (reward_box ? reward_box->AnchoredPosition().x : 0.0f);
    const float y = (_current_recttransform ? _current_recttransform->AnchoredPosition().y : 0.0f) +
                    (_parent_recttransform ? _parent_recttransform->AnchoredPosition().y : 0.0f);
    EnsureRectTransform(*claim).SetAnchoredPosition({x, y});
}

// Called by the window after levels were unlocked, on the row that is now the unlock point.
void RizeMainBattlePassItemUI::PlayUnlockEffect() {
    if (_unlock_rt != nullptr) _unlock_rt->gameObject().SetActive(true);
}

bool RizeMainBattlePassItemUI::is_chest(const std::shared_ptr<IntV3>& reward) {
    return reward != nullptr && reward->V1 == Common::BattlePassRewardType_TreasureChest;
}

// The order of the tests matters: the next reward is claimed, a later reached one gets the
// reminder, and only then is a chest previewed. A player without VIP skips the reminder, so a
// reached VIP chest still opens its detail window.
void RizeMainBattlePassItemUI::on_vip_reward_click() {
    if (_vip_reward_to_claim) {
        if (_on_vip_claim_clicked) _on_vip_claim_clicked();
    } else if (_vip_claimable && _is_vip) {
        toast(ClaimPreviousText);
    } else if (_battle_pass_config && is_chest(_battle_pass_config->VIPRewardList)) {
        open_chest_detail(_battle_pass_config->VIPRewardList);
    }
}

// Same order as the VIP handler without the VIP condition, so the preview is left for chests that
// are not claimable.
void RizeMainBattlePassItemUI::on_free_reward_click() {
    if (_reward_to_claim) {
        if (_on_claim_clicked) _on_claim_clicked();
    } else if (_claimable) {
        toast(ClaimPreviousText);
    } else if (_battle_pass_config && is_chest(_battle_pass_config->RewardList)) {
        open_chest_detail(_battle_pass_config->RewardList);
    }
}

void RizeMainBattlePassItemUI::open_chest_detail(const std::shared_ptr<IntV3>& reward) {
    // Callers pass only rewards that is_chest accepted, so the reward is not null here.
    if (UIManager() == nullptr) return;
    if (auto* window = UIManager()->OpenWindow<RizeMainStoreCardDetail>(RizeMainStoreCardDetail::WindowPath))
        window->InitTreasure(reward->V2, true, 0);
}

void RizeMainBattlePassItemUI::toast(const char* text) {
    if (UIManager() != nullptr) UIManager()->AddCommonMessage(text);
}

}  // namespace DIDadezazev
