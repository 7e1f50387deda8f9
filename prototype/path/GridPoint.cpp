#include "prototype/path/GridPoint.h"

#include <algorithm>
#include <cmath>

namespace DIDadezazev::Prototype {

using platform::engine::Vector2;

void GridPoint::Awake() {
    Size = {std::max(1.0f, Size.x), std::max(1.0f, Size.y)};
    _left_down_position = LeftDown ? Vector2::From(LeftDown->Position()) : Vector2{};
    const Vector2 right_up = RightUp ? Vector2::From(RightUp->Position()) : _left_down_position;
    _all_grid_size = right_up - _left_down_position;
    _grid_cell_size = {_all_grid_size.x / Size.x, _all_grid_size.y / Size.y};
}

Vector2 GridPoint::PointToPosition(GridCell point) const {
    const float x = std::clamp(static_cast<float>(point.x), 0.0f, Size.x);
    const float y = std::clamp(static_cast<float>(point.y), 0.0f, Size.y);
    return {_left_down_position.x + _grid_cell_size.x * (x + 0.5f),
            _left_down_position.y + _grid_cell_size.y * (y + 0.5f)};
}

bool GridPoint::PositionToPoint(Vector2 position, GridCell& point) const {
    const Vector2 local = position - _left_down_position;
    if (local.x >= 0.0f && local.x < _all_grid_size.x && local.y >= 0.0f && local.y < _all_grid_size.y) {
        point = {static_cast<int>(std::floor(local.x / _grid_cell_size.x)),
                 static_cast<int>(std::floor(local.y / _grid_cell_size.y))};
        return true;
    }
    point = {};
    return false;
}

}  // namespace DIDadezazev::Prototype
