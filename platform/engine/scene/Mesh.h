#pragma once

#include <memory>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Vector3.h"

namespace platform::engine {

// Vertices in the mesh's own coordinates with the box around them. Bounds are recomputed only
// when asked, as editors of vertices expect.
class Mesh {
public:
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices) { _vertices = std::move(vertices); }
    const Bounds& GetBounds() const { return _bounds; }
    void RecalculateBounds();

private:
    std::vector<Vector3> _vertices;
    Bounds _bounds;
};

// Carries the mesh an object shows; several filters may share one mesh.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> SharedMesh;
};

}  // namespace platform::engine
