#pragma once

#include <cstdint>
#include <memory>

#include "framework/config/IConfigSource.h"
#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "framework/sharedata/ActionList.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/WindowUI.h"
#include "lobby/common/LobbyTabPanel.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

class ProtocolManager;

// The pass-and-chest box ("GradesBox") of the PVE idle and the battle tabs: the battle-pass
// progress and the current chest's price bar, each with its tab reminder. Tapping the pass opens
// it; tapping a chest whose price the player holds asks the lobby to open it. The two tabs' boxes
// differ only in their chest: its child names, the currency paid and the request sent.
class LobbyGradesBoxUI : public BaseUI {
public:
    void SetRemindAction(SetTabReminder set_remind_action) {
        _set_remind_action = std::move(set_remind_action);
    }
    void RefreshTreasure();
    void RefreshBattlePass();

    platform::engine::Text* TreasureText() const { return _treasure_progress_text; }
    platform::engine::RectTransform* TreasureBar() const { return _treasure_progress_recttransform; }
    float TotalTreasureWidth() const { return _total_treasure_width; }

protected:
    struct ChestKind {
        const char* BoxPath;       // the chest button under the box
        const char* ReminderPath;  // its reminder dot
        std::int32_t CurrencyId;   // paid with
        const char* LackText;      // toasted when the player holds less than the price
        std::int32_t FteStep;      // reported on every tap
        BottomTabType Tab;         // whose reminders the box sets
    };
    explicit LobbyGradesBoxUI(ChestKind kind) : _kind(kind) {}

    void on_create() override;
    void on_destroy() override;

    // The chest the player would open now, or none.
    virtual std::shared_ptr<const TarvaneTreasureChestConfig> current_chest(
        const Common::PlayerData& player, const IConfigSource& config) const = 0;
    // Sends the open request; `before` is the record from before it.
    virtual void send_open(ProtocolManager& protocol, const std::shared_ptr<Common::PlayerData>& before) = 0;

private:
    void on_player_data_modify(const CommonShareData::PlayerDataPtr& player_data);
    void on_battle_pass_clicked();
    void on_treasure_clicked();

    ChestKind _kind;
    platform::engine::Text* _pass_progress_text = nullptr;
    platform::engine::Text* _treasure_progress_text = nullptr;
    platform::engine::RectTransform* _pass_progress_recttransform = nullptr;
    platform::engine::RectTransform* _treasure_progress_recttransform = nullptr;
    float _total_pass_width = 0.0f;
    float _total_treasure_width = 0.0f;
    platform::engine::RectTransform* _battle_pass_claim_effect = nullptr;
    platform::engine::RectTransform* _treasure_claim_effect = nullptr;
    platform::engine::GameObject* _bp_reminder = nullptr;
    platform::engine::GameObject* _treasure_reminder = nullptr;
    platform::engine::GameObject* _vip_gameobject = nullptr;
    platform::engine::GameObject* _treasure_box = nullptr;
    platform::engine::Handle<WindowUI> _battle_pass_main;
    std::shared_ptr<CommonShareData> _data;
    std::shared_ptr<Common::PlayerData> _player_data;
    SetTabReminder _set_remind_action;
    Action<CommonShareData::PlayerDataPtr> _listener;
};

// The PVE idle tab's box: the PVE chest, opened with PVE stones.
class RizeMainPveGradesBoxUI : public LobbyGradesBoxUI {
public:
    RizeMainPveGradesBoxUI();

protected:
    std::shared_ptr<const TarvaneTreasureChestConfig> current_chest(
        const Common::PlayerData& player, const IConfigSource& config) const override;
    void send_open(ProtocolManager& protocol, const std::shared_ptr<Common::PlayerData>& before) override;
};

// The battle tab's box: the PVP chest, opened with diamonds.
class RizeMainBattleGradesBoxUI : public LobbyGradesBoxUI {
public:
    RizeMainBattleGradesBoxUI();

protected:
    std::shared_ptr<const TarvaneTreasureChestConfig> current_chest(
        const Common::PlayerData& player, const IConfigSource& config) const override;
    void send_open(ProtocolManager& protocol, const std::shared_ptr<Common::PlayerData>& before) override;
};

}  // namespace DIDadezazev
