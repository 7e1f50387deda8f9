#include "prototype/path/LinkPathExecutor.h"

#include <cmath>

#include "framework/utils/Utils.h"

namespace DIDadezazev::Prototype {

using platform::engine::Transform;
using platform::engine::Vector3;

void LinkPathExecutor::StartExecute(LinkPath* path, std::function<void()> on_arrived,
                                    SpeedValueDelegate speed_value_delegate) {
    _on_arrived = std::move(on_arrived);
    _speed_value_delegate = std::move(speed_value_delegate);
    _is_arrived = false;
    _current_execute_path = path;
    _next_path_point_index = 0;
    if (path != nullptr && !path->PathPointList.empty()) {
        const Vector3 first = path->PathPointList.front()->Position();
        Utils::SetPosition(transform(), first.x, first.y);
        _next_path_point_index = 1;
    }
}

void LinkPathExecutor::Tick(float dt) {
    if (!_current_execute_path || _is_pause || _is_arrived) return;
    update_execute(dt);
}

void LinkPathExecutor::update_execute(float dt) {
    LinkPath* path = _current_execute_path.Get();
    if (dt > 0.0f) {
        float left = dt;
        do {
            left = move(path->PathPointList, left);
        } while (left > 0.0f);
    }
    if (_is_arrived && _on_arrived) _on_arrived();
}

float LinkPathExecutor::move(const std::vector<Transform*>& points, float dt) {
    if (_next_path_point_index >= static_cast<int>(points.size())) {
        _is_arrived = true;
        return 0.0f;
    }
    const Vector3 here = transform().Position();
    const Vector3 point = points[static_cast<std::size_t>(_next_path_point_index)]->Position();
    const float dx = point.x - here.x;
    const float dy = point.y - here.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float speed = _speed_value_delegate ? _speed_value_delegate() : 1.0f;
    const float step = speed * dt;
    if (step <= distance) {
        if (distance > 0.0f)
            Utils::SetPosition(transform(), here.x + dx / distance * step, here.y + dy / distance * step);
        return 0.0f;
    }
    Utils::SetPosition(transform(), point.x, point.y);
    ++_next_path_point_index;
    return (step - distance) / speed;
}

}  // namespace DIDadezazev::Prototype
