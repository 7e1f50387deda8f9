#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/sharedata/ActionList.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/Event.h"
#include "framework/ui/WindowUI.h"
#include "lobby/common/LobbyTabPanel.h"
#include "lobby/guide/GuideEvent.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Toggle.h"

namespace DIDadezazev {

class RizeMainTopBoxUI;
class RizeMainTabItemUI;
class TarvaneCommonReminder;

// The lobby's main window: the top bar, one row of exclusive bottom tabs with red-dot badges and
// one panel per tab. It picks the first tab from the last battle, shows the tabs the player's
// progress has unlocked and collects the reminders the panels raise.
class RizeMainUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain";

    // The tabs and their panels' base live beside the panels, which the window only gathers.
    using BottomTabType = DIDadezazev::BottomTabType;
    using SetReminder = SetTabReminder;
    using PanelUI = LobbyTabPanel;

    struct BottomTab {
        platform::engine::Toggle* TabToggle = nullptr;
        PanelUI* TabPanelUI = nullptr;
        RizeMainTabItemUI* TabItem = nullptr;
        TarvaneCommonReminder* Reminder = nullptr;
        std::vector<std::string> ReminderList;
    };

    // A panel of class T on an existing node; owned by this window. The panel table uses it.
    template <class T>
    T* CreatePanel(platform::engine::Transform* t) {
        return create_ui<T>(t);
    }

    // ---- read by tests and the panels ----
    BottomTabType CurrentBottomTab() const { return _current_bottom_tab; }
    const BottomTab* FindTab(BottomTabType type) const;
    // The tabs in their fixed order (Shop, Card, PveIdle, Battle, Activity).
    const std::vector<std::pair<BottomTabType, BottomTab>>& Tabs() const { return _bottom_tab_dict; }
    RizeMainTopBoxUI* TopUI() const { return _top_ui; }
    platform::engine::ToggleGroup* BottomTabGroup() const { return _bottom_tab_group; }
    // Selecting a tab the way a tap on its button does.
    void SelectTab(BottomTabType type);

protected:
    void on_create() override;
    void on_open() override;
    void on_destroy() override;

private:
    BottomTab* find_tab(BottomTabType type);
    void create_bottom_tab(BottomTabType type, const std::string& bottom_tab_path,
                           platform::engine::Transform* panel_container, const std::string& panel_path);
    void on_player_data_update(const CommonShareData::PlayerDataPtr& player_data);
    void refresh_tab_status();
    void on_tab_changed(BottomTabType type, bool selected);
    void set_tab_active(BottomTabType type, bool on);
    void set_reminder_action(BottomTabType type, const std::string& name, bool status);
    void open_shop_panel(std::int32_t currency);
    void refresh_screen_adapt(float screen_width, float screen_height);
    void on_background_clicked();
    void post_guide_trigger(GuideTriggerType trigger_type);

    std::vector<std::pair<BottomTabType, BottomTab>> _bottom_tab_dict;
    BottomTabType _current_bottom_tab = BottomTabType::Shop;
    platform::engine::RectTransform* _content = nullptr;
    platform::engine::ToggleGroup* _bottom_tab_group = nullptr;
    RizeMainTopBoxUI* _top_ui = nullptr;
    Action<CommonShareData::PlayerDataPtr> _player_data_listener;
    Event<float, float>::Handler _screen_size_handler;
};

// A bottom tab's button: wider with its "Selected" mark while its tab is on.
class RizeMainTabItemUI : public BaseUI {
public:
    static constexpr float SelectedWidth = 197.0f;
    static constexpr float NormalWidth = 144.0f;

    void Init() {}
    void SetActiveTab(bool status);

protected:
    void on_create() override;

private:
    platform::engine::GameObject* _selected_ui = nullptr;
    platform::engine::RectTransform* _rt = nullptr;
    platform::engine::LayoutElement* _layout = nullptr;
};

// The Activity tab's panel (its button stays hidden).
class RizeMainActivityUI : public RizeMainUI::PanelUI {
public:
    void Init() {}
};

}  // namespace DIDadezazev
