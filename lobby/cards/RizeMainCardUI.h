/*
 * Declares the card tab's panel, which owns the state that the widgets of RizeMainCardWidgets.h
 * don't keep: the current kind, the active deck page, the card being placed and the measured
 * layout. The private handlers have the same shapes as the widgets' callback types, so touches in
 * a bag cell, the tip or the deploy panel can come back here as plain calls. Widgets and engine
 * objects are held as raw pointers that start null, while configs, player data and shared data are
 * held by shared pointer.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "framework/sharedata/CommonShareData.h"
#include "framework/ui/WindowUI.h"
#include "lobby/cards/RizeMainCardTypes.h"
#include "lobby/cards/RizeMainCardWidgets.h"
#include "lobby/cards/RizeMainPrepareCellContainer.h"
#include "lobby/common/LobbyTabPanel.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/canvas/ScrollRect.h"

namespace DIDadezazev {

// The card tab: the unlocked cards of one kind in a scrolling bag, the active deck's two seat
// rows above it and one page toggle per deck. A bag card opens a tip; its use button enters
// deploy mode, where a touch on a seat of the current kind places the card and sends the row.
class RizeMainCardUI : public LobbyTabPanel {
public:
    using TabType = RizeMainCardTabType;
    using TabData = RizeMainCardTabData;
    static inline const std::string TemplatePath = "RizeMain/RizeMain_CardPanel";

    // Only stores the height; no layout is run by this call.
    void Init(float bottom_height) { _main_bottom_height = bottom_height; }
    void Show() override;
    void OnScreenSizeChanged(platform::engine::RectTransform* content, float width, float height) override;

    // ---- read by tests ----
    TabType CurrentTab() const { return _tab_type; }
    // A reference to the live list, not a copy, so don't keep iterators into it while the panel
    // may change it.
    const std::vector<RizeMainCardBagCellUI*>& BagCells() const { return _cell_list; }
    // Null until the tip has been created, so check it before use.
    RizeMainCardTipUI* TipUI() const { return _tip_ui; }
    RizeMainCardCardDeployUI* DeployUI() const { return _deploy_ui; }
    const TabData* FindTabData(TabType type) const;
    // The held config is itself the mode flag. There is no separate bool to keep in step, so
    // setting or clearing _deploying_config enters or leaves the mode.
    bool Deploying() const { return _deploying_config != nullptr; }
    float ViewportHeight() const { return _viewport_height; }
    std::int32_t ActivePrepareGroupId() const { return _active_prepare_group_id; }
    platform::engine::Toggle* PageToggle(std::int32_t index) const;
    platform::engine::Toggle* KindToggle(TabType type) const;
    bool MaskActive() const;
    // The content height for a number of shown cells with the measured layout.
    float ComputeContentHeight(std::int32_t active_cells) const;

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void ensure_template();
    void measure();
    void create_pages();
    // A call without an argument asks for sorting; pass false to keep the present order.
    void refresh(bool need_sort = true);
    void refresh_prepare();
    void refresh_prepare_item(TabType type);
    // Has the shape of BagCellClicked. A cell hands back the pointer and config from its last
    // Show, so this gets the card as it was at that time.
    void on_bag_cell_clicked(RizeMainCardBagCellUI* bag_cell,
                             const std::shared_ptr<const TarvaneResourceConfig>& config);
    // RizeMainCardTipUI::Show takes such an answer as already_in_prepare, where true hides the use
    // button.
    bool judge_in_prepare(const std::shared_ptr<const TarvaneResourceConfig>& config) const;
    void on_info_clicked(RizeMainCardBagCellUI* bag_cell,
                         const std::shared_ptr<const TarvaneResourceConfig>& config);
    void open_card_info(const std::shared_ptr<const TarvaneResourceConfig>& config, bool in_deck,
                        bool from_tip);
    // Has the shape of CardDeployAction. The tip passes on the data it was shown with, which may
    // be null: the tile draws such a card at level 0.
    void on_deploy_clicked(const std::shared_ptr<const TarvaneResourceConfig>& config,
                           const std::shared_ptr<Common::ResourceData>& resource_data);
    void enter_deploying(const std::shared_ptr<const TarvaneResourceConfig>& config);
    // Fits the tip's exit callback, which runs on each press outside the visible tip, so it can be
    // called with no card being placed.
    void exit_deploying();
    void cancel_deploying();
    void on_prepare_cell_clicked(std::int32_t id, TabType type,
                                 const std::shared_ptr<const TarvaneResourceConfig>& config);
    // The kind comes as an argument, so the reply can be matched to its row even if _tab_type has
    // changed by the time it arrives.
    void on_prepare_cell_reply(TabType type, const std::shared_ptr<Common::PrepareData>& server_copy,
                               std::int32_t result, const std::shared_ptr<Common::PrepareData>& reply_data);
    void set_active_prepare_group_id(std::int32_t key);
    void select_page(std::int32_t key);
    void on_tab_changed(TabType type, bool selected);
    void on_rect_scroll(platform::engine::Vector2 position);
    void reset_scroll_view();
    void scroll_to(float target);
    void on_player_data_refresh(const CommonShareData::PlayerDataPtr& player_data);
    // Points into _tab_data_dict. Map nodes don't move when others are added, so the pointer holds
    // until its own entry is erased.
    TabData* tab_data(TabType type);
    RizeMainPrepareCellContainer* current_row();
    void place_tip(const RizeMainCardBagCellUI* bag_cell);

    std::vector<std::pair<TabType, platform::engine::Toggle*>> _tab_dict;
    // Keyed by integer, so a TabType has to be converted before a lookup.
    std::map<std::int32_t, TabData> _tab_data_dict;
    TabType _tab_type = TabType::Tower;
    std::vector<RizeMainCardBagCellUI*> _cell_list;
    platform::engine::Transform* _bag_content = nullptr;
    platform::engine::RectTransform* _bag_content_rect = nullptr;
    float _tip_ui_height = 0.0F;
    // Non-null exactly while Deploying() is true. Sharing ownership keeps the config alive during
    // placement, and const keeps the panel from changing it.
    std::shared_ptr<const TarvaneResourceConfig> _deploying_config;
    std::shared_ptr<Common::PlayerData> _player_data;
    RizeMainCardTipUI* _tip_ui = nullptr;
    std::shared_ptr<CommonShareData> _data;
    RizeMainCardCardDeployUI* _deploy_ui = nullptr;
    RizeMainCardCardRizeMainPanelContainerUI* _bag_container = nullptr;
    platform::engine::Transform* _panel_container = nullptr;
    platform::engine::GameObject* _prepare_container_mask = nullptr;
    std::size_t _active_prepare_container_index = 0;
    float _cell_height = 0.0F;
    float _cell_spacing_y = 0.0F;
    float _cell_padding_y_top = 0.0F;
    float _cell_padding_y_bottom = 0.0F;
    float _content_height = 0.0F;
    RizeMainCardBagCellUI* _bag_cell = nullptr;
    float _viewport_height = 0.0F;
    std::int32_t _active_prepare_group_id = 0;
    // Page key and toggle in the order they were added; finding a key means walking the list.
    std::vector<std::pair<std::int32_t, platform::engine::Toggle*>> _pagination_tab_dict;
    float _main_bottom_height = 0.0F;
    float _deploy_button_height = 0.0F;
    platform::engine::ScrollRect* _scroll_rect = nullptr;
    platform::engine::Tween _scroll_tween;
    Action<CommonShareData::PlayerDataPtr> _player_data_listener;
};

}  // namespace DIDadezazev
