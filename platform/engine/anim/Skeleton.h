#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Vector2.h"
#include "platform/engine/scene/Vector3.h"

namespace platform::engine {

// What a skeleton can play and wear: named animations with their lengths, skin names and bones
// (named points in the skeleton's local space).
struct SkeletonData {
    struct Animation {
        std::string Name;
        float Duration = 1.0f;
    };
    struct Bone {
        std::string Name;
        Vector3 Position;
    };
    std::vector<Animation> Animations;
    std::vector<std::string> Skins;
    std::vector<Bone> Bones;

    const Animation* FindAnimation(std::string_view name) const;
    bool HasSkin(std::string_view name) const;
    const Bone* FindBone(std::string_view name) const;
};

// The engine's own skeletal-animation stand-in: one track that plays a named animation of its
// data, looping or once, advanced by the frame time times TimeScale (0 freezes the pose). Every
// end of the animation (each loop of a looping one, or the single end of one that does not loop)
// raises the completion handlers. The pose itself is not modelled; Size gives the drawn area.
class SkeletonAnimation : public Behaviour {
public:
    using CompleteHandler = std::function<void(const std::string& animation)>;

    std::shared_ptr<SkeletonData> Data;
    float TimeScale = 1.0f;
    Color Tint = Color::White();
    Vector2 Size{1.0f, 1.0f};

    bool HasData() const { return Data != nullptr; }
    // Replaces what plays; false (and nothing changes) when the data has no such animation.
    bool SetAnimation(std::string_view name, bool loop);
    const std::string& CurrentAnimation() const { return _current; }
    bool IsLooping() const { return _loop; }
    float Time() const { return _time; }
    bool SetSkin(std::string_view name);
    // A bone's world position; false when the data has no bone of that name.
    bool TryGetBoneWorldPosition(std::string_view name, Vector3& position) const;
    Bounds GetBounds() const;

    void AddCompleteHandler(CompleteHandler handler) { _complete_handlers.push_back(std::move(handler)); }
    void Update(float dt) override;

private:
    std::string _current;
    // The skin shown; the stand-in renderer draws none, so only the choice is kept.
    std::string _skin;
    float _time = 0.0f;
    float _duration = 0.0f;
    bool _loop = false;
    bool _ended = false;
    std::vector<CompleteHandler> _complete_handlers;
};

}  // namespace platform::engine
