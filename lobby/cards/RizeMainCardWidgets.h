#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/WindowUI.h"
#include "lobby/common/LobbyTabPanel.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Common.msg.h"

namespace DIDadezazev {

class RizeMianCommonUnit;

// A card tile with the upgrade progress below it, the part the bag cell, the tip and the deploy
// panel share. Progress is always computed from the current player record.
class RizeMainCardProgressTileUI : public BaseUI {
public:
    std::shared_ptr<const TarvaneResourceConfig> ResourceConfig;
    std::shared_ptr<Common::ResourceData> ResourceData;

protected:
    // tile_path: the tile's parent; progress_path: the progress box (with "Text" and "Fill").
    void create_tile(const std::string& tile_path, const std::string& progress_path);
    void refresh_tile();

private:
    RizeMianCommonUnit* _item = nullptr;
    platform::engine::Text* _progress_text = nullptr;
    platform::engine::Image* _progress_fill = nullptr;
    platform::engine::RectTransform* _progress_fill_recttransform = nullptr;
    float _total_progress_with = 0.0F;
};

class RizeMainCardBagCellUI;
using BagCellClicked =
    std::function<void(RizeMainCardBagCellUI*, const std::shared_ptr<const TarvaneResourceConfig>&)>;
using CardDeployAction = std::function<void(const std::shared_ptr<const TarvaneResourceConfig>&,
                                            const std::shared_ptr<Common::ResourceData>&)>;

// One unlocked card in the bag.
class RizeMainCardBagCellUI : public RizeMainCardProgressTileUI {
public:
    static inline const std::string TemplatePath = "RizeMain/RizeMain_CardBagCellItem";
    platform::engine::Transform* Tip() const { return _tip; }
    void Show(RizeMainCardBagCellUI* cell,
              const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
              const std::shared_ptr<Common::ResourceData>& resource_data, BagCellClicked click_callback);
    using BaseUI::Show;
    void Click();

protected:
    void on_create() override;

private:
    BagCellClicked _click_callback;
    RizeMainCardBagCellUI* _cell = nullptr;
    platform::engine::Transform* _tip = nullptr;
};

// The small panel over a touched bag card: info and use buttons.
class RizeMainCardTipUI : public RizeMainCardProgressTileUI {
public:
    void Show(RizeMainCardBagCellUI* bag_cell,
              const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
              const std::shared_ptr<Common::ResourceData>& resource_data, BagCellClicked on_info_clicked,
              CardDeployAction on_deploy_clicked, std::function<void()> exit_deploying,
              bool already_in_prepare);
    using BaseUI::Show;
    void RefreshCardInfoStatus(bool status) { _card_info_open = status; }
    bool CardInfoOpen() const { return _card_info_open; }
    bool UseButtonShown() const;
    // A press at a screen point: hides the tip when it is outside and no card window is open from it.
    void OnPress(platform::engine::Vector2 screen_point);

    void Update(float dt) override;

protected:
    void on_create() override;

private:
    RizeMainCardBagCellUI* _cell = nullptr;
    platform::engine::Button* _deploy_button = nullptr;
    BagCellClicked _on_info_clicked;
    CardDeployAction _on_deploy_clicked;
    std::function<void()> _exit_deploying;
    platform::engine::GameObject* _background_small = nullptr;
    platform::engine::GameObject* _background_big = nullptr;
    bool _card_info_open = false;
};

// Shown instead of the bag while a card is being placed.
class RizeMainCardCardDeployUI : public RizeMainCardProgressTileUI {
public:
    void Show(const std::shared_ptr<const TarvaneResourceConfig>& resource_config,
              const std::shared_ptr<Common::ResourceData>& resource_data,
              std::function<void()> cancel_deploying);
    using BaseUI::Show;

protected:
    void on_create() override;

private:
    std::function<void()> _cancel_deploying;
};

// The bag's container: only shown and hidden.
class RizeMainCardCardRizeMainPanelContainerUI : public LobbyTabPanel {};

// One deck page toggle.
class RizeMainCardPaginationCellUI : public BaseUI {
public:
    static inline const std::string TemplatePath = "RizeMain/RizeMain_CardPaginationCell";
};

}  // namespace DIDadezazev
