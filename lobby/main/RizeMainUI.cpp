/*
 * Builds the main window from the panel table and controls which tab is shown, which tabs are
 * unlocked and which carry a badge. Toggles are the way in: user clicks, SelectTab, the shop
 * shortcut and on_open all switch one on, and its callback leads through on_tab_changed to
 * set_tab_active. The player record decides which toggles are visible, and every change of it runs
 * refresh_tab_status again. Panels report reminders back by name, and the window collects them per
 * tab. Tabs are looked up by type, and a tab that could not be built is simply not found.
 */
#include "lobby/main/RizeMainUI.h"

#include <algorithm>

#include "battle/context/BattleContext.h"
#include "framework/config/records/TarvaneConfig.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widgets/ScreenAdaptExtension.h"
#include "lobby/common/LobbyMainCommon.h"
#include "lobby/common/TarvaneCommonReminder.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/main/RizeMainPanelTable.h"
#include "lobby/main/RizeMainTopBoxUI.h"
#include "platform/engine/system/Screen.h"

namespace DIDadezazev {

using LobbyMainCommon::SetActive;
using platform::engine::Transform;

namespace {

// Gives null for a type not in the table. The pointer stays valid because the table is never
// rebuilt.
const RizeMainPanelEntry* panel_entry(RizeMainUI::BottomTabType type) {
    for (const RizeMainPanelEntry& entry : RizeMainPanelTable())
        if (entry.Type == type) return &entry;
    return nullptr;
}

}  // namespace

void RizeMainUI::on_create() {
    Property().UseCommonAnimation = false;
    _content = find_component<platform::engine::RectTransform>("Content");
    _bottom_tab_group =
        find_component<platform::engine::ToggleGroup>("Content/BottomTabContainer/TabContainer");
    Transform* panel_container = transform().Find("Content/PanelContainer");
    _top_ui = create_ui<RizeMainTopBoxUI>("Content/TopBox");
    // The callback is handed over before any tab exists. That works because it looks up the shop
    // tab only when it is called.
    if (_top_ui != nullptr) _top_ui->Init([this](std::int32_t currency) { open_shop_panel(currency); });
    for (const RizeMainPanelEntry& entry : RizeMainPanelTable())
        create_bottom_tab(entry.Type, entry.TogglePath, panel_container, entry.PanelPath);
    // Callbacks are attached after every tab has been built, so none can run while the tab list is
    // still incomplete.
    for (auto& [type, tab] : _bottom_tab_dict) {
        if (tab.TabToggle == nullptr) continue;
        // Copied into a plain variable because lambdas could not capture structured bindings
        // before C++20.
        const BottomTabType key = type;
        register_toggle(&tab.TabToggle->transform(),
                        [this, key](bool selected) { on_tab_changed(key, selected); });
    }
    // The card panel alone needs the height of the tab row, so it is measured here and passed on
    // through the table entry.
    if (BottomTab* card = find_tab(BottomTabType::Card); card != nullptr && card->TabPanelUI != nullptr) {
        const RizeMainPanelEntry* entry = panel_entry(BottomTabType::Card);
        auto* row =
            find_component<platform::engine::RectTransform>("Content/BottomTabContainer/TabContainer");
        if (entry != nullptr && entry->InitWithTabHeight && row != nullptr)
            entry->InitWithTabHeight(*card->TabPanelUI, row->Size().y);
    }
    // Adapts once to the current size; the handler registered below deals with later changes only.
    // The tabs must exist by now, as their panels are adapted too.
    refresh_screen_adapt(static_cast<float>(platform::engine::Screen::Width()),
                         static_cast<float>(platform::engine::Screen::Height()));
    const auto data = LobbyMainCommon::ShareData(*this);
    if (data) {
        _screen_size_handler = Event<float, float>::Handler(
            weak_callback([this](float width, float height) { refresh_screen_adapt(width, height); }));
        data->OnScreenSizeChanged.Add(_screen_size_handler);
        _player_data_listener = Action<CommonShareData::PlayerDataPtr>(weak_callback(
            [this](const CommonShareData::PlayerDataPtr& player) { on_player_data_update(player); }));
        data->AddPropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
    }
    // The activity tab is built like the others but its toggle is hidden, and refresh_tab_status
    // does not show it again.
    if (BottomTab* activity = find_tab(BottomTabType::Activity); activity && activity->TabToggle)
        activity->TabToggle->gameObject().SetActive(false);
}

void RizeMainUI::on_destroy() {
    if (const auto data = LobbyMainCommon::ShareData(*this)) {
        data->OnScreenSizeChanged.Remove(_screen_size_handler);
        data->RemovePropertyListener(CommonShareData::PlayerDataProperty, _player_data_listener);
    }
}

// If the toggle or the panel node is missing, the error is logged and no tab is stored. The other
// tabs are still built, and callers of find_tab must be ready for null.
void RizeMainUI::create_bottom_tab(BottomTabType type, const std::string& bottom_tab_path,
                                   Transform* panel_container, const std::string& panel_path) {
    BottomTab tab;
    Transform* tab_t = _bottom_tab_group ? _bottom_tab_group->transform().Find(bottom_tab_path) : nullptr;
    Transform* panel_t = panel_container ? panel_container->Find(panel_path) : nullptr;
    if (tab_t == nullptr || panel_t == nullptr) {
        Logger::Error("RizeMainUI create_bottom_tab: missing " + bottom_tab_path + " or " + panel_path);
        return;
    }
    tab.TabToggle = tab_t->gameObject().GetComponent<platform::engine::Toggle>();
    const RizeMainPanelEntry* entry = panel_entry(type);
    tab.TabPanelUI = entry && entry->Create ? entry->Create(*this, panel_t) : nullptr;
    tab.TabItem = create_ui<RizeMainTabItemUI>(tab_t);
    if (Transform* badge = tab_t->Find("Reminder")) tab.Reminder = create_ui<TarvaneCommonReminder>(badge);
    if (tab.TabPanelUI != nullptr) {
        // Each panel reports through this callback with a tab type of its own choosing, so a
        // reminder goes to the tab named in the call.
        tab.TabPanelUI->InitReminder([this](BottomTabType t, const std::string& name, bool status) {
            set_reminder_action(t, name, status);
        });
        // Every tab starts hidden and unselected until on_open picks one.
        tab.TabPanelUI->Hide();
    }
    if (tab.TabItem != nullptr) tab.TabItem->SetActiveTab(false);
    // Set without notifying, so that building the tabs does not look like a tab change.
    if (tab.TabToggle != nullptr) tab.TabToggle->SetIsOnWithoutNotify(false);
    if (tab.Reminder != nullptr) tab.Reminder->Refresh(false);
    _bottom_tab_dict.emplace_back(type, std::move(tab));
}

void RizeMainUI::on_open() {
    const auto* framework = Framework();
    std::shared_ptr<BattleShareData> battle_data;
    if (framework != nullptr && framework->ShareDataManager() != nullptr)
        battle_data = framework->ShareDataManager()->Data<BattleShareData>();
    const auto& context = battle_data ? battle_data->BattleContext() : nullptr;
    // Each link of the chain may be null, for instance before any battle; the window then opens as
    // it does after a battle that was not PVP.
    const bool after_pvp = context && context->Battle && context->Battle->BattleLevel &&
                           context->Battle->BattleLevel->Type == Common::LevelType_PVP;
    const BottomTabType first = after_pvp ? BottomTabType::Battle : BottomTabType::PveIdle;
    const BottomTabType other = after_pvp ? BottomTabType::PveIdle : BottomTabType::Battle;
    // Switching the toggle on shows the first panel through its callback. The other panel is only
    // refreshed, so its content is up to date while it is still hidden.
    if (BottomTab* tab = find_tab(first); tab && tab->TabToggle) tab->TabToggle->SetIsOn(true);
    if (BottomTab* tab = find_tab(other); tab && tab->TabPanelUI) tab->TabPanelUI->Refresh();
    refresh_tab_status();
}

void RizeMainUI::on_player_data_update(const CommonShareData::PlayerDataPtr&) {
    refresh_tab_status();
}

// Works out both unlocks from scratch on each call. If the player, the battle data, the PVE data
// or the config is missing, both count as closed.
void RizeMainUI::refresh_tab_status() {
    const auto player = LobbyMainCommon::Player(*this);
    ConfigManager* configs = LobbyMainCommon::Configs(*this);
    const auto config = configs ? configs->SingleConfig<TarvaneConfig>() : nullptr;
    const Common::PVEData* pve = player && player->BattleData && player->BattleData->PveData
                                     ? player->BattleData->PveData.get()
                                     : nullptr;
    // The limits are inclusive: with a condition of 10, wave level 10 opens battle and shop, and 9
    // does not. The card tab follows the number of PVE chests opened instead.
    const bool pvp_open = pve && config && pve->WaveLevel >= config->UnlockCondition_PVP;
    const bool card_open = pve && config && pve->PveTreasureChestOpenTimes >= config->UnlockCondition_Card;
    auto show_button = [this](BottomTabType type, bool on) {
        if (BottomTab* tab = find_tab(type); tab && tab->TabToggle)
            tab->TabToggle->gameObject().SetActive(on);
    };
    show_button(BottomTabType::Battle, pvp_open);
    show_button(BottomTabType::Shop, pvp_open);
    show_button(BottomTabType::Card, card_open);
    // The whole tab row disappears while neither unlock is reached.
    SetActive(_bottom_tab_group, pvp_open || card_open);
    if (_top_ui != nullptr) _top_ui->RefreshStoreStatus(pvp_open);
    // Posted on every call while the tab is open, not only when it first opens, so the same
    // trigger can be posted many times.
    if (card_open) post_guide_trigger(GuideTriggerType::MainTabOpen_Card);
    if (pvp_open) {
        post_guide_trigger(GuideTriggerType::MainTabOpen_Battle);
        post_guide_trigger(GuideTriggerType::MainTabOpen_Shop);
    }
}

void RizeMainUI::post_guide_trigger(GuideTriggerType trigger_type) {
    if (UIManager() == nullptr) return;
    DIDadezazev::Framework* framework = Framework();
    // The delayed call captures the framework pointer and not this window, so it does not depend
    // on the window still being open when it runs.
    UIManager()->DelayCall([framework, trigger_type] { PostGuideTrigger(framework, trigger_type); }, 0);
}

void RizeMainUI::on_tab_changed(BottomTabType type, bool selected) {
    // Selecting the tab that is already current does nothing. This also absorbs the callback from
    // the SetIsOn call in the activity branch below.
    if (selected && type == _current_bottom_tab) return;
    // The activity tab cannot be entered: selection goes back to the current tab and a toast is
    // shown.
    if (type == BottomTabType::Activity && selected) {
        if (BottomTab* current = find_tab(_current_bottom_tab); current && current->TabToggle)
            current->TabToggle->SetIsOn(true);
        // Needed in addition to the toggle. The toggle's callback returns early because this tab
        // is still the current one, so a panel hidden when its toggle went off would otherwise
        // stay hidden.
        set_tab_active(_current_bottom_tab, true);
        LobbyMainCommon::Toast(*this, "Coming soon");
        return;
    }
    set_tab_active(type, selected);
}

// Only switching on changes the current tab. Switching off leaves it recorded, which is what lets
// the activity branch find its way back.
void RizeMainUI::set_tab_active(BottomTabType type, bool on) {
    BottomTab* tab = find_tab(type);
    if (tab == nullptr) {
        Logger::Error(std::string("HalvornMain.on_tab_changed: not found bottom tab: ") +
                      BottomTabTypeName(type) + ", " + (on ? "True" : "False"));
        return;
    }
    if (on) {
        _current_bottom_tab = type;
        if (tab->TabPanelUI) tab->TabPanelUI->Show();
        if (tab->TabItem) tab->TabItem->SetActiveTab(true);
    } else {
        if (tab->TabPanelUI) tab->TabPanelUI->Hide();
        if (tab->TabItem) tab->TabItem->SetActiveTab(false);
    }
    // Runs after hiding as well as after showing, so a panel's content and reminders are also
    // renewed as the player leaves it.
    if (tab->TabPanelUI) tab->TabPanelUI->Refresh();
}

void RizeMainUI::set_reminder_action(BottomTabType type, const std::string& name, bool status) {
    BottomTab* tab = find_tab(type);
    if (tab == nullptr) return;
    // A list of names and not a single flag, because several sources may share one badge. Each
    // name is held once: if "map" and another name are set and "map" is cleared, the badge stays
    // lit until the other is cleared too.
    auto& list = tab->ReminderList;
    const auto it = std::find(list.begin(), list.end(), name);
    if (status && it == list.end()) list.push_back(name);
    if (!status && it != list.end()) list.erase(it);
    if (tab->Reminder != nullptr) tab->Reminder->Refresh(!list.empty());
}

void RizeMainUI::open_shop_panel(std::int32_t currency) {
    BottomTab* shop = find_tab(BottomTabType::Shop);
    if (shop == nullptr) return;
    // The tab is selected before scrolling, so the panel has been shown by then. If the shop is
    // already current the toggle changes nothing, but the scroll still happens.
    if (shop->TabToggle) shop->TabToggle->SetIsOn(true);
    const RizeMainPanelEntry* entry = panel_entry(BottomTabType::Shop);
    if (entry && entry->ScrollTo && shop->TabPanelUI) entry->ScrollTo(*shop->TabPanelUI, currency);
}

void RizeMainUI::refresh_screen_adapt(float screen_width, float screen_height) {
    // The content is adapted first because the panels receive it and may measure it.
    ScreenAdaptExtension::AdaptScreen(_content, screen_width, screen_height);
    for (auto& [type, tab] : _bottom_tab_dict)
        if (tab.TabPanelUI) tab.TabPanelUI->OnScreenSizeChanged(_content, screen_width, screen_height);
}

void RizeMainUI::on_background_clicked() {
    for (auto& [type, tab] : _bottom_tab_dict)
        if (tab.TabPanelUI) tab.TabPanelUI->OnBackgroundClicked();
}

// Goes through the toggle so that the normal change path runs. It does not check whether the tab
// is unlocked.
void RizeMainUI::SelectTab(BottomTabType type) {
    if (BottomTab* tab = find_tab(type); tab && tab->TabToggle) tab->TabToggle->SetIsOn(true);
}

RizeMainUI::BottomTab* RizeMainUI::find_tab(BottomTabType type) {
    for (auto& [key, tab] : _bottom_tab_dict)
        if (key == type) return &tab;
    return nullptr;
}

// The cast only reuses the search above, which changes nothing; the result is const again for the
// caller.
const RizeMainUI::BottomTab* RizeMainUI::FindTab(BottomTabType type) const {
    return const_cast<RizeMainUI*>(this)->find_tab(type);
}

// ---- tab button ----

void RizeMainTabItemUI::on_create() {
    if (platform::engine::Transform* selected = transform().Find("Selected"))
        _selected_ui = &selected->gameObject();
    // Null if the node's transform is not a RectTransform; SetActiveTab then skips the direct
    // resize.
    _rt = dynamic_cast<platform::engine::RectTransform*>(&transform());
    _layout = gameObject().GetComponent<platform::engine::LayoutElement>();
}

// The width goes both to the rect and to the layout element, so that a layout pass over the tab
// row asks for the same width that was set directly.
void RizeMainTabItemUI::SetActiveTab(bool status) {
    SetActive(_selected_ui, status);
    const float width = status ? SelectedWidth : NormalWidth;
    if (_rt != nullptr) _rt->SetSizeWithCurrentAnchors(platform::engine::RectAxis::Horizontal, width);
    if (_layout != nullptr) _layout->PreferredWidth = width;
}

}  // namespace DIDadezazev
