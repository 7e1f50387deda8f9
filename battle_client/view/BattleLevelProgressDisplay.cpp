/*
 * Shows which entries of the current wave are still to come. Sync reads the player's wave and
 * produce indexes, and cell_at supplies the cell for each entry. Cell i stands for entry i, so the
 * order of the list must not change.
 */
#include "battle_client/view/BattleLevelProgressDisplay.h"

#include <algorithm>

namespace DIDadezazev {

void BattleLevelProgressDisplay::Cell::on_create() {
    _image_icon = find_component<platform::engine::Image>("Icon");
}

void BattleLevelProgressDisplay::Cell::Refresh(std::int32_t unit_id, bool gray) {
    (void)unit_id;
    if (_image_icon != nullptr)
        _image_icon->SetColor(gray ? platform::engine::Color{0.5f, 0.5f, 0.5f, 1.0f}
                                   : platform::engine::Color::White());
}

void BattleLevelProgressDisplay::on_create() {
    // The display is its own cell parent, so hiding the parent in Sync hides the display itself.
    _cell_parent = &transform();
    _cell_list.clear();
}

void BattleLevelProgressDisplay::Init(platform::engine::Transform* target_transform,
                                      platform::engine::Camera* main_camera,
                                      platform::engine::Camera* ui_camera) {
    FollowSceneTransform(target_transform, main_camera, ui_camera);
}

// Fills the list up to the index, so that positions match entries without gaps.
BattleLevelProgressDisplay::Cell* BattleLevelProgressDisplay::cell_at(std::size_t index) {
    while (_cell_list.size() <= index) {
        Cell* made = create_ui<Cell>(CellTemplatePath, _cell_parent);
        // Without its template no cell can stand for this entry or any after it.
        if (made == nullptr) return nullptr;
        _cell_list.push_back(made);
    }
    return _cell_list[index];
}

void BattleLevelProgressDisplay::Sync(const std::shared_ptr<Battle::BattlePlayer>& player,
                                      const std::shared_ptr<Battle::BattleLevel>& battle_level) {
    if (!player || !battle_level || _cell_parent == nullptr) return;
    // Missing wave data becomes -1 and takes the same path as an index outside the list.
    const std::int32_t wave_index = player->WaveData ? player->WaveData->WaveIndex : -1;
    const auto waves = static_cast<std::int64_t>(battle_level->WaveList.size());
    if (wave_index < 0 || wave_index >= waves ||
        !battle_level->WaveList[static_cast<std::size_t>(wave_index)]) {
        _cell_parent->gameObject().SetActive(false);
        return;
    }
    _cell_parent->gameObject().SetActive(true);
    const auto& wave = *battle_level->WaveList[static_cast<std::size_t>(wave_index)];
    const std::size_t entries = wave.ProduceDataList.size();
    const std::int32_t produced = player->WaveData->WaveProduceIndex;
    // Covers the longer of the two counts, so cells left from a bigger wave are hidden too.
    const std::size_t n = std::max(_cell_list.size(), entries);
    for (std::size_t i = 0; i < n; ++i) {
        Cell* cell = i < entries ? cell_at(i) : _cell_list[i];
        if (cell == nullptr) continue;
        // With 5 entries and 2 produced, cells 0 and 1 are hidden and 2 to 4 are shown.
        const bool shown = i < entries && static_cast<std::int64_t>(i) >= produced;
        cell->gameObject().SetActive(shown);
    }
}

}  // namespace DIDadezazev
