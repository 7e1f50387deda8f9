#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle_client/view/FollowUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "schemas/Battle.msg.h"
#include "schemas/BattleLevel.msg.h"

namespace DIDadezazev {

// The monsters still to come in the current wave of a level: one cell per entry of the wave,
// hidden once that monster has been produced. Cells are made on demand and reused from wave to
// wave; a wave index outside the level hides the whole display.
class BattleLevelProgressDisplay : public FollowUI {
public:
    static constexpr const char* TemplatePath = "Scene/BattleLevelProduceDisplay";
    static constexpr const char* CellTemplatePath = "Scene/BattleLevelProduceDisplay_Cell";

    class Cell : public BaseUI {
    public:
        void Refresh(std::int32_t unit_id, bool gray);
        platform::engine::Image* Icon() const { return _image_icon; }

    protected:
        void on_create() override;

    private:
        platform::engine::Image* _image_icon = nullptr;
    };

    // Follows the target with the main camera and the interface camera.
    void Init(platform::engine::Transform* target_transform, platform::engine::Camera* main_camera,
              platform::engine::Camera* ui_camera);
    void Sync(const std::shared_ptr<Battle::BattlePlayer>& player,
              const std::shared_ptr<Battle::BattleLevel>& battle_level);
    const std::vector<Cell*>& CellList() const { return _cell_list; }

protected:
    void on_create() override;

private:
    Cell* cell_at(std::size_t index);

    platform::engine::Transform* _cell_parent = nullptr;
    std::vector<Cell*> _cell_list;
};

}  // namespace DIDadezazev
