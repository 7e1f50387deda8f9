#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle_client/view/FollowUI.h"
#include "schemas/Battle.msg.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
class Slider;
class Text;
class Image;
}  // namespace platform::engine

namespace DIDadezazev {

class BattleUnitDisplay;

// The floating bar over a unit: hit points (or the life left of a unit with a limited life),
// merge level and stars. Hidden until the hit points change, hidden again 2.5 s after the last
// change.
class BattleUnitHpDisplay : public FollowUI {
public:
    std::shared_ptr<Battle::BattleUnit> Unit;

    void Init(BattleUnitDisplay& unit_display, bool is_reverse, platform::engine::Camera* scene_camera,
              platform::engine::Camera* ui_camera);
    void Sync(const std::shared_ptr<Battle::BattleUnit>& unit);
    static std::string hp_display(float value);
    // The bar's fill (0..1) as last synced.
    float BarValue() const { return _bar_value; }
    // The after-update step (placement, then the hide timer); the display runs it for every bar
    // after the views have moved in the frame.
    void AfterUpdate(float dt);
    void Update(float dt) override { (void)dt; }

private:
    platform::engine::Slider* _slider = nullptr;
    platform::engine::Transform* _element_transform = nullptr;
    platform::engine::Image* _element_image = nullptr;
    platform::engine::Text* _level_text = nullptr;
    platform::engine::Text* _hp_text = nullptr;
    platform::engine::Transform* _star_group = nullptr;
    std::vector<platform::engine::GameObject*> _star_list;
    std::shared_ptr<Common::SchedulerFloat> _disappear_scheduler;
    float _cached_hp = 0.0f;
    float _bar_value = 1.0f;
};

// Fraction of a range or scheduler property, shared by the views: hit points now and at most,
// and a scheduler's elapsed share. A missing record or a zero maximum gives the fallback.
float CurrentHp(const Battle::BattleUnit& unit, bool& has_hp);
float HpFraction(const Battle::BattleUnit& unit);
float SchedulerFraction(const std::shared_ptr<Battle::BattleSchedulerProperty>& scheduler, float fallback);

}  // namespace DIDadezazev
