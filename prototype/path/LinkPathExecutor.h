#pragma once

#include <functional>
#include <vector>

#include "framework/core/CSBehaviour.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Transform.h"
#include "prototype/path/LinkPath.h"

namespace DIDadezazev::Prototype {

// Walks its object along a link path in the x-y plane at a speed it asks for every step, and
// reports arrival once per start.
class LinkPathExecutor : public CSBehaviour {
public:
    using SpeedValueDelegate = std::function<float()>;

    void StartExecute(LinkPath* path, std::function<void()> on_arrived,
                      SpeedValueDelegate speed_value_delegate);
    void Tick(float dt);
    void Pause() { _is_pause = true; }
    void Resume() { _is_pause = false; }

    bool IsPause() const { return _is_pause; }
    bool IsArrived() const { return _is_arrived; }
    int NextPathPointIndex() const { return _next_path_point_index; }

private:
    void update_execute(float dt);
    float move(const std::vector<platform::engine::Transform*>& points, float dt);

    platform::engine::Handle<LinkPath> _current_execute_path;
    int _next_path_point_index = 0;
    bool _is_pause = false;
    bool _is_arrived = false;
    std::function<void()> _on_arrived;
    SpeedValueDelegate _speed_value_delegate;
};

}  // namespace DIDadezazev::Prototype
