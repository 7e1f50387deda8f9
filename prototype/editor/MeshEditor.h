#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/CSBehaviour.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Mesh.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Vector3.h"

namespace DIDadezazev::Prototype {

// Lets a developer drag the vertices of the object's mesh through sprite handles, one child
// object per vertex; while editing, the handles' local positions are written back every frame.
class MeshEditor : public CSBehaviour {
public:
    std::shared_ptr<platform::engine::Mesh> mesh;
    // The sprite name of a vertex handle's picture.
    std::string sprite;

    void OnEnable() override { _enable = true; }
    void OnDisable() override { _enable = false; }
    void Update(float dt) override;

    void EnterEditor();
    void ExitEditor();
    // The handle nearest in x-y among those strictly closer than min_distance; the first of equals.
    platform::engine::SpriteRenderer* NearVertex(platform::engine::Vector3 world_position,
                                                 float min_distance) const;
    void OnSelectionChanged() {}

    bool InEditor() const { return _inEditor; }
    bool Enabled() const { return _enable; }
    std::size_t HandleCount() const { return _handleList.size(); }

private:
    void destroy_children();

    std::vector<platform::engine::Vector3> _vectorList;
    std::vector<platform::engine::Handle<platform::engine::SpriteRenderer>> _handleList;
    bool _enable = false;
    bool _inEditor = false;
};

}  // namespace DIDadezazev::Prototype
