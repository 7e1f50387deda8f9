/*
 * Shows the player's energy and two buyable cards, and turns a press into a purchase request. Sync
 * finds the player by id, picks one tower and one producer card, and gives each cell its card with
 * a callback. A press runs back from the cell's button through that callback to on_build, which
 * asks the BattleManager to buy. Price and button state are worked out only during Sync, so a
 * change of energy shows after the next one.
 */
#include "battle_client/windows/BattleMainPlayerControllerUI.h"

#include "battle/core/BattleExtensionCard.h"
#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/driver/BattleManager.h"

namespace DIDadezazev {

namespace BattleExtension = Battle::BattleExtension;

namespace {

// The first match in list order wins. With a producer A, then towers B and C, a search for towers
// gives B, and C is not offered while B stays ahead of it. Null entries and entries without a card
// are skipped.
BattleMainPlayerControllerUI::CardPtr first_of(const Battle::BattlePlayer& player,
                                               Common::ResourceType type) {
    for (const auto& current : player.CurrentCardList)
        if (current && current->Card && current->Card->ResourceType == type) return current;
    return nullptr;
}

}  // namespace

void BattleMainPlayerControllerUI::ControllerCell::on_create() {
    // The lambda reads _card and _build_callback at the moment of the press. One registration is
    // therefore enough, and each Sync changes what the button buys. The test covers a press before
    // the first Sync.
    _build_button = register_button("button", weak_callback([this] {
                                        if (_build_callback) _build_callback(_card);
                                    }));
    _price_energy_text = find_component<platform::engine::Text>("energy_text");
}

void BattleMainPlayerControllerUI::ControllerCell::Sync(const std::shared_ptr<Battle::BattlePlayer>& player,
                                                        const CardPtr& card,
                                                        std::function<void(const CardPtr&)> build_callback) {
    _card = card;
    _build_callback = std::move(build_callback);
    // Without a card of its kind on offer the cell shows nothing to buy.
    if (!player || !card || !card->Card) {
        if (_price_energy_text != nullptr) _price_energy_text->SetText("-");
        // The callback has already been stored above, so disabling the button is what stops a
        // press here; on_build also drops a null card.
        if (_build_button != nullptr) _build_button->SetInteractable(false);
        return;
    }
    const std::int32_t price = BattleExtension::CalculateCardPrice(player, card->Card);
    if (_price_energy_text != nullptr) _price_energy_text->SetText(std::to_string(price));
    // Exact energy is enough: at price 5 the button is enabled with 5 energy and disabled with 4.
    if (_build_button != nullptr) _build_button->SetInteractable(player->Energy >= price);
}

void BattleMainPlayerControllerUI::Init(std::shared_ptr<BattleShareData> data, BattleManager* battle_manager,
                                        bool) {
    _battle_manager = platform::engine::Handle<BattleManager>(battle_manager);
    _battle_data = std::move(data);
    _energy_text = find_component<platform::engine::Text>("energy_group/energy_text");
    _tower_controller_cell = create_ui<ControllerCell>("controller_group/tower");
    _producer_controller_cell = create_ui<ControllerCell>("controller_group/producer");
    // Comes last because it writes to the text and cells found above and reads the battle data.
    Sync();
}

void BattleMainPlayerControllerUI::Sync() {
    BattleManager* live = _battle_manager.Get();
    // When a link is missing the widgets keep their last values; nothing is cleared.
    if (live == nullptr || !live->Context || !live->Context->Battle || !_battle_data) return;
    // The member is overwritten before the test, so a failed lookup leaves it null and on_build
    // then sends no request.
    _player = BattleExtension::FindPlayer(*live->Context->Battle, _battle_data->BattlePlayerID());
    if (!_player) return;
    if (_energy_text != nullptr) _energy_text->SetText(std::to_string(_player->Energy));
    // Both cells share this callback; the card passed back tells on_build which one was pressed.
    const auto build = weak_callback([this](const CardPtr& card) { on_build(card); });
    if (_tower_controller_cell != nullptr)
        _tower_controller_cell->Sync(_player, first_of(*_player, Common::ResourceType_Tower), build);
    if (_producer_controller_cell != nullptr)
        _producer_controller_cell->Sync(_player, first_of(*_player, Common::ResourceType_Producer), build);
}

void BattleMainPlayerControllerUI::on_build(const CardPtr& card) {
    // Checked again because the manager or player may have gone between the last Sync and the
    // press.
    BattleManager* live = _battle_manager.Get();
    if (live != nullptr && _player && card)
        live->RequireBuyCard(_player, card, Battle::BattleFixedLocationType_None, 0);
}

}  // namespace DIDadezazev
