/*
 * Declares the window that previews a card after a gift pack's copies are added, together with its
 * row data and row cell. Callers open the window and then call the Show overload that takes a
 * config and a copy count, which computes the levels and fills the rows. The read accessors
 * reflect the last such call that had a config.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/records/TarvaneResourceConfig.h"
#include "framework/ui/WindowUI.h"
#include "lobby/cards/RizeMianCommonUnit.h"
#include "lobby/rewards/CardPropertyRows.h"
#include "lobby/rewards/RewardTypes.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

class ConfigManager;

// The gift card information window: a card of a pack with the level and properties that the
// pack's cards would bring it to.
class RizeMainGiftCardInfoUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "GiftPack/CardGiftPack/CardGiftPack_CardInfo";
    static constexpr const char* PropertyItemPath = "GiftPack/CardGiftPack/CardGiftPack_CardInfoPropertyItem";

    // Adds the reached level to the shared row data; it is the same for all rows of one refresh.
    struct PropertyClass : CardPropertyClass {
        std::int32_t Level = 0;
    };

    // The shared row with the level the pack's cards bring the card to.
    class PropertyCellUI : public CardPropertyRowUI {
    public:
        using CardPropertyRowUI::Show;
        // Writes the level label and then lets the base overload fill the rest of the row.
        void Show(const PropertyClass& property);
        platform::engine::Text* NoticeText() const { return _notice_text; }

    protected:
        void on_create() override;

    private:
        platform::engine::Text* _notice_text = nullptr;
    };

    using WindowUI::Show;
    void Show(const std::shared_ptr<const TarvaneResourceConfig>& config, std::int32_t card_count);

    // Zero until the first refresh, like the next level and stage.
    std::int32_t CardLevel() const { return _card_level; }
    std::int32_t NextLevel() const { return _next_level; }
    std::int32_t NextStage() const { return _next_stage; }
    // May hold more cells than there are visible rows, since surplus ones are hidden and kept.
    const std::vector<PropertyCellUI*>& PropertyCellList() const { return _property_cell_list; }
    platform::engine::Text* NameText() const { return _name_text; }
    const std::shared_ptr<const TarvaneResourceConfig>& ResourceConfig() const { return _resource_config; }
    RizeMianCommonUnit* Item() const { return _item; }

protected:
    void on_create() override;

private:
    void refresh();
    void show_rows(const std::vector<PropertyClass>& rows);

    RizeMianCommonUnit* _item = nullptr;
    platform::engine::Transform* _property_group = nullptr;
    // Must be non-null before refresh runs, because refresh dereferences it without a test.
    std::shared_ptr<const TarvaneResourceConfig> _resource_config;
    // Either the player's shared record or a fresh empty one made for an unowned card.
    std::shared_ptr<Common::ResourceData> _resource_data;
    platform::engine::Text* _name_text = nullptr;
    platform::engine::Text* _desc = nullptr;
    std::vector<PropertyCellUI*> _property_cell_list;
    platform::engine::Text* _rare_text = nullptr;
    platform::engine::Text* _type_text = nullptr;
    DIDadezazev::ConfigManager* _config_manager = nullptr;
    // Fetched again on each showing when shared data is available; a window left open does not
    // follow later changes.
    PlayerDataPtr _player_data;
    std::int32_t _card_count = 0;
    std::int32_t _card_level = 0;
    // Copies already held towards the next level, before the pack's own are added.
    std::int32_t _card_stage = 0;
    std::int32_t _next_level = 0;
    // Copies left over after the reached level, or 0 at the maximum.
    std::int32_t _next_stage = 0;
};

}  // namespace DIDadezazev
