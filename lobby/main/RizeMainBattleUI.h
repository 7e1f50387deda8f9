/*
 * Declares the battle tab's panel and two of the boxes it holds; the third, the grades box, comes
 * from the lobby widgets. The main window calls the panel, and the panel calls its boxes. A
 * reminder callback travels the same way, from InitReminder to the boxes, and reports back which
 * tab needs a badge. The button and map boxes each hold the share data and a listener on the
 * player record from on_create until on_destroy.
 */
#pragma once

#include <memory>

#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "framework/sharedata/ActionList.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/WindowUI.h"
#include "lobby/common/LobbyTabPanel.h"
#include "lobby/widgets/LobbyGradesBoxUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Lobby.msg.h"

namespace DIDadezazev {

// The PVP button with the plays left today.
class RizeMainBattleButtonBoxUI : public BaseUI {
public:
    // Null is enough here, as on_refresh reads the record from the share data and not from its
    // argument.
    void Refresh() { on_refresh(nullptr); }
    platform::engine::Text* ProgressText() const { return _battle_progress_text; }
    platform::engine::Image* DiamondImage() const { return _diamond_image; }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void on_refresh(const CommonShareData::PlayerDataPtr& player_data);
    void on_battle_clicked();

    platform::engine::Button* _battle_button = nullptr;
    platform::engine::Text* _battle_progress_text = nullptr;
    platform::engine::Image* _diamond_image = nullptr;
    // Null when no share data was found at creation. The box then has no listener, and its refresh
    // shows an empty text.
    std::shared_ptr<CommonShareData> _data;
    Action<CommonShareData::PlayerDataPtr> _listener;
};

// The medal-road progress towards the next map reward and the highest map reached.
class RizeMainBattleMapBoxUI : public BaseUI {
public:
    // Until this is called the callback is empty, and Refresh then sets only the box's own badge.
    void SetRemindAction(SetTabReminder set_remind_action) {
        _set_remind_action = std::move(set_remind_action);
    }
    void Refresh();

    platform::engine::Text* MapText() const { return _map_text; }
    platform::engine::Image* MapArt() const { return _map_art; }
    platform::engine::Text* ProgressText() const { return _pass_progress_text; }
    platform::engine::RectTransform* Bar() const { return _progress_image; }
    float TotalWidth() const { return _total_image_width; }

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void on_map_clicked();

    platform::engine::Text* _map_text = nullptr;
    platform::engine::Image* _map_art = nullptr;
    platform::engine::Text* _pass_progress_text = nullptr;
    platform::engine::RectTransform* _progress_image = nullptr;
    // The bar's width at full progress, measured once in on_create; 0 if the bar or its parent was
    // not found.
    float _total_image_width = 0.0f;
    platform::engine::GameObject* _map_reminder = nullptr;
    std::shared_ptr<CommonShareData> _data;
    SetTabReminder _set_remind_action;
    Action<CommonShareData::PlayerDataPtr> _listener;
};

// The Battle tab's panel: the three boxes above.
class RizeMainBattleUI : public LobbyTabPanel {
public:
    // Stores the callback only. The boxes receive it at the next Refresh.
    void InitReminder(SetTabReminder set_reminder) override { SetReminderAction = std::move(set_reminder); }
    void Refresh() override;
    void Show() override;
    void OnScreenSizeChanged(platform::engine::RectTransform* content, float width, float height) override;

    RizeMainBattleGradesBoxUI* GradesBox() const { return _grades_box; }
    RizeMainBattleMapBoxUI* MapBox() const { return _map_box; }
    RizeMainBattleButtonBoxUI* ButtonBox() const { return _button_box; }

protected:
    void on_create() override;

private:
    RizeMainBattleGradesBoxUI* _grades_box = nullptr;
    RizeMainBattleMapBoxUI* _map_box = nullptr;
    RizeMainBattleButtonBoxUI* _button_box = nullptr;
    // The rect and the two origin values below belong together: the origins are read only if the
    // rect was found, and are used only through it.
    platform::engine::RectTransform* _map_rt = nullptr;
    platform::engine::Vector2 _map_origin_position;
    platform::engine::Vector3 _map_origin_scale;
    platform::engine::RectTransform* _button_rt = nullptr;
    platform::engine::Vector2 _button_origin_position;
    platform::engine::Vector3 _button_origin_scale;
};

}  // namespace DIDadezazev
