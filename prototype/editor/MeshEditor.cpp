#include "prototype/editor/MeshEditor.h"

#include <cmath>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace DIDadezazev::Prototype {

using platform::engine::GameObject;
using platform::engine::SpriteRenderer;
using platform::engine::Transform;
using platform::engine::Vector3;

// Detached and switched off at once, so the child list is clean now; the objects go at frame end.
void MeshEditor::destroy_children() {
    const std::vector<Transform*> children = transform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& child = (*it)->gameObject();
        child.SetActive(false);
        child.transform().SetParent(nullptr);
        platform::engine::Object::Destroy(&child);
    }
}

void MeshEditor::EnterEditor() {
    if (_inEditor) return;
    destroy_children();
    _vectorList.clear();
    _handleList.clear();
    auto* filter = gameObject().GetComponent<platform::engine::MeshFilter>();
    mesh = filter ? filter->SharedMesh : nullptr;
    if (mesh) {
        const std::vector<Vector3>& vertices = mesh->Vertices();
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            GameObject& handle = gameObject().world().CreateGameObject("vertex_" + std::to_string(i));
            handle.transform().SetParent(&transform(), false);
            handle.transform().SetPosition(transform().TransformPoint(vertices[i]));
            auto& renderer = handle.AddComponent<SpriteRenderer>();
            renderer.SetSpriteName(sprite);
            renderer.Tint = platform::engine::Color::White();
            renderer.SortingOrder = 1;
            _vectorList.push_back(vertices[i]);
            _handleList.emplace_back(&renderer);
        }
    }
    _inEditor = true;
}

void MeshEditor::ExitEditor() {
    if (!_inEditor) return;
    _inEditor = false;
    destroy_children();
    _vectorList.clear();
    _handleList.clear();
}

void MeshEditor::Update(float) {
    if (!_inEditor || !mesh) return;
    for (std::size_t i = 0; i < _handleList.size(); ++i)
        if (SpriteRenderer* handle = _handleList[i].Get())
            _vectorList[i] = handle->transform().LocalPosition();
    mesh->SetVertices(_vectorList);
    mesh->RecalculateBounds();
}

SpriteRenderer* MeshEditor::NearVertex(Vector3 world_position, float min_distance) const {
    SpriteRenderer* nearest = nullptr;
    float best = min_distance;
    for (const auto& handle : _handleList) {
        SpriteRenderer* renderer = handle.Get();
        if (renderer == nullptr) continue;
        const Vector3 at = renderer->transform().Position();
        const float d = std::hypot(at.x - world_position.x, at.y - world_position.y);
        if (d < best) {
            best = d;
            nearest = renderer;
        }
    }
    return nearest;
}

}  // namespace DIDadezazev::Prototype
