/*
 * Declares the display of one battle unit, with Style choosing between frame sprites and
 * skeletons. Update hands the frame time to Tick, and the Play overloads without a direction reuse
 * the stored one. Frame playback is nested: the component holds FrameComponent entries, which
 * share FrameUnit objects that carry their own frame index, elapsed time and direction. Completion
 * leaves the frame classes through a bool reference, while OnAnimationCompleted is the component's
 * callback to its user.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CSBehaviour.h"
#include "platform/engine/anim/Skeleton.h"
#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Vector3.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
// A shared_ptr<const Sprite> in a signature works with an incomplete type; code that reads a
// sprite's members has to include the full class.
class Sprite;
}

namespace DIDadezazev {

enum TarvaneSingleUnitEditorConfig_Style {
    TarvaneSingleUnitEditorConfig_Style_FrameComponent = 0,
    TarvaneSingleUnitEditorConfig_Style_Spine_Combine = 1,
    TarvaneSingleUnitEditorConfig_Style_Spine_Split = 2,
};

// Draws and animates one unit: frame sprites (a sprite list per animation and direction, with a
// renderer per camp look) or a skeleton (one holding front and back animations, or one per side).
class TarvaneUnitDisplayComponent : public CSBehaviour {
public:
    enum class AnimationName {
        Idle = 0,
        Walk = 1,
        Attack = 2,
        Die = 3,
        Appear = 4,
        LevelUp = 5,
        Skill1 = 6,
        Skill2 = 7
    };
    static const char* NameOf(AnimationName name);

    // Resolves a frame's sprite path; the display installs the resources module's loader (none:
    // renderers only get the sprite's name, as headless runs need).
    using SpriteLoader = std::function<std::shared_ptr<const platform::engine::Sprite>(const std::string&)>;
    // Static, so the loader belongs to the class and cannot differ between two displays.
    static void SetSpriteLoader(SpriteLoader loader);

    // A default entry is a non-looping Idle facing Down, whereas both stored directions below
    // start at Up, so an entry left at its defaults does not describe the direction that a first
    // undirected Play asks for.
    struct FrameData {
        AnimationName Name = AnimationName::Idle;
        Battle::BattleDirection Direction = Battle::BattleDirection_Down;
        float FrameInterval = 0.1f;
        bool Loop = false;
        std::vector<std::string> FrameList;
    };

    class FrameUnit {
    public:
        platform::engine::SpriteRenderer* FrameSpriteRenderer = nullptr;
        std::string RendererPath;  // from the template, below the component's object
        std::vector<FrameData> FrameDataList;

        bool Play(Battle::BattleDirection direction, AnimationName name);
        bool Play(AnimationName name) { return Play(_current_direction, name); }
        bool Play(Battle::BattleDirection direction, AnimationName name, bool loop, float frame_interval);
        // The result comes back through a reference, so the caller supplies a variable and should
        // give it a value before the call.
        void Tick(float dt, bool& is_completed);
        void SetDefaultFrame();
        AnimationName CurrentAnimationName() const;
        std::int32_t CurrentIndex() const { return _current_index; }

    private:
        FrameData* find(Battle::BattleDirection direction, AnimationName name, bool& exact);
        void next_frame(bool loop, bool& is_completed);
        bool check_apply_frame();
        bool play_frame(FrameData* frame_data);
        void show(const std::string& sprite);

        // Non-owning. If it points into FrameDataList, adding to or replacing that vector can
        // leave it dangling, so the list should be settled before playback starts.
        FrameData* _current_frame_data = nullptr;
        std::int32_t _current_index = 0;
        float _escape_time = 0.0f;
        Battle::BattleDirection _current_direction = Battle::BattleDirection_Up;
    };

    class FrameComponent {
    public:
        bool CampDifferentDisplay = false;
        // Copying a FrameComponent copies these shared pointers, so both copies then drive the
        // same FrameUnit and its playback position.
        std::shared_ptr<FrameUnit> Unit_Camp_1;
        std::shared_ptr<FrameUnit> Unit_Camp_2;

        bool Play(Battle::BattleDirection direction, AnimationName name);
        bool Play(Battle::BattleDirection direction, AnimationName name, bool loop, float frame_interval);
        void Tick(float dt, bool& is_completed);
        void SetCamp(Common::BattleCamp camp, Common::BattleCamp player_camp);
        void SetColor(const platform::engine::Color& color);
        bool Overlap(platform::engine::Vector3 p) const;
        void SetDefaultFrame();
        AnimationName CurrentAnimationName() const;
    };

    std::vector<FrameComponent> FrameComponentList;
    // Calling an empty std::function throws std::bad_function_call, so a display without a
    // listener needs a test before the call.
    std::function<void(AnimationName)> OnAnimationCompleted;
    // The raw pointers here own nothing and stay null until set, so code running before the object
    // wakes must allow for null.
    platform::engine::Transform* FrameUnitRoot = nullptr;
    platform::engine::SkeletonAnimation* SpineAnimationFront = nullptr;
    platform::engine::SkeletonAnimation* SpineAnimationBack = nullptr;
    TarvaneSingleUnitEditorConfig_Style Style = TarvaneSingleUnitEditorConfig_Style_FrameComponent;
    // Template paths of the renderers and skeletons, resolved when the object wakes.
    std::string FrameUnitRootPath;
    std::string SpineAnimationFrontPath;
    std::string SpineAnimationBackPath;

    bool Play(Battle::BattleDirection direction, AnimationName name);
    bool Play(AnimationName name) { return Play(_current_direction, name); }
    bool Play(Battle::BattleDirection direction, AnimationName name, bool loop, float frame_interval);
    void Tick(float dt);
    void SetCamp(Common::BattleCamp camp, Common::BattleCamp player_camp);
    void SetColor(const platform::engine::Color& color);
    void PlayHurtAnimation();
    void SetSpineTimeScale(float time_scale);
    void SetDefaultFrame();
    bool Overlap(platform::engine::Vector3 p) const;
    platform::engine::SkeletonAnimation* GetActiveSpineAnimation() const;
    Battle::BattleDirection CurrentDirection() const { return _current_direction; }
    bool InHurtFlash() const { return static_cast<bool>(_hurt_animation_tick); }

    void Awake() override;
    void Start() override;
    // Ticking by hand as well as through Update would advance the same animation twice in one
    // frame.
    void Update(float dt) override { Tick(dt); }

private:
    bool play_spine(Battle::BattleDirection direction, AnimationName name);
    void play_spine_animation(platform::engine::SkeletonAnimation& skeleton, AnimationName name,
                              bool is_back);
    void on_spine_complete();
    bool animation_exist(const platform::engine::SkeletonAnimation* skeleton) const;
    bool spine_overlap(const platform::engine::SkeletonAnimation* skeleton,
                       platform::engine::Vector3 p) const;

    Battle::BattleDirection _current_direction = Battle::BattleDirection_Up;
    // Doubles as the flash state: InHurtFlash is true exactly while this holds a function, so
    // ending a flash means emptying it.
    std::function<void(float)> _hurt_animation_tick;
    platform::engine::Color _color = platform::engine::Color::White();
};

}  // namespace DIDadezazev
