#pragma once

#include <memory>

#include "framework/config/records/TarvaneShopConfig.h"
#include "framework/ui/WindowUI.h"

namespace platform::engine {
class Text;
class Transform;
}  // namespace platform::engine

namespace DIDadezazev {

class ConfigManager;

// The purchase confirmation of a coin pack: what the row grants, its diamond price, and a confirm
// button that buys it.
class RizeMainStoreConfirm : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_ShopPurchaseConfirmation";

    void Init(const std::shared_ptr<const TarvaneShopConfig>& shop_config);
    void confirm_purchase();
    platform::engine::Transform* RewardBox() const { return _reward_box; }
    platform::engine::Text* CostText() const { return _cost_text; }

protected:
    void on_create() override;

private:
    ConfigManager* _config_manager = nullptr;
    std::shared_ptr<const TarvaneShopConfig> _shop_config;
    platform::engine::Text* _cost_text = nullptr;
    platform::engine::Transform* _reward_box = nullptr;
};

}  // namespace DIDadezazev
