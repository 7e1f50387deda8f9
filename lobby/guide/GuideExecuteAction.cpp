/*
 * Carries out the action of one tutorial step as its config record describes it. StartExecute
 * splits the record's parameter at "#", and the action type picks the handler that gets the
 * fields. A handler reaches windows and battle through the GuideManager's Framework, keeps a
 * handle to a finger, window or mask it creates, and calls finish to set the shared Finished flag;
 * the nickname handler leaves that to a window callback. The owner polls IsExecuteFinished and
 * calls Cleanup when the step is over, since the destructor closes nothing.
 */
#include "lobby/guide/GuideExecuteAction.h"

#include <array>
#include <chrono>
#include <random>

#include "battle/core/BattleExtensionMerge.h"
#include "battle_client/display/BattleDisplayManager.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/view/BattleUnitDisplay.h"
#include "battle_client/windows/TarvaneBattleMainUI.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMainChangeNameUI.h"
#include "lobby/guide/GuideDirectMaskUI.h"
#include "lobby/guide/GuideDirectUI.h"
#include "lobby/guide/GuideManager.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/text/Format.h"
#include "platform/text/NumberParse.h"

namespace DIDadezazev {

using platform::engine::RectTransform;
using platform::text::Format;

namespace {
// Entry n names action type n: entry 4, ControlGame, is GuideExecuteActionType 4. The names are
// looked up by index, so their order must follow the enum.
constexpr std::array<const char*, 9> kActionNames = {"None",       "Direct",       "DirectUnit",
                                                     "OpenWindow", "ControlGame",  "GuideMerge",
                                                     "ButtonMask", "EnsureEnergy", "FirstChangeName"};
constexpr std::array<const char*, 4> kControlNames = {"PauseBattle", "ResumeBattle", "HideBuildHero",
                                                      "ShowBuildHero"};
// open_window casts the index found here to UILayer, so the names must stand in the order of that
// enum's values.
constexpr std::array<const char*, 8> kLayerNames = {"Default",        "SceneUI", "SceneUIEffect", "Common",
                                                    "CommonUIEffect", "Notice",  "Message",       "Block"};

// A member name (case-sensitive) or a number; false when it is neither.
template <std::size_t N>
bool try_parse_enum(const std::string& text, const std::array<const char*, N>& names, std::int32_t& value) {
    // Names are tried before numbers: "Notice" gives 5 here for the layers, and so does "5". A
    // number is handed on without a range check, so "42" succeeds too and the caller must refuse
    // what it cannot use.
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            value = static_cast<std::int32_t>(i);
            return true;
        }
    }
    return platform::text::TryParseInt32(text, value);
}

// Trailing fields may be left out of a parameter: index 2 of a two-field list reads as empty text
// instead of running past the end.
std::string optional_field(const std::vector<std::string>& fields, std::size_t index) {
    return index < fields.size() ? fields[index] : std::string();
}

// Null when there is no framework, no scene manager or no current scene, and also when the current
// scene is of another kind, because the dynamic_cast then gives null.
TarvaneBattleScene* battle_scene(const DIDadezazev::Framework* framework) {
    SceneManager* scenes = framework ? framework->SceneManager() : nullptr;
    return scenes ? dynamic_cast<TarvaneBattleScene*>(scenes->CurrentScene()) : nullptr;
}
}  // namespace

std::string GuideExecuteActionTypeName(std::int32_t type) {
    if (type >= 0 && type < static_cast<std::int32_t>(kActionNames.size())) return kActionNames[type];
    return std::to_string(type);
}

// Starts with one field and opens a new one at each "#", so the result is never empty: "A##B"
// gives A, an empty field and B. Handlers that read fields[0] without a size check rely on this.
// There is no escape, so a "#" inside an info text cuts it.
std::vector<std::string> SplitGuideActionParam(const std::string& param) {
    std::vector<std::string> fields(1);
    for (const char c : param) {
        if (c == '#')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

GuideExecuteAction::GuideExecuteAction(std::shared_ptr<const TarvaneGuideStepConfig> step_config,
                                       GuideManager* guide_manager)
    : _step_config(std::move(step_config)), _guide_manager(guide_manager) {}

GuideExecuteAction::~GuideExecuteAction() = default;

WindowUI* GuideExecuteAction::Window() const {
    return _window.Get();
}
BaseUI* GuideExecuteAction::UI() const {
    return _ui.Get();
}

DIDadezazev::Framework* GuideExecuteAction::framework() const {
    return _guide_manager ? _guide_manager->Framework() : nullptr;
}

UIManager* GuideExecuteAction::ui_manager() const {
    DIDadezazev::Framework* root = framework();
    return root ? root->UIManager() : nullptr;
}

void GuideExecuteAction::StartExecute() {
    if (!_step_config) return;
    const std::vector<std::string> fields = SplitGuideActionParam(_step_config->ExecuteActionParam);
    switch (static_cast<GuideExecuteActionType>(_step_config->ExecuteActionType)) {
        case GuideExecuteActionType::None:
            finish();
            break;
        case GuideExecuteActionType::Direct:
            direct(fields);
            break;
        case GuideExecuteActionType::DirectUnit:
            direct_unit(fields);
            break;
        case GuideExecuteActionType::OpenWindow:
            open_window(fields);
            break;
        case GuideExecuteActionType::ControlGame:
            control_game(fields);
            break;
        case GuideExecuteActionType::GuideMerge:
            guide_merge(fields);
            break;
        case GuideExecuteActionType::ButtonMask:
            button_mask(fields);
            break;
        case GuideExecuteActionType::EnsureEnergy:
            ensure_energy(fields);
            break;
        case GuideExecuteActionType::FirstChangeName:
            first_change_name();
            break;
        // A type number outside the enum does nothing and does not finish, so a step that waits
        // for ExecuteEnd keeps running.
        default:
            break;
    }
}

// Each handle is emptied before its object is closed, so a call that comes back here during the
// close, or a second call later, finds nothing left to remove.
void GuideExecuteAction::Cleanup() {
    if (WindowUI* window = std::exchange(_window, {}).Get()) window->Close();
    if (BaseUI* ui = std::exchange(_ui, {}).Get()) ui->DestroySelf();
}

void GuideExecuteAction::log_action_error() const {
    Logger::Error(Format("GuideExecuteAction Error: Config[{0}] Type = {1}, Param = {2}", _step_config->ID,
                         GuideExecuteActionTypeName(_step_config->ExecuteActionType),
                         _step_config->ExecuteActionParam));
}

// Turns a window path and an element path into a RectTransform. rect is null on each failure, and
// an element with another kind of transform counts as not found because the cast yields null. The
// errors are logged here, so callers need only skip their work.
bool GuideExecuteAction::try_find_transform(const std::string& window_path, const std::string& element_path,
                                            RectTransform*& rect) const {
    rect = nullptr;
    UIManager* ui = ui_manager();
    WindowUI* window = ui ? ui->FindWindow<WindowUI>(window_path) : nullptr;
    if (window == nullptr) {
        Logger::Error(Format("GuideExecuteAction Error: Config[{0}] Not Found Window: {1}", _step_config->ID,
                             window_path));
        return false;
    }
    rect = dynamic_cast<RectTransform*>(window->transform().Find(element_path));
    if (rect == nullptr) {
        Logger::Error(Format("GuideExecuteAction Error: Config[{0}] Window[{1}] Not Found Transform: {2}",
                             _step_config->ID, window_path, element_path));
        return false;
    }
    return true;
}

// Looks up a unit's display by two ids given as text. Unlike try_find_transform it fails without a
// log entry, and true also means that view is not null.
bool GuideExecuteAction::try_find_unit(const std::string& classify_text, const std::string& unit_text,
                                       BattleUnitDisplay*& view) const {
    view = nullptr;
    std::int32_t classify_id = 0;
    std::int32_t unit_id = 0;
    if (!platform::text::TryParseInt32(classify_text, classify_id) ||
        !platform::text::TryParseInt32(unit_text, unit_id))
        return false;
    TarvaneBattleScene* scene = battle_scene(framework());
    BattleManager* driver = scene ? scene->BattleManager() : nullptr;
    BattleDisplayManager* display = driver ? driver->BattleDisplayManager() : nullptr;
    if (display == nullptr) return false;
    Battle::BattleUnitTarget target;
    target.ClassifyId = static_cast<Battle::BattleClassifyID>(classify_id);
    target.UnitId = unit_id;
    return display->TryGetUnitDisplay(target, view) && view != nullptr;
}

// The merge flag decides which class is created, and guide_merge depends on it when it casts the
// result down to GuideMergeUI. The handle is stored before a target is looked up, so Cleanup can
// remove the finger even if nothing was found to point at.
GuideDirectUI* GuideExecuteAction::create_finger(const char* prefab_path, bool merge) {
    UIManager* ui = ui_manager();
    if (ui == nullptr) return nullptr;
    GuideDirectUI* finger = merge ? ui->CreateRootUI<GuideMergeUI>(prefab_path, UILayer::Block)
                                  : ui->CreateRootUI<GuideDirectUI>(prefab_path, UILayer::Block);
    _ui = platform::engine::Handle<BaseUI>(finger);
    return finger;
}

// The fields are window, element and optional info: "Shop#Root/Buy#Tap here" points at Root/Buy in
// the window Shop. A failed lookup still reaches finish, so a missing element does not hold up a
// step that waits for ExecuteEnd; too few fields return before it.
void GuideExecuteAction::direct(const std::vector<std::string>& fields) {
    if (fields.size() < 2) {
        log_action_error();
        return;
    }
    GuideDirectUI* finger = create_finger(GuideDirectUI::PrefabPath, false);
    RectTransform* target = nullptr;
    if (finger != nullptr && try_find_transform(fields[0], fields[1], target))
        finger->Direct(target, optional_field(fields, 2));
    finish();
}

// Same course as direct, with the classify id and the unit id as the first two fields: "1#25" asks
// for unit 25 of classify id 1 and passes an empty info text.
void GuideExecuteAction::direct_unit(const std::vector<std::string>& fields) {
    if (fields.size() < 2) {
        log_action_error();
        return;
    }
    GuideDirectUI* finger = create_finger(GuideDirectUI::PrefabPath, false);
    BattleUnitDisplay* view = nullptr;
    if (finger != nullptr && try_find_unit(fields[0], fields[1], view))
        finger->Direct(view, optional_field(fields, 2));
    finish();
}

void GuideExecuteAction::open_window(const std::vector<std::string>& fields) {
    // Exactly two fields, window path and layer; a third is an error here, not an optional text.
    if (fields.size() != 2) {
        log_action_error();
        return;
    }
    std::int32_t layer = 0;
    // try_parse_enum lets any number through, so the range is checked before the cast: "Block" and
    // "7" both give the last layer, "8" is refused.
    if (!try_parse_enum(fields[1], kLayerNames, layer) || layer < 0 ||
        layer >= static_cast<std::int32_t>(kLayerNames.size())) {
        Logger::Error(Format("GuideExecuteAction Error: Config[{0}] Parse UILayer Error: {1}",
                             _step_config->ID, fields[1]));
        return;
    }
    UIManager* ui = ui_manager();
    if (ui == nullptr) return;
    WindowUI* window = ui->OpenWindow<GuideWindow>(fields[0], static_cast<UILayer>(layer));
    if (window == nullptr) return;
    // From here on the window belongs to the action, and Cleanup closes it when the step ends.
    _window = platform::engine::Handle<WindowUI>(window);
    finish();
}

// The first field is a command name or its number. A missing battle context or main window skips
// the command but still finishes, while an unknown number such as 9 reaches the default branch and
// returns unfinished.
void GuideExecuteAction::control_game(const std::vector<std::string>& fields) {
    std::int32_t control = 0;
    if (!try_parse_enum(fields[0], kControlNames, control)) {
        log_action_error();
        return;
    }
    DIDadezazev::Framework* root = framework();
    switch (static_cast<GuideExecuteControlGameType>(control)) {
        case GuideExecuteControlGameType::PauseBattle:
        case GuideExecuteControlGameType::ResumeBattle: {
            ShareDataManager* share = root ? root->ShareDataManager() : nullptr;
            const auto& context = share ? share->Data<BattleShareData>()->BattleContext() : nullptr;
            // Both commands write the same flag: PauseBattle sets it to true, ResumeBattle to
            // false.
            if (context)
                context->PauseBattle =
                    control == static_cast<std::int32_t>(GuideExecuteControlGameType::PauseBattle);
            break;
        }
        case GuideExecuteControlGameType::HideBuildHero:
        case GuideExecuteControlGameType::ShowBuildHero: {
            UIManager* ui = ui_manager();
            TarvaneBattleMainUI* main = ui ? ui->FindWindow<TarvaneBattleMainUI>() : nullptr;
            if (main == nullptr) break;
            if (control == static_cast<std::int32_t>(GuideExecuteControlGameType::HideBuildHero))
                main->HideCard(Common::ResourceType_Producer);
            else
                main->ShowCard(Common::ResourceType_Producer);
            break;
        }
        default:
            return;
    }
    finish();
}

// The first field must be spelled exactly Tower, Producer or All. The order of the types matters,
// since choose_merge_pair tries them from the front.
void GuideExecuteAction::guide_merge(const std::vector<std::string>& fields) {
    std::vector<Battle::BattleFixedLocationType> types;
    if (fields[0] == "Tower")
        types = {Battle::BattleFixedLocationType_Tower};
    else if (fields[0] == "Producer")
        types = {Battle::BattleFixedLocationType_Producer};
    else if (fields[0] == "All")
        types = {Battle::BattleFixedLocationType_Tower, Battle::BattleFixedLocationType_Producer};
    else {
        log_action_error();
        return;
    }
    // The cast holds because the true argument makes create_finger build a GuideMergeUI; a null
    // result stays null and is tested before Init is called.
    auto* hint = static_cast<GuideMergeUI*>(create_finger(GuideMergeUI::PrefabPath, true));
    TarvaneBattleScene* scene = battle_scene(framework());
    if (scene == nullptr) return;
    choose_merge_pair(*scene, types, hint, optional_field(fields, 1));
    finish();
}

// Picks two different locations of one mergeable group at random and hands the displays of their
// first units to the hint. An early return leaves the hint without Init, and guide_merge finishes
// all the same.
void GuideExecuteAction::choose_merge_pair(TarvaneBattleScene& scene,
                                           const std::vector<Battle::BattleFixedLocationType>& types,
                                           GuideMergeUI* hint, const std::string& info) {
    BattleManager* driver = scene.BattleManager();
    if (driver == nullptr || !driver->Context || !driver->BattlePlayer()) return;
    // A later type is tried only when the earlier ones have no group: with All, Producer comes up
    // only if Tower has nothing to merge. Once a group is found the search ends, whatever comes of
    // the pick.
    for (const Battle::BattleFixedLocationType type : types) {
        std::vector<Battle::BattleMergeGroup> groups;
        if (!Battle::BattleExtension::TryGetEnableMergeLocation(driver->BattlePlayer(), type,
                                                                *driver->Context, groups) ||
            groups.empty())
            continue;
        // A hint, not a rule: any fresh generator will do, never the battle's own.
        std::mt19937 random(
            static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        // count must be at least 1, because 0 - 1 wraps to the largest size_t. The checks for an
        // empty group list and for fewer than two locations ensure this, also for the pick after
        // the erase.
        auto pick = [&random](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        };
        std::vector<std::shared_ptr<Battle::BattleFixedLocation>> locations =
            groups[pick(groups.size())].LocationList;
        if (locations.size() < 2) return;
        const std::size_t first_index = pick(locations.size());
        const auto first = locations[first_index];
        // Taking the first choice out of the copied list keeps it from being drawn again: from A,
        // B, C with index 1 drawn, A and C remain and the second pick is 0 or 1.
        locations.erase(locations.begin() + static_cast<std::ptrdiff_t>(first_index));
        const auto second = locations[pick(locations.size())];
        if (!first || !second || first->UnitList.size() == 0 || second->UnitList.size() == 0 ||
            !first->UnitList[0] || !second->UnitList[0])
            return;
        BattleDisplayManager* display = driver->BattleDisplayManager();
        if (display == nullptr) return;
        display->Sync(false);
        BattleUnitDisplay* source = nullptr;
        BattleUnitDisplay* target = nullptr;
        if (display->TryGetUnitDisplay(*first->UnitList[0], source) &&
            display->TryGetUnitDisplay(*second->UnitList[0], target) && source && target && hint)
            hint->Init(source, target, info);
        return;
    }
}

// The fields are window, element, optional info and optional info side; a side left out reaches
// ParseInfoSide as empty text.
void GuideExecuteAction::button_mask(const std::vector<std::string>& fields) {
    if (fields.size() < 2) {
        log_action_error();
        return;
    }
    UIManager* ui = ui_manager();
    GuideDirectMaskUI* mask =
        ui ? ui->OpenWindow<GuideDirectMaskUI>(GuideDirectMaskUI::PrefabPath, UILayer::Block) : nullptr;
    // Stored before the lookup, so Cleanup can close the mask even when its target is not found.
    _window = platform::engine::Handle<WindowUI>(mask);
    RectTransform* target = nullptr;
    if (mask != nullptr && try_find_transform(fields[0], fields[1], target))
        mask->Direct(target, optional_field(fields, 2),
                     GuideDirectMaskUI::ParseInfoSide(optional_field(fields, 3)));
    finish();
}

// Raises the player's energy to the given amount and never lowers it: for 100 with 30 in hand 70
// is added, with 120 in hand the difference is -20 and nothing is added.
void GuideExecuteAction::ensure_energy(const std::vector<std::string>& fields) {
    std::int32_t amount = 0;
    if (!platform::text::TryParseInt32(fields[0], amount)) {
        log_action_error();
        return;
    }
    TarvaneBattleScene* scene = battle_scene(framework());
    BattleManager* driver = scene ? scene->BattleManager() : nullptr;
    if (driver == nullptr) return;
    if (const auto& player = driver->BattlePlayer()) {
        // The subtraction is done in 64 bits so that it does not overflow. With energy not below
        // zero, a positive difference is at most the amount and fits the 32-bit cast.
        const std::int64_t missing = std::int64_t{amount} - player->Energy;
        if (missing > 0) driver->DebugAddEnergy(static_cast<std::int32_t>(missing));
    }
    finish();
}

// Does not call finish: the flag is set when the window closes, so a step that ends on ExecuteEnd
// lasts until then. The window is not stored in _window either, so Cleanup leaves it open.
void GuideExecuteAction::first_change_name() {
    UIManager* ui = ui_manager();
    auto* window =
        ui ? ui->OpenWindow<RizeMainChangeNameUI>(RizeMainChangeNameUI::WindowPath, UILayer::Common)
           : nullptr;
    if (window == nullptr) return;
    window->HideClose();
    // The window outlives the step: the callback reaches the action only through the shared state.
    std::weak_ptr<State> state = _state;
    window->OnWindowClose.AddListener([state](WindowUI&) {
        if (const auto live = state.lock()) live->Finished = true;
    });
}

}  // namespace DIDadezazev
