#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Vector3.h"

namespace platform::engine {

// Every scene object has exactly one. Holds the place in the hierarchy (parent, ordered children)
// and the local placement: position, scale and a rotation about z in degrees. World values are
// composed through the parents: scale, then rotate, then translate.
class Transform : public Component {
public:
    Transform* Parent() const { return _parent; }
    // Keeps the world position when world_position_stays (the default), else the local values.
    void SetParent(Transform* parent, bool world_position_stays = true);

    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // A child path relative to this transform ("a/b/c"); null when any step is missing.
    Transform* Find(std::string_view path) const;

    Vector3 LocalPosition() const { return _local_position; }
    void SetLocalPosition(Vector3 position) { _local_position = position; }
    Vector3 LocalScale() const { return _local_scale; }
    void SetLocalScale(Vector3 scale) { _local_scale = scale; }
    float LocalRotationZ() const { return _local_rotation_z; }
    void SetLocalRotationZ(float degrees) { _local_rotation_z = degrees; }

    Vector3 Position() const;
    void SetPosition(Vector3 world_position);
    float RotationZ() const;
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local_point) const;
    // A zero scale component maps to 0 on that axis instead of dividing by zero.
    Vector3 InverseTransformPoint(Vector3 world_point) const;

private:
    friend class World;
    friend class GameObject;
    std::vector<Transform*>& siblings() const;

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _local_position;
    Vector3 _local_scale = Vector3::One();
    float _local_rotation_z = 0.0f;
};

}  // namespace platform::engine
