/*
 * Shows a unit's art in one of two ways, chosen by Style: lists of sprite frames, or skeletons
 * with front and back animations. Awake resolves renderers and skeletons from their paths, and
 * Start then hooks the complete handlers onto those skeletons, so the order of the two matters.
 * Play selects the frames or the animation for a direction and a name; sprite frames advance only
 * through Tick, which also runs the hurt tint. Both ways report through OnAnimationCompleted, from
 * Tick for frames and from the skeleton's handler otherwise.
 */
#include "battle_client/view/TarvaneUnitDisplayComponent.h"

#include <utility>

#include "framework/core/Logger.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/templates/Template.h"

namespace DIDadezazev {

using platform::engine::Color;
using platform::engine::SkeletonAnimation;
using platform::engine::Vector3;
using AnimationName = TarvaneUnitDisplayComponent::AnimationName;

namespace {

// One loader serves all components. It is empty until SetSpriteLoader fills it, and show then
// passes the bare sprite name to the renderer.
TarvaneUnitDisplayComponent::SpriteLoader& sprite_loader() {
    static TarvaneUnitDisplayComponent::SpriteLoader loader;
    return loader;
}

constexpr float kHurtSeconds = 0.2f;
const Color kHurtColor{1.0f, 0.5f, 0.5f, 1.0f};

// Relies on the numeric order of the directions: the values from Right to Left inclusive count as
// facing down, those before and after as facing up. Reordering the enum would change which
// skeleton or animation is shown.
bool faces_up(Battle::BattleDirection direction) {
    return direction < Battle::BattleDirection_Right || direction > Battle::BattleDirection_Left;
}

bool bounds_contain(const platform::engine::Bounds& bounds, Vector3 p) {
    // The point takes the bounds' own depth, so only x and y decide the test.
    return bounds.Contains({p.x, p.y, bounds.Center.z});
}

}  // namespace

// These strings are also the base names looked up in the skeleton data, so they have to match the
// names used there.
const char* TarvaneUnitDisplayComponent::NameOf(AnimationName name) {
    switch (name) {
        case AnimationName::Idle:
            return "Idle";
        case AnimationName::Walk:
            return "Walk";
        case AnimationName::Attack:
            return "Attack";
        case AnimationName::Die:
            return "Die";
        case AnimationName::Appear:
            return "Appear";
        case AnimationName::LevelUp:
            return "LevelUp";
        case AnimationName::Skill1:
            return "Skill1";
        case AnimationName::Skill2:
            return "Skill2";
    }
    return "Idle";
}

void TarvaneUnitDisplayComponent::SetSpriteLoader(SpriteLoader loader) {
    sprite_loader() = std::move(loader);
}

// ---- FrameUnit ----

TarvaneUnitDisplayComponent::FrameData* TarvaneUnitDisplayComponent::FrameUnit::find(
    Battle::BattleDirection direction, AnimationName name, bool& exact) {
    // An exact match of name and direction wins. Otherwise the first entry with the right name is
    // used whatever its direction, so a unit drawn for one direction still animates in the others.
    // Null means the animation is absent altogether.
    exact = false;
    for (FrameData& data : FrameDataList)
        if (data.Name == name && data.Direction == direction) {
            exact = true;
            return &data;
        }
    for (FrameData& data : FrameDataList)
        if (data.Name == name) return &data;
    return nullptr;
}

bool TarvaneUnitDisplayComponent::FrameUnit::Play(Battle::BattleDirection direction, AnimationName name) {
    bool exact = false;
    _current_frame_data = find(direction, name, exact);
    // Play restarts from the first frame even when the same animation is already running.
    _current_index = 0;
    _escape_time = 0.0f;
    _current_direction = direction;
    return check_apply_frame();
}

bool TarvaneUnitDisplayComponent::FrameUnit::Play(Battle::BattleDirection direction, AnimationName name,
                                                  bool loop, float frame_interval) {
    bool exact = false;
    FrameData* found = find(direction, name, exact);
    // The interval and loop flag are written into the stored entry and stay there for later plays.
    // A fallback entry belongs to another direction, so it keeps its own settings.
    if (found != nullptr && exact) {
        found->FrameInterval = frame_interval;
        found->Loop = loop;
    }
    return play_frame(found);
}

bool TarvaneUnitDisplayComponent::FrameUnit::play_frame(FrameData* frame_data) {
    _current_frame_data = frame_data;
    _current_index = 0;
    _escape_time = 0.0f;
    return check_apply_frame();
}

void TarvaneUnitDisplayComponent::FrameUnit::show(const std::string& sprite) {
    if (FrameSpriteRenderer == nullptr) return;
    const auto& loader = sprite_loader();
    std::shared_ptr<const platform::engine::Sprite> loaded = loader ? loader(sprite) : nullptr;
    if (loaded) {
        // The renderer keeps the template's size: the art is drawn to fit it.
        const platform::engine::Vector2 size = FrameSpriteRenderer->Size;
        // SetSprite is bracketed by saving and restoring Size, so the size read beforehand is what
        // remains.
        FrameSpriteRenderer->SetSprite(std::move(loaded));
        FrameSpriteRenderer->Size = size;
    } else {
        FrameSpriteRenderer->SetSpriteName(sprite);
    }
}

bool TarvaneUnitDisplayComponent::FrameUnit::check_apply_frame() {
    // An index past the end leaves the last sprite on screen, which is how an animation that does
    // not loop holds its final frame.
    if (_current_frame_data == nullptr || _current_index < 0 ||
        _current_index >= static_cast<std::int32_t>(_current_frame_data->FrameList.size()))
        return false;
    show(_current_frame_data->FrameList[static_cast<std::size_t>(_current_index)]);
    return true;
}

void TarvaneUnitDisplayComponent::FrameUnit::Tick(float dt, bool& is_completed) {
    is_completed = false;
    if (_current_frame_data == nullptr) return;
    _escape_time += dt;
    // A call advances one frame at most and drops the time left over: with an interval of 0.1, a
    // step of 0.25 still moves one frame on.
    if (_escape_time >= _current_frame_data->FrameInterval) {
        next_frame(_current_frame_data->Loop, is_completed);
        _escape_time = 0.0f;
    }
}

void TarvaneUnitDisplayComponent::FrameUnit::next_frame(bool loop, bool& is_completed) {
    ++_current_index;
    // Completion is also reported each time a loop wraps. With three frames the index goes 0, 1,
    // 2, 3; at 3 a loop returns to 0, while a single run stays past the end and reports again at
    // each further interval until the next Play.
    is_completed = _current_index >= static_cast<std::int32_t>(_current_frame_data->FrameList.size());
    if (is_completed && loop) _current_index = 0;
    check_apply_frame();
}

void TarvaneUnitDisplayComponent::FrameUnit::SetDefaultFrame() {
    // Changes only the picture; the current animation and its index are left alone.
    if (!FrameDataList.empty() && !FrameDataList.front().FrameList.empty())
        show(FrameDataList.front().FrameList.front());
}

AnimationName TarvaneUnitDisplayComponent::FrameUnit::CurrentAnimationName() const {
    return _current_frame_data ? _current_frame_data->Name : AnimationName::Idle;
}

// ---- FrameComponent ----

bool TarvaneUnitDisplayComponent::FrameComponent::Play(Battle::BattleDirection direction,
                                                       AnimationName name) {
    bool played = false;
    // The call stands left of the || so that it runs even when played is already true; swapped, a
    // later unit would be skipped once an earlier one had played.
    if (Unit_Camp_1) played = Unit_Camp_1->Play(direction, name) || played;
    if (Unit_Camp_2) played = Unit_Camp_2->Play(direction, name) || played;
    return played;
}

bool TarvaneUnitDisplayComponent::FrameComponent::Play(Battle::BattleDirection direction, AnimationName name,
                                                       bool loop, float frame_interval) {
    bool played = false;
    if (Unit_Camp_1) played = Unit_Camp_1->Play(direction, name, loop, frame_interval) || played;
    if (Unit_Camp_2) played = Unit_Camp_2->Play(direction, name, loop, frame_interval) || played;
    return played;
}

void TarvaneUnitDisplayComponent::FrameComponent::Tick(float dt, bool& is_completed) {
    is_completed = false;
    if (Unit_Camp_1) Unit_Camp_1->Tick(dt, is_completed);
    if (Unit_Camp_2) Unit_Camp_2->Tick(dt, is_completed);
}

void TarvaneUnitDisplayComponent::FrameComponent::SetCamp(Common::BattleCamp camp,
                                                          Common::BattleCamp player_camp) {
    // Only the camp 1 renderer is switched, and only for art marked as differing by camp; the camp
    // 2 renderer keeps its state.
    if (CampDifferentDisplay && Unit_Camp_1 && Unit_Camp_1->FrameSpriteRenderer)
        Unit_Camp_1->FrameSpriteRenderer->gameObject().SetActive(camp == player_camp);
}

void TarvaneUnitDisplayComponent::FrameComponent::SetColor(const Color& color) {
    if (Unit_Camp_1 && Unit_Camp_1->FrameSpriteRenderer) Unit_Camp_1->FrameSpriteRenderer->Tint = color;
    if (Unit_Camp_2 && Unit_Camp_2->FrameSpriteRenderer) Unit_Camp_2->FrameSpriteRenderer->Tint = color;
}

bool TarvaneUnitDisplayComponent::FrameComponent::Overlap(Vector3 p) const {
    for (const auto& unit : {Unit_Camp_1, Unit_Camp_2})
        if (unit && unit->FrameSpriteRenderer && bounds_contain(unit->FrameSpriteRenderer->GetBounds(), p))
            return true;
    return false;
}

void TarvaneUnitDisplayComponent::FrameComponent::SetDefaultFrame() {
    if (Unit_Camp_1) Unit_Camp_1->SetDefaultFrame();
    if (Unit_Camp_2) Unit_Camp_2->SetDefaultFrame();
}

AnimationName TarvaneUnitDisplayComponent::FrameComponent::CurrentAnimationName() const {
    return Unit_Camp_1 ? Unit_Camp_1->CurrentAnimationName() : AnimationName::Idle;
}

// ---- component ----

void TarvaneUnitDisplayComponent::Awake() {
    platform::engine::Transform& self = transform();
    // References that are already set win; the paths only fill the empty ones.
    if (FrameUnitRoot == nullptr && !FrameUnitRootPath.empty()) FrameUnitRoot = self.Find(FrameUnitRootPath);
    const auto skeleton_at = [&self](const std::string& path) -> SkeletonAnimation* {
        if (path.empty()) return nullptr;
        platform::engine::Transform* node = self.Find(path);
        return node ? node->gameObject().GetComponent<SkeletonAnimation>() : nullptr;
    };
    if (SpineAnimationFront == nullptr) SpineAnimationFront = skeleton_at(SpineAnimationFrontPath);
    if (SpineAnimationBack == nullptr) SpineAnimationBack = skeleton_at(SpineAnimationBackPath);
    // The loop walks copies of the pointers, but they lead to the same units, so the renderer
    // assigned here stays with the component.
    for (FrameComponent& part : FrameComponentList)
        for (const auto& unit : {part.Unit_Camp_1, part.Unit_Camp_2})
            if (unit && unit->FrameSpriteRenderer == nullptr && !unit->RendererPath.empty())
                if (platform::engine::Transform* node = self.Find(unit->RendererPath))
                    unit->FrameSpriteRenderer =
                        node->gameObject().GetComponent<platform::engine::SpriteRenderer>();
}

void TarvaneUnitDisplayComponent::Start() {
    // The handler holds a handle instead of a bare pointer, so a completion that arrives after
    // this component is gone does nothing.
    platform::engine::Handle<TarvaneUnitDisplayComponent> self(this);
    for (SkeletonAnimation* skeleton : {SpineAnimationFront, SpineAnimationBack})
        if (animation_exist(skeleton))
            skeleton->AddCompleteHandler([self](const std::string&) {
                if (TarvaneUnitDisplayComponent* live = self.Get()) live->on_spine_complete();
            });
}

bool TarvaneUnitDisplayComponent::animation_exist(const SkeletonAnimation* skeleton) const {
    // A skeleton without loaded data counts as absent, which lets the code below use Data once
    // this check has passed.
    return skeleton != nullptr && skeleton->HasData();
}

void TarvaneUnitDisplayComponent::on_spine_complete() {
    if (OnAnimationCompleted) OnAnimationCompleted(AnimationName::Die);
}

bool TarvaneUnitDisplayComponent::Play(Battle::BattleDirection direction, AnimationName name) {
    bool played = false;
    if (Style != TarvaneSingleUnitEditorConfig_Style_FrameComponent) {
        played = play_spine(direction, name);
    } else {
        for (FrameComponent& part : FrameComponentList)
            played = part.Play(direction, name) || played;
    }
    _current_direction = direction;
    return played;
}

bool TarvaneUnitDisplayComponent::Play(Battle::BattleDirection direction, AnimationName name, bool loop,
                                       float frame_interval) {
    // The skeleton path ignores loop and frame_interval; play_spine_animation decides looping from
    // the animation's name.
    if (Style != TarvaneSingleUnitEditorConfig_Style_FrameComponent) return play_spine(direction, name);
    bool played = false;
    for (FrameComponent& part : FrameComponentList)
        played = part.Play(direction, name, loop, frame_interval) || played;
    return played;
}

bool TarvaneUnitDisplayComponent::play_spine(Battle::BattleDirection direction, AnimationName name) {
    SkeletonAnimation* shown = SpineAnimationFront;
    SkeletonAnimation* hidden = SpineAnimationBack;
    bool back = false;
    if (faces_up(direction)) {
        // The combined style keeps both facings in the front skeleton, so facing up plays its back
        // animation there instead of switching objects.
        if (Style == TarvaneSingleUnitEditorConfig_Style_Spine_Combine) {
            if (!animation_exist(SpineAnimationFront)) return false;
            SpineAnimationFront->gameObject().SetActive(true);
            play_spine_animation(*SpineAnimationFront, name, true);
            return true;
        }
        shown = SpineAnimationBack;
        hidden = SpineAnimationFront;
        back = true;
    }
    // Checked before anything is switched, so a missing skeleton leaves the one on display
    // visible. The other is hidden only after the new one has been started.
    if (!animation_exist(shown)) return false;
    shown->gameObject().SetActive(true);
    play_spine_animation(*shown, name, back);
    if (animation_exist(hidden)) hidden->gameObject().SetActive(false);
    return true;
}

void TarvaneUnitDisplayComponent::play_spine_animation(SkeletonAnimation& skeleton, AnimationName name,
                                                       bool is_back) {
    const std::string base = NameOf(name);
    std::string animation = is_back ? base + "_B" : base;
    platform::engine::Transform& t = skeleton.transform();
    Vector3 scale = t.LocalScale();
    // Taking the absolute value first makes the sign depend on the facing alone, so repeated calls
    // do not flip the unit back and forth. A scale of 0.5 becomes 0.5 for back and -0.5 for front.
    scale.x = is_back ? std::abs(scale.x) : -std::abs(scale.x);
    t.SetLocalScale(scale);
    // Skeletons that lack Skill1 may carry a single skill under the plain name, so that is tried
    // instead. Data is read without a check here; callers test animation_exist first.
    if (!skeleton.Data->FindAnimation(animation) && name == AnimationName::Skill1)
        animation = is_back ? "Skill_B" : "Skill";
    // Idle and Walk repeat; the other animations run once.
    const bool loop = name == AnimationName::Idle || name == AnimationName::Walk;
    if (!skeleton.SetAnimation(animation, loop))
        Logger::Error(std::string("PlaySpineAnimation Failed: Not Found Animation: ") + base);
}

void TarvaneUnitDisplayComponent::Tick(float dt) {
    bool completed = false;
    for (FrameComponent& part : FrameComponentList) {
        bool part_completed = false;
        part.Tick(dt, part_completed);
        completed = completed || part_completed;
    }
    if (completed && OnAnimationCompleted && !FrameComponentList.empty()) {
        // The callback may clear itself; call a copy.
        const auto callback = OnAnimationCompleted;
        // The name comes from the first part, whichever part finished.
        callback(FrameComponentList.front().CurrentAnimationName());
    }
    if (_hurt_animation_tick) {
        // The step clears _hurt_animation_tick when it ends. Running a copy keeps the closure and
        // its captures alive until the call returns.
        const auto step = _hurt_animation_tick;
        step(dt);
    }
}

void TarvaneUnitDisplayComponent::PlayHurtAnimation() {
    // Tick runs a copy of the closure, so the elapsed time is shared; a float captured by value
    // would advance only in the copy and the tint would never end. A new hit makes a new counter
    // and starts the fade over.
    auto elapsed = std::make_shared<float>(0.0f);
    _hurt_animation_tick = [this, elapsed](float dt) {
        *elapsed += dt;
        if (*elapsed < kHurtSeconds) {
            // The tint fades linearly to white: after 0.1 s of 0.2 s the factor is 0.5, so green
            // and blue stand at 0.75. The test above keeps the factor below 1, so the unclamped
            // blend cannot overshoot.
            SetColor(Color::LerpUnclamped(kHurtColor, Color::White(), *elapsed / kHurtSeconds));
            return;
        }
        SetColor(Color::White());
        _hurt_animation_tick = nullptr;
    };
    SetColor(kHurtColor);
}

void TarvaneUnitDisplayComponent::SetColor(const Color& color) {
    _color = color;
    if (Style != TarvaneSingleUnitEditorConfig_Style_FrameComponent) {
        for (SkeletonAnimation* skeleton : {SpineAnimationBack, SpineAnimationFront})
            if (skeleton != nullptr) skeleton->Tint = color;
        return;
    }
    if (FrameUnitRoot == nullptr) return;
    // Walks the whole subtree under FrameUnitRoot with an explicit stack, so sprites that belong
    // to no frame unit are tinted too. Without a root only _color is updated.
    std::vector<platform::engine::Transform*> pending{FrameUnitRoot};
    while (!pending.empty()) {
        platform::engine::Transform* node = pending.back();
        pending.pop_back();
        if (auto* renderer = node->gameObject().GetComponent<platform::engine::SpriteRenderer>())
            renderer->Tint = color;
        for (platform::engine::Transform* child : node->Children())
            pending.push_back(child);
    }
}

void TarvaneUnitDisplayComponent::SetSpineTimeScale(float time_scale) {
    for (SkeletonAnimation* skeleton : {SpineAnimationFront, SpineAnimationBack})
        if (animation_exist(skeleton)) skeleton->TimeScale = time_scale;
}

void TarvaneUnitDisplayComponent::SetCamp(Common::BattleCamp camp, Common::BattleCamp player_camp) {
    if (Style == TarvaneSingleUnitEditorConfig_Style_FrameComponent) {
        for (FrameComponent& part : FrameComponentList)
            part.SetCamp(camp, player_camp);
        return;
    }
    // The skin depends on whose side the unit is on relative to the player, not on the camp
    // number: the player's own units get "b", the others "a".
    const char* skin = camp == player_camp ? "b" : "a";
    for (SkeletonAnimation* skeleton : {SpineAnimationFront, SpineAnimationBack})
        if (animation_exist(skeleton)) skeleton->SetSkin(skin);
}

void TarvaneUnitDisplayComponent::SetDefaultFrame() {
    for (FrameComponent& part : FrameComponentList)
        part.SetDefaultFrame();
}

bool TarvaneUnitDisplayComponent::spine_overlap(const SkeletonAnimation* skeleton, Vector3 p) const {
    // Skeletons inactive in the hierarchy are left out, so the facing that play_spine has hidden
    // cannot be hit.
    return skeleton != nullptr && skeleton->gameObject().IsActiveInHierarchy() &&
           bounds_contain(skeleton->GetBounds(), p);
}

bool TarvaneUnitDisplayComponent::Overlap(Vector3 p) const {
    if (Style != TarvaneSingleUnitEditorConfig_Style_FrameComponent)
        return spine_overlap(SpineAnimationFront, p) || spine_overlap(SpineAnimationBack, p);
    for (const FrameComponent& part : FrameComponentList)
        if (part.Overlap(p)) return true;
    return false;
}

SkeletonAnimation* TarvaneUnitDisplayComponent::GetActiveSpineAnimation() const {
    // The front skeleton is tested first and wins if both are active. Null means that neither has
    // data and is active.
    for (SkeletonAnimation* skeleton : {SpineAnimationFront, SpineAnimationBack})
        if (animation_exist(skeleton) && skeleton->gameObject().IsActiveInHierarchy()) return skeleton;
    return nullptr;
}

}  // namespace DIDadezazev
