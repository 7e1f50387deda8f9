// The display's answers to the battle's hooks, and its one-shot effects.

#include <cmath>
#include <random>

#include "battle/common/CommonExtensionIds.h"
#include "battle/common/CommonExtensionScheduler.h"
#include "battle/core/BattleEnumText.h"
#include "battle/property/BattlePropertyExtension.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using Battle::BattlePropertyExtension;
using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::Tweens;
using platform::engine::Vector3;
using platform::text::Format;

namespace {

// Tutorial trigger types.
constexpr std::int32_t kUnitDeath = 5;
constexpr std::int32_t kMerge = 6;
constexpr std::int32_t kWaveBegan = 7;
constexpr std::int32_t kEnableMerge = 8;
// The parameter of this trigger joins two numbers as wave id, hash sign, card use count.
constexpr std::int32_t kWaveBeganAndCardUseEqual = 14;

// Goes from location type to resource type to that enum's text, so merge triggers are keyed by
// resource and not by location.
std::string resource_type_name(Battle::BattleFixedLocationType type) {
    return Battle::EnumText(Battle::CommonExtension::ToResourceType(type));
}

// A scene effect that removes itself after a while (frame time, so it ages while paused too).
class BattleEffect : public CSBehaviour {
public:
    // Installs a new countdown in place of any earlier one, so calling it on an object that
    // already has this component restarts its life. Until it is called there is no scheduler and
    // the effect stays in the scene.
    void SetAutoDestory(float duration) {
        _scheduler = Battle::CommonExtension::Init(std::make_shared<Common::SchedulerFloat>(), duration);
    }
    void Update(float dt) override {
        // Destroys the whole game object, not just this component, once the duration has run out.
        if (_scheduler && Battle::CommonExtension::Tick(_scheduler, dt))
            platform::engine::Object::Destroy(&gameObject());
    }

private:
    std::shared_ptr<Common::SchedulerFloat> _scheduler;
};

}  // namespace

void BattleDisplayManager::guide(std::int32_t trigger_type, const std::string& param) {
    if (services() != nullptr) services()->AddGuideTrigger(trigger_type, param);
}

void BattleDisplayManager::OnNextWaveTrigger(const PlayerPtr&, Common::BattleCamp, std::int32_t wave_id) {
    guide(kWaveBegan, std::to_string(wave_id));
    // Read at the moment the wave starts and taken from the local player, not from the player
    // passed to the hook. A missing player or card pool counts as 0 cards.
    const std::int32_t used =
        _battle_player && _battle_player->CardPool ? _battle_player->CardPool->TotalUseCount : 0;
    // Wave 3 starting after 5 used cards sends "3#5".
    guide(kWaveBeganAndCardUseEqual, Format("{0}#{1}", wave_id, used));
}

void BattleDisplayManager::OnUnitStatusChange(
    const UnitPtr& unit, Battle::BattleUnitStatus status,
    const std::shared_ptr<Battle::BattleUnitCastProperty>& cast_property) {
    if (!unit) return;
    // Sent before the view lookup, so a death still counts for the tutorial when the unit has no
    // view. A unit without a config reports id 0.
    if (status == Battle::BattleUnitStatus_WaitRemoveByDeath)
        guide(kUnitDeath, std::to_string(unit->ConfigReference ? unit->ConfigReference->ConfigId : 0));
    BattleUnitDisplay* view = nullptr;
    if (!TryGetUnitDisplay(*unit, view)) return;
    // Only arrival, conversion and gobble are finished here. Every other status, death included,
    // goes to the view, and the unit's entry stays in the dictionary.
    if (status != Battle::BattleUnitStatus_WaitRemoveByArrived &&
        status != Battle::BattleUnitStatus_WaitRemoveByConversion &&
        status != Battle::BattleUnitStatus_WaitRemoveByGobble) {
        view->OnUnitStatusChange(unit, status, cast_property, _context.get());
        return;
    }
    // A unit without movement data is treated as Fixed and so does not mark a hit.
    const auto movement = unit->Movement ? unit->Movement->Type : Battle::BattleMovementType_Fixed;
    if (movement == Battle::BattleMovementType_Follow || movement == Battle::BattleMovementType_Position)
        _frame_hit_dirty = true;
    // Integer division drops the last digit, so classify ids 30 to 39 all give 3; the test matches
    // a whole family of ids, not a single one.
    if (status == Battle::BattleUnitStatus_WaitRemoveByArrived &&
        static_cast<std::int32_t>(unit->ClassifyId) / 10 == Battle::Soldier) {
        const float energy =
            unit->Property ? BattlePropertyExtension::GetValue(unit->Property->DeathEnergy).ToFloat() : 0.0f;
        // Has to come before ApplyDestroy, because the text takes its position from the view. The
        // energy is rounded down, so 2.9 shows as "+2", and a unit without properties shows "+0".
        add_drop_effect(*view, static_cast<std::int32_t>(std::floor(energy)));
    }
    // Forgetting the view first means later lookups cannot return one that is being destroyed. The
    // view pointer stays usable for the next line because the map held only a handle.
    _display_dict[static_cast<std::int32_t>(unit->ClassifyId)].erase(unit->Id);
    view->ApplyDestroy(services(), false);
}

void BattleDisplayManager::OnTriggerProduce(Common::BattleCamp, const UnitPtr& unit, std::int32_t) {
    BattleUnitDisplay* view = nullptr;
    if (unit && TryGetUnitDisplay(*unit, view)) view->TriggerProduce();
}

// The contents of the reward list are not read: one hook call gives one text, however many rewards
// it carries.
void BattleDisplayManager::OnDropReward(const UnitPtr& unit, const Battle::BattleContext::RewardList&) {
    BattleUnitDisplay* view = nullptr;
    if (unit && TryGetUnitDisplay(*unit, view)) add_drop_reward(*view);
}

void BattleDisplayManager::OnDropEnergy(const UnitPtr& unit, std::int32_t energy) {
    BattleUnitDisplay* view = nullptr;
    if (unit && TryGetUnitDisplay(*unit, view)) add_drop_effect(*view, energy);
}

// The centre windows that take these belong to the battle windows, which are not part of this
// display; the changes reach them through the shared battle record.
void BattleDisplayManager::OnRizeHpChange(const PlayerPtr& player) {
    for (const auto* handle : {&_main_pve_center_ui, &_main_pvp_center_ui})
        if (IBattleCentreWidget* widget = centre_widget(*handle)) widget->OnRizeHpChange(player);
}

void BattleDisplayManager::OnPVEStoneChange(const PlayerPtr& player) {
    if (IBattleCentreWidget* widget = centre_widget(_main_pve_center_ui)) widget->OnPVEStoneChange(player);
}

void BattleDisplayManager::OnEnableMerge(const PlayerPtr&, Battle::BattleFixedLocationType type) {
    // Each event is sent twice, first as "All" and then with its resource name, so a tutorial step
    // can wait for any merge or for one kind.
    guide(kEnableMerge, "All");
    guide(kEnableMerge, resource_type_name(type));
}

void BattleDisplayManager::OnApplyMerge(const PlayerPtr&, Battle::BattleFixedLocationType type, std::int32_t,
                                        std::int32_t, const UnitPtr&, const UnitPtr& target_unit) {
    guide(kMerge, "All");
    guide(kMerge, resource_type_name(type));
    // The effect plays on the unit merged into, not on the source. The triggers above have already
    // gone out, whether or not that unit has a view.
    BattleUnitDisplay* view = nullptr;
    if (target_unit && TryGetUnitDisplay(*target_unit, view)) add_merge_effect(*view);
}

void BattleDisplayManager::add_floating_text(BattleUnitDisplay& view, const char* path,
                                             const std::string* text) {
    // Counted ahead of the early returns, so the counter also works where no services or prefab
    // are available.
    ++_sync_stats.EnergyDrops;
    if (services() == nullptr) return;
    GameObject* spawned = services()->Spawn(path, _scene_ui_effect_root);
    if (spawned == nullptr) return;
    BaseUI::Create<BattleUIEffect>(&spawned->transform(), services()->UIManager());
    spawned->SetActive(true);
    if (platform::engine::Transform* label = spawned->transform().Find("content/text")) {
        if (text == nullptr)
            label->gameObject().SetActive(false);
        else if (auto* value = label->gameObject().GetComponent<platform::engine::Text>())
            value->SetText(*text);
    }
    // The unit is in the world and the text on a canvas, so the position goes from world to screen
    // and then to the canvas. Without a camera or canvas the unit's world position is used as it
    // is.
    Vector3 placed = view.transform().Position();
    if (platform::engine::Camera* camera = services()->MainCamera()) {
        const Vector3 screen = camera->WorldToScreenPoint(placed);
        if (platform::engine::Canvas* canvas = platform::engine::Canvas::Of(*spawned))
            placed = canvas->ScreenToWorld({screen.x, screen.y});
    }
    spawned->transform().SetPosition(placed);
    // One generator shared by all calls and seeded on first use. Its values differ between runs,
    // so they must stay limited to visuals.
    static std::minstd_rand jitter(std::random_device{}());
    // Gives a sideways shift from -16 to 15: a draw of 37 leaves 5, which becomes -11. The cast to
    // a signed type comes before the subtraction, since 5 - 16 would wrap around in unsigned
    // arithmetic.
    const float r = static_cast<float>(static_cast<std::int32_t>(jitter() % 32) - 16);
    // Read after SetPosition so that it includes the placement; the shift is then applied in the
    // parent's units and depth is flattened to 0.
    const Vector3 local = spawned->transform().LocalPosition();
    spawned->transform().SetLocalPosition({local.x + r, local.y, 0.0f});
    // The text rises and then removes itself, so none is left behind.
    _floating_texts.emplace_back(spawned);
    // The callback captures a handle and not a raw pointer or the manager, so it does nothing if
    // the text was destroyed before the tween ended.
    Handle<GameObject> handle(spawned);
    // Keeps the shifted x, so the motion is straight up: a text at local y 100 ends at 140.
    Tweens::LocalMove(spawned->transform(), {local.x + r, local.y + 40.0f, 0.0f}, FloatingTextSeconds)
        .OnComplete([handle] {
            if (GameObject* live = handle.Get()) platform::engine::Object::Destroy(live);
        });
}

std::size_t BattleDisplayManager::FloatingTextCount() const {
    std::size_t count = 0;
    for (const auto& text : _floating_texts)
        if (text.Get() != nullptr) ++count;
    return count;
}

void BattleDisplayManager::add_drop_effect(BattleUnitDisplay& view, std::int32_t energy) {
    const std::string text = Format("+{0}", energy);
    add_floating_text(view, "Prefab/Tarvane/Effect/BattleDropEnergy", &text);
}

void BattleDisplayManager::add_drop_reward(BattleUnitDisplay& view) {
    add_floating_text(view, "Prefab/Tarvane/Effect/BattleDropReward", nullptr);
}

void BattleDisplayManager::add_merge_effect(BattleUnitDisplay& view) {
    if (services() == nullptr) return;
    GameObject* spawned = services()->Spawn("Prefab/Tarvane/Effect/ep_Scene_kapaihecheng01", _effect_root);
    if (spawned == nullptr) return;
    // Position is copied once and the parent is the effect root, so the effect neither follows the
    // view nor disappears with it.
    spawned->transform().SetPosition(view.transform().Position());
    BattleEffect* effect = spawned->GetComponent<BattleEffect>();
    // The component is added only when the spawned object lacks one, which avoids two countdowns
    // on the same object.
    if (effect == nullptr) effect = &spawned->AddComponent<BattleEffect>();
    effect->SetAutoDestory(2.0f);
}

void BattleDisplayManager::add_fire_effect(BattleUnitDisplay& view, const std::string& effect_name) {
    if (services() == nullptr) return;
    GameObject* spawned = services()->Spawn("Prefab/Tarvane/Effect/" + effect_name, _effect_root);
    if (spawned == nullptr) return;
    // Fallback position, replaced only if the source unit has a view with an active skeleton and
    // that skeleton has the named bone.
    Vector3 at = view.transform().Position();
    BattleUnitDisplay* source = nullptr;
    if (view.Unit && view.Unit->SrcUnit && TryGetUnitDisplay(*view.Unit->SrcUnit, source) &&
        source->Display())
        if (auto* skeleton = source->Display()->GetActiveSpineAnimation()) {
            Vector3 bone;
            if (skeleton->TryGetBoneWorldPosition("effect_hung_point", bone)) at = bone;
        }
    spawned->transform().SetPosition(at);
    // Rotation comes from the view passed in, even when the position was taken from the source
    // unit's bone.
    spawned->transform().SetLocalRotationZ(view.transform().RotationZ());
    BattleEffect* effect = spawned->GetComponent<BattleEffect>();
    if (effect == nullptr) effect = &spawned->AddComponent<BattleEffect>();
    effect->SetAutoDestory(1.0f);
}

}  // namespace DIDadezazev
