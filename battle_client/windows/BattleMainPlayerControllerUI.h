/*
 * Splits the buying controls into an owner that knows the battle and cells that only display and
 * report. The owner's Sync pushes player, card and callback down to a cell, and the cell passes
 * its card back up through the callback, so it needs no access to the BattleManager.
 */
#pragma once

#include <functional>
#include <memory>

#include "battle_client/display/IBattleCentreWidget.h"
#include "battle_client/view/FollowUI.h"
#include "framework/sharedata/BattleShareData.h"
#include "platform/engine/canvas/Text.h"
#include "schemas/Battle.msg.h"

namespace DIDadezazev {

class BattleManager;

// The map-anchored way to buy cards: the energy and one build button per card kind on offer.
class BattleMainPlayerControllerUI : public FollowUI, public IBattleCentreWidget {
public:
    static constexpr const char* TemplatePath = "BattleMain/BattleMain_PlayerController";
    using CardPtr = std::shared_ptr<Battle::BattleCurrentCard>;

    class ControllerCell : public BaseUI {
    public:
        // Replaces card and callback together. The player is used only during the call and is not
        // kept, so energy has to be passed in afresh each time.
        void Sync(const std::shared_ptr<Battle::BattlePlayer>& player, const CardPtr& card,
                  std::function<void(const CardPtr&)> build_callback);
        platform::engine::Button* BuildButton() const { return _build_button; }
        platform::engine::Text* PriceText() const { return _price_energy_text; }
        // Refers to the cell's own pointer, which the next Sync changes; copy it to hold on to a
        // card.
        const CardPtr& Card() const { return _card; }

    protected:
        void on_create() override;

    private:
        platform::engine::Button* _build_button = nullptr;
        platform::engine::Text* _price_energy_text = nullptr;
        CardPtr _card;
        std::function<void(const CardPtr&)> _build_callback;
    };

    // Sync does nothing until this has supplied the battle data and manager.
    void Init(std::shared_ptr<BattleShareData> data, BattleManager* battle_manager, bool is_reverse);
    void Sync() override;
    ControllerCell* TowerCell() const { return _tower_controller_cell; }
    ControllerCell* ProducerCell() const { return _producer_controller_cell; }
    platform::engine::Text* EnergyText() const { return _energy_text; }

private:
    void on_build(const CardPtr& card);

    platform::engine::Handle<BattleManager> _battle_manager;
    std::shared_ptr<BattleShareData> _battle_data;
    platform::engine::Text* _energy_text = nullptr;
    ControllerCell* _tower_controller_cell = nullptr;
    ControllerCell* _producer_controller_cell = nullptr;
    // Set by Sync and read by on_build, so a press buys for the player last synced.
    std::shared_ptr<Battle::BattlePlayer> _player;
};

}  // namespace DIDadezazev
