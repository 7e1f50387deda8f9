#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/ValueTypes.h"
#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/config/records/TarvaneShopConfig.h"
#include "framework/config/records/TarvaneTreasureChestConfig.h"
#include "framework/ui/WindowUI.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
class Button;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace platform::engine

namespace DIDadezazev {

class ConfigManager;

// What a chest can hold: the resources it always gives, the rewards it may give and its picture.
// In preview mode a confirm button only closes it; in purchase mode a button with the shop row's
// diamond price buys the chest and reveals the rewards.
class RizeMainStoreCardDetail : public WindowUI {
public:
    static constexpr const char* WindowPath = "RizeMain/RizeMain_StoreCardDetail";
    static constexpr const char* CellTemplate = "Common/CommonItemCell";

    // One preview entry: icon and count.
    class ResourceCell : public BaseUI {
    public:
        // random: the random group's count form ("x{0}" for a certain card, "?-{0}" otherwise).
        void Refresh(const IntV3& reward, bool random);
        platform::engine::Text* CountText() const { return _count; }
        platform::engine::Image* Icon() const { return _icon; }

    protected:
        void on_create() override;

    private:
        void refresh_icon(const std::shared_ptr<const TarvaneResourceConfig>& resource_config);
        void set_sprite(platform::engine::Image* image, const std::string& atlas_name,
                        const std::string& sprite_name);

        platform::engine::Image* _icon = nullptr;
        platform::engine::Text* _count = nullptr;
        ConfigManager* _config_manager = nullptr;
    };

    void Init(const std::shared_ptr<const TarvaneShopConfig>& shop_config, bool show_info_only);
    void InitTreasure(std::int32_t treasure_id, bool show_info_only, std::int32_t price);

    const std::vector<ResourceCell*>& CertainCells() const { return _certain_list; }
    const std::vector<ResourceCell*>& RandomCells() const { return _random_list; }
    platform::engine::Transform* PurchaseButton() const { return _purchase_button; }
    platform::engine::Transform* ConfirmButton() const { return _confirm_button; }
    platform::engine::Transform* CertainGroup() const { return _certain_group; }
    // The purchase button's click.
    void buy_chest();

protected:
    void on_create() override;

private:
    void preiview_chest(const TarvaneTreasureChestConfig& chest, std::int32_t reward_multiple,
                        std::vector<IntV3>& certain_list, std::vector<IntV3>& random_list) const;
    void refresh_cell_list(std::vector<ResourceCell*>& cells, const std::vector<IntV3>& rewards,
                           platform::engine::Transform* parent, bool random);
    void collect_cells(platform::engine::Transform* parent, std::vector<ResourceCell*>& cells);

    platform::engine::Text* _price_text = nullptr;
    platform::engine::Button* _pay_button = nullptr;
    std::shared_ptr<const TarvaneShopConfig> _shop_config;
    ConfigManager* _config_manager = nullptr;
    std::vector<ResourceCell*> _random_list;
    std::vector<ResourceCell*> _certain_list;
    platform::engine::Transform* _confirm_button = nullptr;
    platform::engine::Transform* _purchase_button = nullptr;
    std::shared_ptr<Common::PlayerData> _player_data;
    platform::engine::Image* _chest_icon = nullptr;
    platform::engine::Transform* _certain_group = nullptr;
    platform::engine::Transform* _random_group = nullptr;
    platform::engine::RectTransform* _content_recttransform = nullptr;
};

}  // namespace DIDadezazev
