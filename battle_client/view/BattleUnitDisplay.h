#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/context/BattleContext.h"
#include "battle_client/view/FollowUI.h"
#include "battle_client/view/TarvaneUnitDisplayComponent.h"
#include "framework/config/records/TarvaneBattleProductConfig.h"
#include "framework/config/records/TarvaneBattleUnitConfig.h"
#include "framework/core/CSBehaviour.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Vector2.h"
#include "platform/engine/scene/Vector3.h"

namespace platform::engine {
class Image;
}

namespace DIDadezazev {

class BattleDisplayManager;
class BattleUnitHpDisplay;
class IBattleDisplayServices;

// The deploy-progress sign beside a unit that is still deploying.
class BattleUnitDeploySign : public FollowUI {
public:
    std::shared_ptr<Battle::BattleUnit> Unit;
    void Init(platform::engine::Transform* target_transform, platform::engine::Camera* scene_camera,
              platform::engine::Camera* ui_camera);
    void Sync(const std::shared_ptr<Battle::BattleUnit>& unit);

private:
    platform::engine::Image* _progress_image = nullptr;
};

// The scene view of one simulation unit: converts map positions to display positions (mirrored
// in y for the camp-2 player), glides over one logic frame after each sync, picks facing and
// animation from the unit's status, shows stars and production progress, flashes when hurt,
// owns its hit-point bar, and plays the drag-to-merge visuals.
class BattleUnitDisplay : public CSBehaviour {
public:
    enum class DisplayType { None = 0, FollowTarget = 1, SelfRotation = 2, Parabola = 3 };

    class AnimationListener : public CSBehaviour {
    public:
        std::function<void()> OnDyingFinished;
        void DyingFinished() {
            if (OnDyingFinished) OnDyingFinished();
        }
    };

    platform::engine::Transform* TipTransform = nullptr;
    std::shared_ptr<Battle::BattleUnit> Unit;
    BattleUnitHpDisplay* HpDisplay = nullptr;
    BattleUnitDeploySign* DeploySign = nullptr;
    platform::engine::Vector3 TargetPosition;

    void Init(BattleDisplayManager* display_manager, const std::shared_ptr<Battle::BattleUnit>& unit,
              Common::BattleCamp player_battle_camp, std::int64_t interpolation_time, bool is_reverse,
              Battle::BattleContext* context, std::shared_ptr<const TarvaneBattleUnitConfig> unit_config,
              std::shared_ptr<const TarvaneBattleProductConfig> product_config);
    void Sync(const std::shared_ptr<Battle::BattleUnit>& unit, Common::BattleCamp player_battle_camp,
              bool sync_transform, bool debug_collision);
    void MillisecondTick(std::int64_t ms_dt);
    void OnUnitStatusChange(const std::shared_ptr<Battle::BattleUnit>& battle_unit,
                            Battle::BattleUnitStatus status,
                            const std::shared_ptr<Battle::BattleUnitCastProperty>& cast_property,
                            Battle::BattleContext* context);

    void AdjustProducer();
    void TriggerProduce();
    // Greys a producer whose production is spent. Not called: the flag lives on the fixed location,
    // and the display manager does not map locations to views.
    void RefreshProducerStatus(bool enable_produce);
    void PlayDeployAnimation(float deploy_duration);
    void PlayProductAppearAnimation(float distance);

    void BindHp(BattleUnitHpDisplay* hp_display, bool is_reverse);
    // Not called: no unit template builds a deploy sign (the deploy path names the scheduler
    // object), so there is nothing to bind.
    void BindDeploySign(BattleUnitDeploySign* deploy_sign);
    void SetUnitVisible(bool visible);
    // Recycles the bar, the sign and (now, or after the death animation) the view. A death
    // animation that never reports its end still ends the removal after DieFallbackSeconds.
    void ApplyDestroy(IBattleDisplayServices* services, bool play_animation);
    static constexpr float DieFallbackSeconds = 3.0f;

    bool Overlap(platform::engine::Vector3 p) const;
    void EnterMerging(platform::engine::Vector2 p);
    void UpdateMerging(platform::engine::Vector2 p);
    void ExitMerging(platform::engine::Vector2 p, bool hide);
    void EnterMergingPreview();
    void ExitMergingPreview();
    bool InMerging() const { return _in_merging; }
    bool InMergingPreview() const { return _in_merging_preview; }

    static bool CalculateAngle(platform::engine::Vector2 from, platform::engine::Vector2 to, float& angle);
    static bool calculate_direction(platform::engine::Vector2 from, platform::engine::Vector2 to,
                                    Battle::BattleDirection& direction, float& angle);

    TarvaneUnitDisplayComponent* Display() const { return _display; }
    platform::engine::Vector3 convert_position(const Battle::BattleVector2& position) const;

private:
    void tick_interpolation_transform(std::int64_t ms_dt);
    void set_flip(bool value);
    void refresh_merge_star();
    void refresh_produce_progress();
    void scale_tween(float to);
    void finish_destroy();
    bool try_target_point(Battle::BattleVector2& point) const;

    BattleDisplayManager* _display_manager = nullptr;
    Battle::BattleContext* _context = nullptr;
    TarvaneUnitDisplayComponent* _display = nullptr;
    platform::engine::Vector3 _start_position;
    platform::engine::Vector3 _display_offset;
    std::int64_t _escape_dt = 0;
    std::int64_t _interpolation_time = 0;
    bool _is_reverse = false;
    bool _in_merging = false;
    bool _in_merging_preview = false;
    float _merging_z = -200.0f;
    platform::engine::SpriteRenderer* _debug_circle = nullptr;
    platform::engine::SpriteRenderer* _debug_rect = nullptr;
    bool _in_froze_animation = false;
    platform::engine::Transform* _star_group = nullptr;
    std::vector<platform::engine::GameObject*> _star_list;
    platform::engine::Vector3 _origin_scale = platform::engine::Vector3::One();
    DisplayType _display_type = DisplayType::None;
    float _display_offset_y = 0.0f;
    platform::engine::Vector3 _parabola_start;
    platform::engine::Vector3 _parabola_end;
    float _parabola_distance = 0.0f;
    float _parabola_height = 0.0f;
    Battle::BattleUnitType _unit_type = Battle::Product;
    platform::engine::SpriteRenderer* _producer_mask = nullptr;
    float _producer_mask_full_height = 0.0f;
    float _producer_mask_init_y = 0.0f;
    float _cached_hp = 0.0f;
    platform::engine::Tween _merging_action;
    platform::engine::Tween _produce_action;
    platform::engine::Vector3 _merging_position_offset;
    std::int64_t _merging_resume_delay = 0;
    std::int32_t _cached_merge_level = 0;
    platform::engine::Transform* _merging_effect = nullptr;
    IBattleDisplayServices* _destroy_services = nullptr;
    bool _destroying = false;
    platform::engine::Tween _die_fallback;
};

}  // namespace DIDadezazev
