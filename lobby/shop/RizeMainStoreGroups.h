#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/config/records/TarvaneShopConfig.h"
#include "framework/ui/BaseUI.h"

namespace platform::engine {
class Text;
}

namespace DIDadezazev {

using ShopConfigPtr = std::shared_ptr<const TarvaneShopConfig>;
using ShopConfigList = std::vector<ShopConfigPtr>;

// One shop offer cell; the cell itself is the button.
class StoreCellUI : public BaseUI {
public:
    void Refresh(const ShopConfigPtr& config, std::function<void(const ShopConfigPtr&)> click_callback);
    const ShopConfigPtr& Config() const { return _config; }
    platform::engine::Text* NameText() const { return _name_text; }
    platform::engine::Text* PriceText() const { return _price_text; }
    void Click();

protected:
    void on_create() override;
    virtual std::string name_of(const TarvaneShopConfig& config) const = 0;

    platform::engine::Text* _name_text = nullptr;
    platform::engine::Text* _price_text = nullptr;
    ShopConfigPtr _config;
    std::function<void(const ShopConfigPtr&)> _click_callback;
};

// A block of four offer cells ("Group_1/Item_1..3", "Group_2/Item_4"); rows past the fourth are
// not shown.
template <class Cell>
class StoreGroupUI : public BaseUI {
public:
    void Init(ShopConfigList config_list) {
        _config_list = std::move(config_list);
        refresh();
    }
    const std::vector<Cell*>& Cells() const { return _cell_list; }

protected:
    void on_create() override {
        for (const char* path : {"Group_1/Item_1", "Group_1/Item_2", "Group_1/Item_3", "Group_2/Item_4"})
            if (auto* cell = create_ui<Cell>(path)) _cell_list.push_back(cell);
    }
    virtual void on_shop_item_clicked(const ShopConfigPtr& config) = 0;

private:
    void refresh() {
        for (std::size_t i = 0; i < _cell_list.size(); ++i) {
            if (i < _config_list.size()) {
                _cell_list[i]->Show();
                _cell_list[i]->Refresh(_config_list[i],
                                       [this](const ShopConfigPtr& c) { on_shop_item_clicked(c); });
            } else {
                _cell_list[i]->Hide();
            }
        }
    }

    std::vector<Cell*> _cell_list;
    ShopConfigList _config_list;
};

// A coin cell shows the coins of the first reward; a chest cell the row's name.
class RizeMainStoreCoinCellUI : public StoreCellUI {
protected:
    void on_create() override;
    std::string name_of(const TarvaneShopConfig& config) const override;
};

class RizeMainStoreTreasureCellUI : public StoreCellUI {
protected:
    void on_create() override;
    std::string name_of(const TarvaneShopConfig& config) const override;
};

// Coin packs: a tap opens the purchase confirmation.
class RizeMainStoreCoinGroup : public StoreGroupUI<RizeMainStoreCoinCellUI> {
public:
    using CoinCellUI = RizeMainStoreCoinCellUI;

protected:
    void on_shop_item_clicked(const ShopConfigPtr& config) override;
};

// Chests: a tap opens the chest detail in purchase mode.
class RizeMainStoreTreasureGroup : public StoreGroupUI<RizeMainStoreTreasureCellUI> {
public:
    using TreasureCellUI = RizeMainStoreTreasureCellUI;

protected:
    void on_shop_item_clicked(const ShopConfigPtr& config) override;
};

}  // namespace DIDadezazev
