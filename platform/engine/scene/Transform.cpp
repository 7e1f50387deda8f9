/*
 * Keeps the tree of transforms and converts between local and world placement by walking up the
 * parents. Roots live in the world's list and children in their parent's, and siblings() picks the
 * right one so that moves and reordering treat both alike. World values are computed on each call,
 * not stored, so a change to a parent shows in its children at once.
 */
#include "platform/engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

namespace platform::engine {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

Vector3 rotate_z(Vector3 p, float degrees) {
    if (degrees == 0.0f) return p;
    const float r = degrees * kDegreesToRadians;
    const float c = std::cos(r);
    const float s = std::sin(r);
    // Counter-clockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1), within rounding.
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

float divide_or_zero(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}
}  // namespace

std::vector<Transform*>& Transform::siblings() const {
    return _parent ? _parent->_children : gameObject().world()._roots;
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
    if (parent == _parent) return;
    for (Transform* p = parent; p != nullptr; p = p->_parent)
        if (p == this) return;  // would make a cycle
    // World values are read before the relink, while they still go through the old parent.
    const Vector3 position = Position();
    const float rotation = RotationZ();
    const Vector3 scale = LossyScale();
    std::erase(siblings(), this);
    _parent = parent;
    siblings().push_back(this);
    if (world_position_stays) {
        const Vector3 parent_scale = _parent ? _parent->LossyScale() : Vector3::One();
        // A world scale of 2 under a parent scaled by 4 becomes 0.5; a world rotation of 90 under
        // one turned by 30 becomes 60.
        _local_scale = {divide_or_zero(scale.x, parent_scale.x), divide_or_zero(scale.y, parent_scale.y),
                        divide_or_zero(scale.z, parent_scale.z)};
        _local_rotation_z = rotation - (_parent ? _parent->RotationZ() : 0.0f);
        SetPosition(position);
    }
    gameObject().hierarchy_changed();
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index] : nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& list = siblings();
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    std::vector<Transform*>& list = siblings();
    std::erase(list, this);
    // The index counts with this transform taken out: moving A to 1 in A, B, C gives B, A, C.
    // Larger indexes put it last.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
}

// An empty path gives this transform. At each step the first child with a matching name is taken,
// and later ones of that name are not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->_children) {
            if (child->gameObject().Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    const Vector3 scaled{p.x * _local_scale.x, p.y * _local_scale.y, p.z * _local_scale.z};
    // With scale 2, rotation 90 and position (5, 0), the point (1, 0) goes to (2, 0), then (0, 2),
    // then (5, 2).
    const Vector3 local = rotate_z(scaled, _local_rotation_z) + _local_position;
    return _parent ? _parent->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    // Undoes TransformPoint in reverse order, outermost parent first.
    const Vector3 in_parent = _parent ? _parent->InverseTransformPoint(p) : p;
    const Vector3 unrotated = rotate_z(in_parent - _local_position, -_local_rotation_z);
    return {divide_or_zero(unrotated.x, _local_scale.x), divide_or_zero(unrotated.y, _local_scale.y),
            divide_or_zero(unrotated.z, _local_scale.z)};
}

Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_local_position) : _local_position;
}

void Transform::SetPosition(Vector3 world_position) {
    _local_position = _parent ? _parent->InverseTransformPoint(world_position) : world_position;
}

float Transform::RotationZ() const {
    // Angles add up without wrapping, so 270 under a parent at 180 reads 450.
    return _local_rotation_z + (_parent ? _parent->RotationZ() : 0.0f);
}

Vector3 Transform::LossyScale() const {
    if (!_parent) return _local_scale;
    const Vector3 p = _parent->LossyScale();
    return {p.x * _local_scale.x, p.y * _local_scale.y, p.z * _local_scale.z};
}

}  // namespace platform::engine
