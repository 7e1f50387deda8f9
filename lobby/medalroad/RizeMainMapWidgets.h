/*
 * Provides the building blocks of the medal road: map cards, reward boxes, reward items and
 * clickable card tiles. Widgets with content find their child objects in on_create and take their
 * data later through Show or Refresh, so the raw pointers are null until creation has run. The
 * reward item also keeps state: Refresh sets its flags, and the flags decide what a click does.
 * The choice tile holds no such state and reports its click through a callback.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle_client/windows/BattleMainSettleItems.h"
#include "framework/config/records/TarvaneBattleMapConfig.h"
#include "framework/config/records/TarvaneBattleMapRewardConfig.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/WindowUI.h"
#include "lobby/common/LobbyTabPanel.h"
#include "lobby/rewards/RewardTypes.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

// Forward declarations suffice, as this header uses these types only through raw and shared
// pointers.
class CommonShareData;
class ConfigManager;
class RizeMianCommonUnit;

// A map card of the road: name, entry medal count and the cards the map unlocks, rarest first.
class RizeMainMapItemUI : public LobbyTabPanel {
public:
    static constexpr const char* TemplatePath = "RizeMain/RizeMain_MapItem";
    // Tiles per row: nine unlocked cards take three rows, the last with a single tile.
    static constexpr int card_columns = 4;

    using LobbyTabPanel::Show;
    // The using line above keeps the base class's Show overloads visible, which this one would
    // otherwise hide.
    void Show(const std::shared_ptr<const TarvaneBattleMapConfig>& map_config);

protected:
    void on_create() override;

private:
    platform::engine::Text* _name_text = nullptr;
    platform::engine::Text* _medal_text = nullptr;
    platform::engine::Transform* _card_box = nullptr;
    platform::engine::Transform* _cards = nullptr;
    platform::engine::Image* _map_image = nullptr;
    // Ids in display order, limited to those with a resource row; cleared and refilled by Show.
    std::vector<std::int32_t> _card_id_list;
    std::size_t _row_count = 0;
};

// The box that holds the consecutive rewards between two maps.
class RizeMainMapRewardUI : public BaseUI {
public:
    static constexpr const char* TemplatePath = "RizeMain/RizeMain_MapRewardBox";
    void Show() {}
};

// One reward of the road; a click claims it (or opens the chooser for a reward with choices).
class RizeMainMapRewardItemUI : public BaseUI {
public:
    static constexpr const char* TemplatePath = "RizeMain/RizeMain_MapRewardItem";
    static constexpr std::int32_t ItemChangeReasonPvpMapReward = 1;

    using BaseUI::Show;
    // More than one entry in rewards turns a click into a choice. unlock_amount is the medal count
    // that Refresh compares with the player's highest.
    void Show(std::int32_t reward_id, const RewardDataList& rewards, std::int32_t unlock_amount);
    // next_claim_id names the one reward that may be claimed now; other unlocked, unclaimed items
    // answer a click with a message.
    void Refresh(std::int32_t next_claim_id);
    // Claims entry `index` of reward `reward_id` (also the chooser's callback).
    void ClaimReward(std::int32_t reward_id, std::int32_t index);
    void OnClicked();
    // Makes the choose-one window show the road's own choice tiles.

    bool IsLockReward() const { return _is_lock_reward; }
    bool IsNextClaim() const { return _is_next_claim; }
    platform::engine::Button* Button() const { return _button; }
    platform::engine::Transform* Checked() const { return _checked; }
    platform::engine::Transform* BackgroundActive() const { return _background_active; }
    platform::engine::Text* AmountText() const { return _amount_text; }
    platform::engine::Text* MedalText() const { return _medal_text; }
    platform::engine::Image* Icon() const { return _icon; }
    platform::engine::Transform* Find(const char* path) const { return transform().Find(path); }

protected:
    void on_create() override;

private:
    void show_icon(const TarvaneResourceConfig& config, std::size_t index, bool only_one);
    void put_card(platform::engine::Transform* parent, std::int32_t id);
    void on_reply(const std::shared_ptr<Protocol::S2C_ClaimMapReward>& reply, const PlayerDataPtr& origin);
    void toast(const std::string& text);

    std::int32_t _reward_id = 0;
    RewardDataList _rewards;
    // Null when the tables have no such row; the locked message then falls back to _unlock_amount.
    std::shared_ptr<const TarvaneBattleMapRewardConfig> _reward_config;
    std::int32_t _unlock_amount = 0;
    // Starts as true, so a click before the first Refresh shows the threshold message and sends no
    // claim.
    bool _is_lock_reward = true;
    bool _is_next_claim = false;
    std::shared_ptr<CommonShareData> _common_data;
    PlayerDataPtr _player_data;
    DIDadezazev::ConfigManager* _config_manager = nullptr;
    // This and the pointers below refer to child objects looked up in on_create. They can be null,
    // so test them before use.
    platform::engine::Button* _button = nullptr;
    platform::engine::Transform* _background_active = nullptr;
    platform::engine::Text* _amount_text = nullptr;
    platform::engine::Text* _medal_text = nullptr;
    platform::engine::Image* _icon = nullptr;
    platform::engine::Transform* _card_box = nullptr;
    platform::engine::Transform* _single_card = nullptr;
    platform::engine::Transform* _checked = nullptr;
};

// A choice tile of the reward chooser: a card tile that claims its entry when clicked.
class RizeMainMapResourceUI : public BaseUI {
public:
    static constexpr const char* TemplatePath = "RizeMain/RizeMain_MapResourceItem";

    void Init() {}
    using BaseUI::Show;
    void Show(std::int32_t reward_id, std::int32_t index,
              const std::shared_ptr<const TarvaneResourceConfig>& reward_resource_config,
              std::function<void(std::int32_t, std::int32_t)> claim_reward);
    void OnClicked();
    std::int32_t Index() const { return _index; }
    RizeMianCommonUnit* Tile() const { return _tile; }

protected:
    void on_create() override;

private:
    std::int32_t _reward_id = 0;
    // Position in the reward's entry list, sent to the server as RewardIndex when this tile is
    // picked.
    std::int32_t _index = 0;
    std::function<void(std::int32_t, std::int32_t)> _claim_reward;
    // Null until the first Show creates it.
    RizeMianCommonUnit* _tile = nullptr;
};

// A card tile that opens the card information window when clicked.
class RizeMainMapCardItemUI : public BaseUI {
public:
    void Init() {}
    void Refresh(const std::shared_ptr<const TarvaneResourceConfig>& resource_config, std::int32_t level);
    void OnClicked();

protected:
    void on_create() override;

private:
    // Empty until the first Refresh; a click before that opens nothing.
    std::shared_ptr<const TarvaneResourceConfig> _resource_config;
    RizeMianCommonUnit* _tile = nullptr;
};

}  // namespace DIDadezazev
