#pragma once

#include "framework/core/CSBehaviour.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/scene/Vector2.h"

namespace DIDadezazev::Prototype {

struct GridCell {
    int x = 0;
    int y = 0;
    friend bool operator==(GridCell, GridCell) = default;
};

// Whole-numbered cells over the rectangle between two corner objects, measured at creation.
class GridPoint : public CSBehaviour {
public:
    platform::engine::Vector2 Size;
    platform::engine::Transform* LeftDown = nullptr;
    platform::engine::Transform* RightUp = nullptr;

    void Awake() override;
    // The centre of the cell; each index is clamped to 0..Size (both ends included).
    platform::engine::Vector2 PointToPosition(GridCell point) const;
    bool PositionToPoint(platform::engine::Vector2 position, GridCell& point) const;

    platform::engine::Vector2 GridCellSize() const { return _grid_cell_size; }

private:
    platform::engine::Vector2 _left_down_position;
    platform::engine::Vector2 _all_grid_size;
    platform::engine::Vector2 _grid_cell_size;
};

}  // namespace DIDadezazev::Prototype
