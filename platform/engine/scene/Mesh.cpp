/*
 * Computes a mesh's bounding box on request from the lowest and highest vertex coordinates.
 */
#include "platform/engine/scene/Mesh.h"

#include <algorithm>

namespace platform::engine {

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it.
    Vector3 lo = _vertices.front();
    Vector3 hi = lo;
    for (const Vector3& v : _vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    _bounds.Center = (lo + hi) * 0.5f;
    _bounds.Size = hi - lo;
}

}  // namespace platform::engine
