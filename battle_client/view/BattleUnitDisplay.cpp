/*
 * Draws one battle unit from the battle data and keeps its place, animation, stars and producer
 * mask up to date. Init finds the child nodes and must run first; Sync then takes each new state
 * and either snaps the view or sets a start and a target, and MillisecondTick moves it between
 * Syncs. OnUnitStatusChange chooses the animation and the facing. The merging methods take over
 * position and scale while a unit is dragged, and hide it for a while after a drop. ApplyDestroy
 * ends the view, if asked after its death animation.
 */
#include "battle_client/view/BattleUnitDisplay.h"

#include <algorithm>
#include <cmath>

#include "battle/common/CommonExtension.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle_client/view/BattleUnitHpDisplay.h"
#include "battle_client/view/IBattleDisplayServices.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/fix64/Fix64.h"

namespace DIDadezazev {

using AnimationName = TarvaneUnitDisplayComponent::AnimationName;
using Battle::BattlePropertyExtension;
using platform::engine::Tween;
using platform::engine::Tweens;
using platform::engine::Vector2;
using platform::engine::Vector3;
using platform::fix64::Fix64;

namespace {

constexpr float kStarSpacing = 0.322f;
constexpr float kMergingScale = 1.2f;
constexpr float kMergingTweenSeconds = 0.12f;
// How long a unit dropped with hide stays invisible, unless a higher merge level ends the wait
// sooner.
constexpr std::int64_t kMergeResumeDelayMs = 1000;

// Battle data keeps numbers as raw fixed-point values; they become floats only here, for display.
float to_float(std::int64_t raw) {
    return Fix64::FromRaw(raw).ToFloat();
}

bool approx(float a, float b) {
    return std::abs(a - b) < 1e-5f;
}

// Null when any link of the collider chain is missing, which callers treat as having no position.
// The pointer belongs to the unit's data, so copy the value if it must outlive the unit.
const Battle::BattleVector2* position_of(const Battle::BattleUnit& unit) {
    if (!unit.ColliderInfo || !unit.ColliderInfo->Collider || !unit.ColliderInfo->Collider->Rect)
        return nullptr;
    return unit.ColliderInfo->Collider->Rect->Position.get();
}

float distance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

// ---- deploy sign ----

void BattleUnitDeploySign::Init(platform::engine::Transform* target_transform,
                                platform::engine::Camera* scene_camera, platform::engine::Camera* ui_camera) {
    if (platform::engine::Transform* center = transform().Find("Center"))
        _progress_image = center->gameObject().GetComponent<platform::engine::Image>();
    init(target_transform, scene_camera, ui_camera);
    // Used when the node has no rectangle or its width is zero, so the division below always has a
    // positive divisor.
    float width = 96.0f;
    if (const auto* rect = dynamic_cast<const platform::engine::RectTransform*>(&transform()))
        if (rect->Size().x > 0.0f) width = rect->Size().x;
    // Brings the sign to 24 units wide whatever the template's size: a width of 96 gives a scale
    // of 0.25.
    transform().SetLocalScale({24.0f / width, 24.0f / width, 0.0f});
    SetFollowDiff({24.0f, -24.0f, 0.0f});
}

// Without a unit or its properties the last fill and visibility stay. Otherwise the sign shows
// only while deployment is unfinished and the status is still below WaitRemoveByArrived.
void BattleUnitDeploySign::Sync(const std::shared_ptr<Battle::BattleUnit>& unit) {
    Unit = unit;
    if (!unit || !unit->Property) return;
    const float p = SchedulerFraction(unit->Property->DeployDuration, 1.0f);
    if (_progress_image != nullptr) _progress_image->SetFillAmount(p);
    gameObject().SetActive(p < 1.0f && unit->Status < Battle::BattleUnitStatus_WaitRemoveByArrived);
}

// ---- view ----

Vector3 BattleUnitDisplay::convert_position(const Battle::BattleVector2& position) const {
    const float x = to_float(position.X) / 100.0f;
    float y = to_float(position.Y) / 100.0f;
    if (_is_reverse) y = -y;
    y += _display_offset_y;
    return {x, y, _in_merging ? _merging_z : y};
}

bool BattleUnitDisplay::calculate_direction(Vector2 from, Vector2 to, Battle::BattleDirection& direction,
                                            float& angle) {
    if (approx(from.x, to.x) && approx(from.y, to.y)) {
        direction = Battle::BattleDirection_Down;
        angle = 0.0f;
        return false;
    }
    const Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Rounding can push the quotient slightly past 1, for which acos would return NaN.
    const float cosine = std::clamp(d.y / length, -1.0f, 1.0f);
    angle = std::acos(cosine) * 180.0f / 3.14159265358979f;
    // The cross product of up (0, 1) and d has z = -d.x: positive when d points left.
    if (-d.x > 0.0f) angle = 360.0f - angle;
    // Each direction covers two sectors of 11.25 degrees, centred on its own angle; adding one
    // sector before halving does the centring. Pointing right is 90 degrees, sector 8, (8 + 1) / 2
    // = 4. At 350 degrees the sector is 31, which wraps to 0, the same direction as straight up.
    const auto sector = static_cast<std::int32_t>(std::floor(angle / 11.25f));
    direction = static_cast<Battle::BattleDirection>(((sector + 1) % 32) / 2);
    return true;
}

bool BattleUnitDisplay::CalculateAngle(Vector2 from, Vector2 to, float& angle) {
    Battle::BattleDirection direction{};
    return calculate_direction(from, to, direction, angle);
}

// Prefers the live position of the target unit and falls back to the path point when that unit is
// unset, not in the cache or without a position. False leaves the point untouched.
bool BattleUnitDisplay::try_target_point(Battle::BattleVector2& point) const {
    if (!Unit || !Unit->Movement) return false;
    const auto& movement = *Unit->Movement;
    if (movement.TargetUnit && _context != nullptr && _context->UnitCache) {
        std::shared_ptr<Battle::BattleUnit> target;
        if (_context->UnitCache->TryGetUnit(movement.TargetUnit, target) && target)
            if (const Battle::BattleVector2* at = position_of(*target)) {
                point = *at;
                return true;
            }
    }
    const auto count = static_cast<std::int32_t>(movement.DataList.size());
    if (count == 0) return false;
    // An index past the end means the last point: 5 in a list of 3 reads entry 2.
    const std::int32_t index = std::clamp(movement.DataIndex, 0, count - 1);
    if (!movement.DataList[static_cast<std::size_t>(index)]) return false;
    point = *movement.DataList[static_cast<std::size_t>(index)];
    return true;
}

// The unit must not be null. Most child nodes are optional: a missing one leaves a null pointer
// that later methods check.
void BattleUnitDisplay::Init(BattleDisplayManager* display_manager,
                             const std::shared_ptr<Battle::BattleUnit>& unit,
                             Common::BattleCamp player_battle_camp, std::int64_t interpolation_time,
                             bool is_reverse, Battle::BattleContext* context,
                             std::shared_ptr<const TarvaneBattleUnitConfig> unit_config,
                             std::shared_ptr<const TarvaneBattleProductConfig> product_config) {
    (void)unit_config;
    _display_manager = display_manager;
    _context = context;
    platform::engine::Transform& self = transform();
    TipTransform = self.Find("tip");
    const auto renderer_at = [&self](const char* path) -> platform::engine::SpriteRenderer* {
        platform::engine::Transform* node = self.Find(path);
        return node ? node->gameObject().GetComponent<platform::engine::SpriteRenderer>() : nullptr;
    };
    _debug_circle = renderer_at("debug_circle");
    _debug_rect = renderer_at("debug_rect");
    _is_reverse = is_reverse;
    _interpolation_time = interpolation_time;
    _in_merging = false;
    _in_merging_preview = false;
    _star_group = self.Find("content/star_group");
    _star_list.clear();
    if (_star_group != nullptr)
        for (platform::engine::Transform* star : _star_group->Children())
            _star_list.push_back(&star->gameObject());
    // The tens and above hold the unit type and the last digit the camp, so 21 means type 2 and
    // camp 1.
    const auto classify = static_cast<std::int32_t>(unit->ClassifyId);
    const auto camp = static_cast<Common::BattleCamp>(classify % 10);
    _unit_type = static_cast<Battle::BattleUnitType>(classify / 10);
    _display = gameObject().GetComponent<TarvaneUnitDisplayComponent>();
    if (_display != nullptr) {
        _display->SetCamp(camp, player_battle_camp);
        // Kept as the base for the scale tweens, so that repeated or interrupted tweens do not
        // build on a half-scaled size.
        _origin_scale = _display->transform().LocalScale();
    }
    platform::engine::Transform* own_icon = self.Find("content/frame_unit_root/IconSprite");
    platform::engine::Transform* other_icon = self.Find("content/frame_unit_root/IconSpriteR");
    if (own_icon != nullptr) own_icon->gameObject().SetActive(camp == player_battle_camp);
    if (other_icon != nullptr) other_icon->gameObject().SetActive(camp != player_battle_camp);
    // The mask is taken from the icon that is visible for this camp. Its full height and starting
    // y are saved because refresh_produce_progress overwrites both.
    platform::engine::Transform* active_icon = camp == player_battle_camp ? own_icon : other_icon;
    if (active_icon != nullptr)
        if (platform::engine::Transform* mask = active_icon->Find("Mask")) {
            _producer_mask = mask->gameObject().GetComponent<platform::engine::SpriteRenderer>();
            if (_producer_mask != nullptr) {
                _producer_mask_full_height = _producer_mask->Size.y;
                _producer_mask_init_y = mask->LocalPosition().y;
            }
        }
    _merging_effect = self.Find("effect_hight_light");
    if (_merging_effect != nullptr) _merging_effect->gameObject().SetActive(false);
    Unit = unit;
    bool has_hp = false;
    _cached_hp = CurrentHp(*unit, has_hp);
    _merging_action = {};
    _merging_position_offset = {};
    _merging_resume_delay = 0;
    _cached_merge_level = unit->ConfigReference ? unit->ConfigReference->MergeLevel : 0;
    if (product_config) {
        _display_type = static_cast<DisplayType>(product_config->DisplayType);
        _display_offset_y = product_config->DisplayOffsetY / 100.0f;
    }
    // Runs last because the starting animation may need the context, the direction of view and the
    // display offset set above.
    OnUnitStatusChange(unit, unit->Status, nullptr, context);
}

// Takes over a new state; the unit must not be null. With sync_transform the view jumps to the
// place, otherwise it glides there during the following ticks.
void BattleUnitDisplay::Sync(const std::shared_ptr<Battle::BattleUnit>& unit,
                             Common::BattleCamp player_battle_camp, bool sync_transform,
                             bool debug_collision) {
    (void)player_battle_camp;
    Unit = unit;
    bool hurt = false;
    bool has_hp = false;
    const float hp = CurrentHp(*unit, has_hp);
    // A unit without hit points keeps the old cached value. A drop from 100 to 80 counts as hurt,
    // a rise from 80 to 90 does not.
    if (has_hp) {
        hurt = _cached_hp > hp;
        _cached_hp = hp;
    }
    const std::int32_t merge_level = unit->ConfigReference ? unit->ConfigReference->MergeLevel : 0;
    // A higher merge level ends the hidden pause at once and forces a jump, so the merged unit
    // appears in its place instead of gliding to it.
    if (_cached_merge_level < merge_level) {
        _merging_resume_delay = 0;
        _cached_merge_level = merge_level;
        sync_transform = true;
    }
    const Battle::BattleVector2* position = position_of(*unit);
    platform::engine::Transform& self = transform();
    if (position != nullptr) {
        const Vector3 place = convert_position(*position) + _display_offset;
        if (sync_transform) {
            self.SetLocalPosition(place);
            // Marks the interpolation as finished; otherwise the next tick would pull the view
            // back towards an older target.
            _escape_dt = _interpolation_time;
            Battle::BattleVector2 target;
            if (_display_type == DisplayType::Parabola && try_target_point(target)) {
                // The flight path is fixed at the jump and stays until the next one. Its height
                // grows with the square root of the distance: 4 units give 0.7, 9 units give 1.05.
                _parabola_start = self.LocalPosition();
                _parabola_end = convert_position(target);
                _parabola_distance = distance(_parabola_start, _parabola_end);
                _parabola_height = std::sqrt(_parabola_distance) * 0.35f;
                if (approx(_parabola_height, 0.0f)) _parabola_height = 0.01f;
            } else if (_display_type == DisplayType::FollowTarget && try_target_point(target)) {
                const Vector3 to = convert_position(target);
                float angle = 0.0f;
                if (CalculateAngle({self.LocalPosition().x, self.LocalPosition().y}, {to.x, to.y}, angle))
                    self.SetLocalRotationZ(-angle);
            }
        } else {
            // Starts from where the view is drawn now, not from the last target, so a Sync that
            // comes before the glide has ended causes no jump.
            _start_position = self.LocalPosition();
            TargetPosition = place;
            _escape_dt = 0;
        }
    }
    if (HpDisplay != nullptr) HpDisplay->Sync(unit);
    if (DeploySign != nullptr) DeploySign->Sync(unit);
    const auto& collider = unit->ColliderInfo ? unit->ColliderInfo->Collider : nullptr;
    const bool circle = debug_collision && collider && collider->Type == Battle::BattleColliderType_Circle;
    const bool rect = debug_collision && collider && collider->Type == Battle::BattleColliderType_Rect;
    if (_debug_circle != nullptr) {
        _debug_circle->gameObject().SetActive(circle);
        if (circle && collider->Rect && collider->Rect->Size) {
            // The circle divides by 50 where the rectangle divides by 100, so X acts as a radius:
            // 40 gives a diameter of 0.8.
            const float diameter = to_float(collider->Rect->Size->X) / 50.0f;
            _debug_circle->Size = {diameter, diameter};
        }
    }
    if (_debug_rect != nullptr) {
        _debug_rect->gameObject().SetActive(rect);
        if (rect && collider->Rect && collider->Rect->Size)
            _debug_rect->Size = {to_float(collider->Rect->Size->X) / 100.0f,
                                 to_float(collider->Rect->Size->Y) / 100.0f};
    }
    // Must be repeated on each Sync, since the delay runs down in MillisecondTick and it is this
    // line that brings the unit back.
    SetUnitVisible(unit->Status != Battle::BattleUnitStatus_WaitRemoveByMerge && _merging_resume_delay <= 0);
    refresh_merge_star();
    refresh_produce_progress();
    if (hurt && _display != nullptr) _display->PlayHurtAnimation();
}

void BattleUnitDisplay::refresh_merge_star() {
    const std::int32_t level = Unit && Unit->ConfigReference ? Unit->ConfigReference->MergeLevel : 0;
    for (std::size_t i = 0; i < _star_list.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        _star_list[i]->SetActive(index < level);
        // Centres the row for the current level: at level 3 the stars stand at -0.322, 0 and
        // 0.322, at level 1 the only one stands at 0.
        _star_list[i]->transform().SetLocalPosition(
            {static_cast<float>(level - 1) * -0.5f * kStarSpacing + static_cast<float>(index) * kStarSpacing,
             0.0f, 0.0f});
    }
}

void BattleUnitDisplay::refresh_produce_progress() {
    if (_producer_mask == nullptr || _unit_type != Battle::Producer || !Unit || !Unit->Property ||
        !Unit->Property->ProduceInterval)
        return;
    const float p = std::clamp(SchedulerFraction(Unit->Property->ProduceInterval, 0.0f), 0.0f, 1.0f);
    // The mask shrinks as production advances, and its centre moves down by half the lost height,
    // which holds the lower edge of a centred sprite in place. With a full height of 2 and
    // progress 0.25 the height is 1.5 and the centre drops by 0.25.
    const float h = _producer_mask_full_height * (1.0f - p);
    _producer_mask->Size = {_producer_mask->Size.x, h};
    _producer_mask->transform().SetLocalPosition(
        {0.0f, _producer_mask_init_y - (_producer_mask_full_height - h) * 0.5f, 0.0f});
}

// Counts down the hidden pause, then moves the view. Parabola units skip the interpolation and are
// placed from the unit's own position on each tick.
void BattleUnitDisplay::MillisecondTick(std::int64_t ms_dt) {
    if (_merging_resume_delay >= 0)
        _merging_resume_delay = std::max<std::int64_t>(0, _merging_resume_delay - ms_dt);
    if (_display_type != DisplayType::Parabola) {
        tick_interpolation_transform(ms_dt);
        return;
    }
    const Battle::BattleVector2* position = Unit ? position_of(*Unit) : nullptr;
    if (position == nullptr) return;
    const Vector3 p = convert_position(*position);
    // No flight path has been set or it has no length, so the view sits on the plain position and
    // the divisions below are avoided.
    if (_parabola_distance <= 0.0f) {
        transform().SetLocalPosition(p);
        return;
    }
    const float d = distance(_parabola_start, p);
    const float half = _parabola_distance / 2.0f;
    // The lift is zero at both ends and full at the middle. On a 4 unit path, 1 unit in, the inner
    // value is 1 - 1 / 2 = 0.5 and k is about 0.71; the height of 0.7 then lifts the view by about
    // 0.5. The absolute value and the clamp cover positions beyond the end.
    const float k = std::clamp(std::sqrt(std::abs(1.0f - std::abs(d - half) / half)), 0.0f, 1.0f);
    const float s = std::clamp(d / _parabola_distance, 0.0f, 1.0f);
    // One full turn over the flight: a quarter of the way gives 90 degrees.
    transform().SetLocalRotationZ(s * 360.0f);
    transform().SetLocalPosition(p + Vector3{0.0f, k * _parabola_height, 0.0f});
}

void BattleUnitDisplay::tick_interpolation_transform(std::int64_t ms_dt) {
    if (_escape_dt >= _interpolation_time) return;
    // Capped at the full time so that a long tick ends on the target instead of passing it. With
    // 100 ms in total, 25 ms elapsed puts the view a quarter of the way along.
    _escape_dt = std::min(_escape_dt + ms_dt, _interpolation_time);
    if (_display_type == DisplayType::FollowTarget && !(_start_position == TargetPosition)) {
        float angle = 0.0f;
        if (CalculateAngle({_start_position.x, _start_position.y}, {TargetPosition.x, TargetPosition.y},
                           angle))
            transform().SetLocalRotationZ(-angle);
    }
    const float t = _interpolation_time > 0
                        ? static_cast<float>(_escape_dt) / static_cast<float>(_interpolation_time)
                        : 1.0f;
    transform().SetLocalPosition(_start_position + (TargetPosition - _start_position) * t);
}

// Sets the sign of the x scale from its absolute value, so repeated calls with the same value
// change nothing and the size is kept. Displays of the FrameComponent style are not mirrored.
void BattleUnitDisplay::set_flip(bool value) {
    if (_display == nullptr || _display->Style == TarvaneSingleUnitEditorConfig_Style_FrameComponent) return;
    platform::engine::Transform& t = _display->transform();
    Vector3 scale = t.LocalScale();
    scale.x = value ? -std::abs(scale.x) : std::abs(scale.x);
    t.SetLocalScale(scale);
}

// Handles front swing, moving and idle; other statuses leave the running animation alone. Once
// AdjustProducer has frozen the view, calls are ignored.
void BattleUnitDisplay::OnUnitStatusChange(
    const std::shared_ptr<Battle::BattleUnit>& battle_unit, Battle::BattleUnitStatus status,
    const std::shared_ptr<Battle::BattleUnitCastProperty>& cast_property, Battle::BattleContext* context) {
    if (_in_froze_animation || _display == nullptr || !battle_unit) return;
    if (context != nullptr) _context = context;
    const Battle::BattleVector2* own = position_of(*battle_unit);
    if (status == Battle::BattleUnitStatus_FrontSwing) {
        Battle::BattleDirection direction = Battle::BattleDirection_Down;
        std::shared_ptr<Battle::BattleUnit> locked;
        // Facing needs both positions. If the locked unit cannot be found, the attack still plays,
        // facing Down and with the flip unchanged.
        if (own != nullptr && battle_unit->LockUnit && _context != nullptr && _context->UnitCache &&
            _context->UnitCache->TryGetUnit(battle_unit->LockUnit, locked) && locked &&
            position_of(*locked)) {
            const Vector3 from = convert_position(*own);
            const Vector3 to = convert_position(*position_of(*locked));
            float angle = 0.0f;
            if (!calculate_direction({from.x, from.y}, {to.x, to.y}, direction, angle))
                direction = Battle::BattleDirection_Down;
            if (!(from == to)) set_flip(from.x > to.x);
        }
        const auto& property = battle_unit->Property;
        const std::int32_t config_id =
            battle_unit->ConfigReference ? battle_unit->ConfigReference->ConfigId : 0;
        AnimationName name = AnimationName::Attack;
        // The cast is matched by identity with the unit's own skill objects, and a null cast
        // matches neither, which leaves Attack. Config id 1009 uses Skill1 for each front swing.
        if ((property && cast_property && cast_property == property->Skill1) || config_id == 1009)
            name = AnimationName::Skill1;
        else if (property && cast_property && cast_property == property->Skill2)
            name = AnimationName::Skill2;
        _display->Play(direction, name);
    } else if (status == Battle::BattleUnitStatus_Moving) {
        const auto& deploy = battle_unit->Property ? battle_unit->Property->DeployDuration : nullptr;
        // A unit that is still deploying stands idle even though its status is already Moving.
        if (deploy && !BattlePropertyExtension::IsArrived(deploy)) {
            _display->Play(AnimationName::Idle);
            return;
        }
        Battle::BattleDirection direction = Battle::BattleDirection_Down;
        Battle::BattleVector2 target;
        if (own != nullptr && battle_unit->Movement &&
            battle_unit->Movement->Type == Battle::BattleMovementType_LinkPathPoint &&
            try_target_point(target)) {
            const Vector3 from = convert_position(*own);
            const Vector3 to = convert_position(target);
            float angle = 0.0f;
            calculate_direction({from.x, from.y}, {to.x, to.y}, direction, angle);
            if (!(from == to)) {
                // A sideways step of more than 0.01 decides the flip; on a nearly vertical path
                // the side of the field does. Moving from x 1 to 0.5 flips, and from 1 to 1.005
                // flips as well, because the target lies right of zero.
                bool flip = to.x > 0.0f;
                if (to.x < from.x - 0.01f)
                    flip = true;
                else if (from.x < to.x - 0.01f)
                    flip = false;
                set_flip(flip);
            }
        }
        _display->Play(direction, AnimationName::Walk);
    } else if (status == Battle::BattleUnitStatus_Idle) {
        _display->Play(AnimationName::Idle);
    }
}

// The pose is chosen before time is stopped, and the flag then keeps later status changes from
// replacing it. No method here clears the flag.
void BattleUnitDisplay::AdjustProducer() {
    if (_display == nullptr) return;
    _display->Play(Battle::BattleDirection_Down, AnimationName::Idle);
    _display->SetSpineTimeScale(0.0f);
    _in_froze_animation = true;
}

void BattleUnitDisplay::TriggerProduce() {
    // The pulse gives way to a drag or a merge preview, including the short tween that follows
    // them.
    if (_merging_action.IsActive() || _in_merging || _in_merging_preview || _display == nullptr) return;
    platform::engine::Transform& t = _display->transform();
    const Vector3 o = _origin_scale;
    const auto at = [o](float k) { return Vector3{o.x * k, o.y * k, 0.0f}; };
    // Stops a pulse that is still running, so that two sequences never drive the same scale.
    _produce_action.Kill();
    _produce_action = Tweens::NewSequence(&gameObject().world())
                          .Append(Tweens::Scale(t, at(0.8f), 0.15f))
                          .Append(Tweens::Scale(t, at(1.1f), 0.2f))
                          .Append(Tweens::Scale(t, at(1.0f), 0.1f));
}

void BattleUnitDisplay::RefreshProducerStatus(bool enable_produce) {
    if (_display != nullptr)
        _display->SetColor(enable_produce ? platform::engine::Color::White()
                                          : platform::engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
}

// Grows from nothing to slightly over full size and settles back. For d = 2 that takes 1.8 seconds
// to reach 1.05 and 0.2 more to reach 1.
void BattleUnitDisplay::PlayDeployAnimation(float d) {
    if (_display == nullptr) return;
    platform::engine::Transform& t = _display->transform();
    const Vector3 o = _origin_scale;
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    Tweens::NewSequence(&gameObject().world())
        .Append(Tweens::Scale(t, Vector3{o.x * 1.05f, o.y * 1.05f, 0.0f}, 0.9f * d))
        .Append(Tweens::Scale(t, Vector3{o.x, o.y, 0.0f}, 0.1f * d));
}

// The growth lasts as long as the unit needs to cover the distance: 3 units at speed 1.5 take 2
// seconds. Without a positive speed there is no such time, and the scale stays as it is.
void BattleUnitDisplay::PlayProductAppearAnimation(float distance_units) {
    if (_display == nullptr || !Unit || !Unit->Property) return;
    const float speed = BattlePropertyExtension::GetValue(Unit->Property->MoveSpeed).ToFloat();
    if (speed <= 0.0f) return;
    platform::engine::Transform& t = _display->transform();
    const Vector3 o = _origin_scale;
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    Tweens::Scale(t, Vector3{o.x, o.y, 0.0f}, distance_units / speed);
}

void BattleUnitDisplay::BindHp(BattleUnitHpDisplay* hp_display, bool is_reverse) {
    HpDisplay = hp_display;
    (void)is_reverse;
}

void BattleUnitDisplay::BindDeploySign(BattleUnitDeploySign* deploy_sign) {
    DeploySign = deploy_sign;
}

// The bar and the sign are separate objects, so they must be switched along with the view.
void BattleUnitDisplay::SetUnitVisible(bool visible) {
    gameObject().SetActive(visible);
    if (HpDisplay != nullptr) HpDisplay->gameObject().SetActive(visible);
    if (DeploySign != nullptr) DeploySign->gameObject().SetActive(visible);
}

// Only the first call has an effect. The bar and the sign go at once, and their pointers are
// cleared so that later Syncs cannot reach recycled objects; the view itself may stay until its
// death animation ends.
void BattleUnitDisplay::ApplyDestroy(IBattleDisplayServices* services, bool play_animation) {
    if (_destroying) return;
    _destroying = true;
    _destroy_services = services;
    const auto recycle = [services](platform::engine::GameObject* object) {
        if (services != nullptr)
            services->Recycle(object);
        else
            platform::engine::Object::Destroy(object);
    };
    if (HpDisplay != nullptr) recycle(&HpDisplay->gameObject());
    if (DeploySign != nullptr) recycle(&DeploySign->gameObject());
    HpDisplay = nullptr;
    DeploySign = nullptr;
    if (play_animation && _display != nullptr) {
        // The unit may be hidden by a merge, so it is shown again for the death animation.
        gameObject().SetActive(true);
        if (_display->Play(AnimationName::Die)) {
            platform::engine::Handle<BattleUnitDisplay> self(this);
            _display->OnAnimationCompleted = [self](AnimationName) {
                if (BattleUnitDisplay* live = self.Get()) live->finish_destroy();
            };
            // A skeleton without "Die" (or one whose end never comes) would keep the view forever.
            _die_fallback = Tweens::DelayedCall(
                DieFallbackSeconds,
                [self] {
                    if (BattleUnitDisplay* live = self.Get()) live->finish_destroy();
                },
                true, &gameObject().world());
            return;
        }
    }
    finish_destroy();
}

// Reached from the animation's end, the fallback timer or directly. Both callbacks are dropped
// first, so the slower one cannot recycle the view a second time.
void BattleUnitDisplay::finish_destroy() {
    if (_display != nullptr) _display->OnAnimationCompleted = nullptr;
    _die_fallback.Kill();
    if (_destroy_services != nullptr)
        _destroy_services->Recycle(&gameObject());
    else
        platform::engine::Object::Destroy(&gameObject());
}

bool BattleUnitDisplay::Overlap(Vector3 p) const {
    return _display != nullptr && _display->Overlap(p);
}

// Replaces the running merge tween, so the latest target scale wins. The handle is emptied on
// completion, which lets TriggerProduce run again.
void BattleUnitDisplay::scale_tween(float to) {
    _merging_action.Kill();
    platform::engine::Transform& t = transform();
    Tween tween = Tweens::Scale(t, to, kMergingTweenSeconds);
    platform::engine::Handle<BattleUnitDisplay> self(this);
    tween.OnComplete([self] {
        if (BattleUnitDisplay* live = self.Get()) live->_merging_action = {};
    });
    _merging_action = tween;
}

void BattleUnitDisplay::EnterMerging(Vector2 p) {
    _in_merging = true;
    platform::engine::Transform& t = transform();
    const Vector3 local = t.LocalPosition();
    t.SetLocalPosition({local.x, local.y, _merging_z});
    const Vector3 world = t.Position();
    // Remembers how far the unit stands from the pointer, so it does not jump under it: a unit at
    // x 2 grabbed at 2.3 keeps an offset of -0.3.
    _merging_position_offset = {world.x - p.x, world.y - p.y, 0.0f};
    scale_tween(kMergingScale);
}

void BattleUnitDisplay::UpdateMerging(Vector2 p) {
    transform().SetPosition(Vector3{p.x, p.y, _merging_z} + _merging_position_offset);
    const Vector3 local = transform().LocalPosition();
    // The position was set in world space, so the local depth is put back, as a parent's transform
    // could have changed it.
    transform().SetLocalPosition({local.x, local.y, _merging_z});
}

// A drop with hide makes the unit invisible and starts the pause that Sync respects; otherwise the
// unit returns to its battle position. The merging flag is cleared first so that convert_position
// gives the normal depth again.
void BattleUnitDisplay::ExitMerging(Vector2 p, bool hide) {
    (void)p;
    _in_merging = false;
    if (hide) {
        SetUnitVisible(false);
        _merging_resume_delay = kMergeResumeDelayMs;
    } else if (Unit && position_of(*Unit) != nullptr) {
        transform().SetLocalPosition(convert_position(*position_of(*Unit)));
    }
    scale_tween(1.0f);
}

void BattleUnitDisplay::EnterMergingPreview() {
    // A unit that is being dragged already has the larger scale, so only the highlight is switched
    // on for it.
    if (!_in_merging) {
        _in_merging_preview = true;
        scale_tween(kMergingScale);
    }
    if (_merging_effect != nullptr) {
        _merging_effect->gameObject().SetActive(true);
        if (auto* particles =
                _merging_effect->gameObject().GetComponentInChildren<platform::engine::ParticleSystem>()) {
            // Stopping first restarts particles that are still playing from an earlier preview.
            particles->Stop();
            particles->Play();
        }
    }
}

void BattleUnitDisplay::ExitMergingPreview() {
    // The dragged unit keeps its larger scale until ExitMerging; only the highlight goes.
    if (!_in_merging) {
        _in_merging_preview = false;
        scale_tween(1.0f);
    }
    if (_merging_effect != nullptr) _merging_effect->gameObject().SetActive(false);
}

}  // namespace DIDadezazev
