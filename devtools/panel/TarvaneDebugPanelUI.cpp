/*
 * Builds the developer panel: a window with a row of tabs and, under the selected one, a list of
 * buttons that run debug commands. Selecting a tab destroys the previous widgets and runs that
 * tab's init method, which fills the list through the add_debug helpers. Commands look up the
 * running scene or the managers when clicked, or hand their values to DebugPanelRequests, and many
 * close the window afterwards. Server replies can arrive after that, so the requests are given the
 * framework and never the window.
 */
#include "devtools/panel/TarvaneDebugPanelUI.h"

#include <vector>

#include "battle/random/CommonRandom.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/BattleDebugWindows.h"
#include "devtools/panel/DebugPanelRequests.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/ValueTypes.h"
#include "framework/config/records/TarvaneBattleServerConfig.h"
#include "framework/core/Logger.h"
#include "framework/game/Game.h"
#include "framework/root/Framework.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/widgets/TarvaneToggle.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/login/TarvaneLoginUI.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/canvas/ScrollRect.h"
#include "platform/engine/canvas/Text.h"
#include "platform/engine/canvas/Toggle.h"
#include "platform/engine/scene/World.h"
#include "platform/services/TelemetryService.h"
#include "platform/text/Format.h"
#include "progression/TreasureExtension.h"
#include "schemas/FrameSync.msg.h"
#include "schemas/Lobby.msg.h"
#include "services/ads/AdsManager.h"

namespace DIDadezazev {

using platform::engine::Text;
using platform::text::Format;

namespace {

constexpr std::int32_t ITEM_CHANGE_REASON_DEBUG = 0;
// The tabs are created in this order. A new DebugScene value needs an entry here, a name in
// DebugSceneName and a case in on_tab_selected.
constexpr TarvaneDebugPanelUI::DebugScene kTabs[] = {
    TarvaneDebugPanelUI::DebugScene::Login, TarvaneDebugPanelUI::DebugScene::Main,
    TarvaneDebugPanelUI::DebugScene::Battle, TarvaneDebugPanelUI::DebugScene::Common,
    TarvaneDebugPanelUI::DebugScene::Net};

// A missing Text reads as empty, so the callers need no null check of their own.
std::string text_of(const Text* text) {
    return text != nullptr ? text->GetText() : std::string();
}

// The Game component may sit above the framework or elsewhere in the world: the framework's own
// node and its ancestors are tried first, then every root with its children. Null when neither
// search finds one.
Game* find_game(Framework& framework) {
    for (platform::engine::Transform* t = &framework.transform(); t != nullptr; t = t->Parent())
        if (Game* game = t->gameObject().GetComponent<Game>()) return game;
    for (platform::engine::Transform* root : framework.gameObject().world().Roots())
        if (Game* game = root->gameObject().GetComponentInChildren<Game>()) return game;
    return nullptr;
}

// Takes a pointer because the window may have no framework; a gap anywhere along the chain gives
// null.
ProtocolManager* dispatcher(Framework* framework) {
    BaseNetManager* net = framework ? framework->NetManager() : nullptr;
    return net ? net->ProtocolManager() : nullptr;
}

// A numeric command: the parsed value goes to the action, anything else toasts the refusal.
template <class Int>
std::function<void(const std::string&)> numeric(std::function<void(const std::string&)> refuse,
                                                std::function<void(Int)> action) {
    // Both functions are moved into the returned callback, which therefore stays usable after the
    // init method that built it has returned.
    return [refuse = std::move(refuse), action = std::move(action)](const std::string& text) {
        Int value = 0;
        bool parsed = false;
        // The size of Int picks the parser. The choice has to be made at compile time, since a
        // 64-bit value cannot bind to the 32-bit parser's reference or the other way round.
        if constexpr (sizeof(Int) == 8) {
            parsed = DebugPanelRequests::TryParseInt64(text, value);
        } else {
            parsed = DebugPanelRequests::TryParseInt32(text, value);
        }
        if (parsed)
            action(value);
        else
            refuse(text);
    };
}

}  // namespace

const char* TarvaneDebugPanelUI::DebugSceneName(DebugScene debug_scene) {
    switch (debug_scene) {
        case DebugScene::Login:
            return "Login";
        case DebugScene::Main:
            return "Main";
        case DebugScene::Battle:
            return "Battle";
        case DebugScene::Common:
            return "Common";
        case DebugScene::Net:
            return "Net";
    }
    // Reached only by a value outside the cases above.
    return "";
}

std::vector<std::shared_ptr<Common::RewardData>> TarvaneDebugPanelUI::DebugRewardList() {
    // Repeated ids stay separate rewards: 302001 is listed three times with a count of 4 and gives
    // three entries, not one of 12.
    static constexpr std::int32_t kRewards[][2] = {
        {201001, 1}, {201002, 2}, {201003, 3}, {302004, 4}, {302005, 3}, {201006, 1}, {201007, 2},
        {201008, 3}, {302001, 4}, {302002, 4}, {302003, 4}, {302001, 4}, {302002, 4}, {302003, 4},
        {302001, 4}, {302002, 4}, {302003, 4}, {1, 10},     {2, 10}};
    std::vector<std::shared_ptr<Common::RewardData>> list;
    for (const auto& [id, count] : kRewards) {
        // Each call makes new reward objects, so whatever a window does to its list cannot show up
        // in the next one.
        auto reward = std::make_shared<Common::RewardData>();
        reward->Id = id;
        reward->Count = count;
        list.push_back(reward);
    }
    return list;
}

// ---- command widgets ----

void TarvaneDebugPanelUI::TarvaneDebugButtonUI::on_create() {
    // The click handler can be registered before there is a command, because on_click reads
    // _callback at the moment of the click. Until Refresh has set one, a click does nothing.
    register_button([this] { on_click(); });
    _text = find_component<Text>("Text");
}

void TarvaneDebugPanelUI::TarvaneDebugButtonUI::on_click() {
    if (_callback) _callback();
}

void TarvaneDebugPanelUI::TarvaneDebugButtonUI::Refresh(const std::string& desc,
                                                        std::function<void()> callback) {
    _callback = std::move(callback);
    if (_text != nullptr) _text->SetText(desc);
}

std::string TarvaneDebugPanelUI::TarvaneDebugButtonUI::Caption() const {
    return text_of(_text);
}

void TarvaneDebugPanelUI::TarvaneDebugInputButtonUI::on_create() {
    register_button("DebugButton", [this] { on_click(); });
    _text = find_component<Text>("DebugButton/Text");
    _input_text = find_component<Text>("InputField/TextArea/Text");
    _placeholder_text = find_component<Text>("InputField/TextArea/Placeholder");
    // One class serves both templates, so the second input and its placeholder may stay null.
    // on_click uses _input_text_2 to tell whether there is a second value to pass.
    _input_text_2 = find_component<Text>("InputField2/TextArea/Text",
                                         static_cast<platform::engine::Transform*>(nullptr), false);
    _placeholder_text_2 = find_component<Text>("InputField2/TextArea/Placeholder",
                                               static_cast<platform::engine::Transform*>(nullptr), false);
}

void TarvaneDebugPanelUI::TarvaneDebugInputButtonUI::Refresh(
    const std::string& desc, const std::string& placeholder,
    std::function<void(const std::string&)> callback) {
    // This form fills _callback and the two-input form fills _callback_2. A widget is meant to get
    // one of them: with both set and a second input present, a click would run both.
    _callback = std::move(callback);
    if (_text != nullptr) _text->SetText(desc);
    if (_placeholder_text != nullptr) _placeholder_text->SetText(placeholder);
}

void TarvaneDebugPanelUI::TarvaneDebugInputButtonUI::Refresh(
    const std::string& desc, const std::string& placeholder, const std::string& placeholder_2,
    std::function<void(const std::string&, const std::string&)> callback) {
    _callback_2 = std::move(callback);
    if (_text != nullptr) _text->SetText(desc);
    if (_placeholder_text != nullptr) _placeholder_text->SetText(placeholder);
    if (_placeholder_text_2 != nullptr) _placeholder_text_2->SetText(placeholder_2);
}

std::string TarvaneDebugPanelUI::TarvaneDebugInputButtonUI::Caption() const {
    return text_of(_text);
}
std::string TarvaneDebugPanelUI::TarvaneDebugInputButtonUI::Placeholder() const {
    return text_of(_placeholder_text);
}
// Drops every byte from 0x80 up. In UTF-8 all bytes of a non-ASCII character lie in that range, so
// such a character vanishes whole: "12" followed by an invisible U+200B becomes "12" again and
// parses as a number.
std::string TarvaneDebugPanelUI::TarvaneDebugInputButtonUI::KeepAscii(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x80) kept.push_back(c);
    return kept;
}

void TarvaneDebugPanelUI::TarvaneDebugInputButtonUI::on_click() {
    // The placeholder only hints; an empty input passes the empty text.
    const std::string text1 = KeepAscii(text_of(_input_text));
    if (_callback) _callback(text1);
    if (_input_text_2 != nullptr) {
        const std::string text2 = KeepAscii(text_of(_input_text_2));
        // A two-value command runs only when the template has the second input; otherwise the
        // click ends with the one-value callback.
        if (_callback_2) _callback_2(text1, text2);
    }
}

// ---- window, tabs and list ----

void TarvaneDebugPanelUI::on_create() {
    // The command widgets are parented to this node, so it has to be resolved before a tab is
    // selected, since selecting one fills the list.
    _button_list_content = transform().Find("Content/ButtonList/Viewport/Content");
    if (_button_list_content == nullptr)
        find_component<platform::engine::RectTransform>("Content/ButtonList/Viewport/Content");
    _debug_button_list.clear();
    register_button("Content/Title/CloseButton", [this] { Close(); });
    auto* toggle_group = find_component<platform::engine::ToggleGroup>("Content/Title/TabContainer");
    for (const DebugScene tab : kTabs)
        create_tab(tab, toggle_group);
    // Selected last, when all the tabs exist. Going through the toggle and not calling
    // on_tab_selected directly keeps the highlighted tab and the list in step.
    if (TarvaneToggle* main_tab = Tab(DebugScene::Main)) main_tab->Select();
}

// The widgets are destroyed while the list still knows them. Emptying the dictionary makes a later
// Tab or Refresh call find nothing and do nothing.
void TarvaneDebugPanelUI::on_destroy() {
    cleanup();
    _tab_dict.clear();
}

void TarvaneDebugPanelUI::create_tab(DebugScene debug_scene, platform::engine::ToggleGroup* toggle_group) {
    // Without a toggle group the tabs are still created, directly under the window.
    platform::engine::Transform* parent = toggle_group ? &toggle_group->transform() : &transform();
    TarvaneToggle* tab = create_ui<TarvaneToggle>(TabPath, parent);
    // A tab that could not be created stays out of _tab_dict, so Tab returns null for it and
    // Refresh skips it.
    if (tab == nullptr) return;
    tab->BindSelectedCallback(weak_callback([this, debug_scene] { on_tab_selected(debug_scene); }));
    tab->SetToggleGroup(toggle_group);
    tab->SetAllText(DebugSceneName(debug_scene));
    _tab_dict[debug_scene] = tab;
}

// Switches by selecting the toggle, so the list is rebuilt along the same path as after a click on
// the tab.
void TarvaneDebugPanelUI::Refresh(DebugScene debug_scene) {
    if (TarvaneToggle* tab = Tab(debug_scene)) tab->Select();
}

// Null for a tab that was never created and also for one whose handle no longer resolves.
TarvaneToggle* TarvaneDebugPanelUI::Tab(DebugScene debug_scene) const {
    const auto found = _tab_dict.find(debug_scene);
    return found != _tab_dict.end() ? found->second.Get() : nullptr;
}

// Handles can outlast their widgets, so dead ones are left out. The result holds plain pointers:
// use it before the next tab change, which destroys these widgets.
std::vector<BaseUI*> TarvaneDebugPanelUI::DebugButtonList() const {
    std::vector<BaseUI*> list;
    for (const auto& handle : _debug_button_list)
        if (BaseUI* ui = handle.Get(); ui != nullptr && !ui->IsDestroyed()) list.push_back(ui);
    return list;
}

void TarvaneDebugPanelUI::on_tab_selected(DebugScene debug_scene) {
    // The init methods only append, so without this the new tab's buttons would follow those of
    // the previous one.
    cleanup();
    switch (debug_scene) {
        case DebugScene::Login:
            init_login();
            break;
        case DebugScene::Main:
            init_main();
            break;
        case DebugScene::Battle:
            init_battle();
            break;
        case DebugScene::Common:
            init_common();
            break;
        case DebugScene::Net:
            init_net();
            break;
    }
    // A new tab starts at the top of its list, wherever the last one was scrolled to.
    if (auto* list = find_component<platform::engine::ScrollRect>(
            "Content/ButtonList", static_cast<platform::engine::Transform*>(nullptr), false))
        list->SetVerticalNormalizedPosition(1.0f);
}

// Widgets that are already gone are skipped, and the list is emptied afterwards so that none is
// destroyed twice.
void TarvaneDebugPanelUI::cleanup() {
    for (const auto& handle : _debug_button_list)
        if (BaseUI* ui = handle.Get(); ui != nullptr && !ui->IsDestroyed()) destroy_ui(ui);
    _debug_button_list.clear();
}

void TarvaneDebugPanelUI::add_debug_button(const std::string& desc, std::function<void()> callback) {
    auto* widget = create_ui<TarvaneDebugButtonUI>(ButtonPath, _button_list_content);
    // A widget that cannot be created costs only its own command; the rest of the tab is still
    // built.
    if (widget == nullptr) return;
    // Refresh follows creation because it writes into the Text that the widget's on_create looks
    // up.
    widget->Refresh(desc, weak_callback(std::move(callback)));
    _debug_button_list.emplace_back(widget);
}

void TarvaneDebugPanelUI::add_debug_input_button(const std::string& desc, const std::string& placeholder,
                                                 std::function<void(const std::string&)> callback) {
    auto* widget = create_ui<TarvaneDebugInputButtonUI>(InputButtonPath, _button_list_content);
    if (widget == nullptr) return;
    widget->Refresh(desc, placeholder, weak_callback(std::move(callback)));
    _debug_button_list.emplace_back(widget);
}

void TarvaneDebugPanelUI::add_debug_input_button(
    const std::string& desc, const std::string& placeholder, const std::string& placeholder_2,
    std::function<void(const std::string&, const std::string&)> callback) {
    // This template has to supply the InputField2 nodes, since on_click runs a two-value callback
    // only when the second input was found.
    auto* widget = create_ui<TarvaneDebugInputButtonUI>(InputButton2Path, _button_list_content);
    if (widget == nullptr) return;
    widget->Refresh(desc, placeholder, placeholder_2, weak_callback(std::move(callback)));
    _debug_button_list.emplace_back(widget);
}

void TarvaneDebugPanelUI::toast(const std::string& text) const {
    if (UIManager() != nullptr) UIManager()->AddCommonMessage(text);
}

// Null when there is no framework or no share data manager; the commands test the result before
// they use it.
std::shared_ptr<CommonShareData> TarvaneDebugPanelUI::common_data() const {
    if (Framework() == nullptr || Framework()->ShareDataManager() == nullptr) return nullptr;
    return Framework()->ShareDataManager()->Data<CommonShareData>();
}

// ---- Login tab ----

void TarvaneDebugPanelUI::run_on_login_scene(const std::function<void(TarvaneLoginUI&)>& operation) {
    SceneManager* scenes = Framework() ? Framework()->SceneManager() : nullptr;
    // The cast is the scene test: another scene, or none, gives null and ends in the refusal
    // below.
    auto* scene = scenes ? dynamic_cast<TarvaneLoginScene*>(scenes->CurrentScene()) : nullptr;
    if (scene == nullptr) {
        toast("Only usable on LoginScene!");
        return;
    }
    TarvaneLoginUI* login_ui = scene->LoginUI();
    if (login_ui == nullptr) {
        toast("Only usable on LoginScene!");
        return;
    }
    // The window closes only after a command has run. A refusal leaves it open, so another command
    // can be picked.
    operation(*login_ui);
    Close();
}

// The inner lambdas capture nothing and act on the login UI found at the click, so a scene change
// after the tab was built leads to the toast and not to a stale pointer.
void TarvaneDebugPanelUI::init_login() {
    add_debug_button("SingleMode",
                     [this] { run_on_login_scene([](TarvaneLoginUI& ui) { ui.OnSingleMode(); }); });
    add_debug_button("LocalServer",
                     [this] { run_on_login_scene([](TarvaneLoginUI& ui) { ui.OnLocalServer(); }); });
    add_debug_button("DebugServer",
                     [this] { run_on_login_scene([](TarvaneLoginUI& ui) { ui.OnDebugServer(); }); });
    add_debug_button("ReleaseServer",
                     [this] { run_on_login_scene([](TarvaneLoginUI& ui) { ui.OnReleaseServer(); }); });
}

// ---- Main tab ----

void TarvaneDebugPanelUI::init_main() {
    // Makes the refusal handler that numeric expects. It keeps only the pointer to the message, so
    // it must be given string literals or other text that outlives the button.
    const auto refuse = [this](const char* text) {
        return [this, text](const std::string&) { toast(text); };
    };
    // The requests outlive the panel; they go through the framework, never through this window.
    DIDadezazev::Framework* fw = Framework();
    add_debug_button("ResetStorage", [this] {
        if (Framework() == nullptr) return;
        // Looked up at the click; without a Game nothing is reset.
        if (Game* game = find_game(*Framework())) game->Reset();
    });
    // The second and third texts are hints, not defaults: a click with empty inputs passes empty
    // texts, which the parser refuses.
    add_debug_input_button("ResourceID", "1000", "1000",
                           [this, fw](const std::string& id, const std::string& count) {
                               std::int32_t resource_id = 0;
                               std::int32_t resource_count = 0;
                               // Both texts have to parse before anything is sent. On a refusal
                               // the window stays open, so the entry can be corrected.
                               if (!DebugPanelRequests::TryParseInt32(id, resource_id) ||
                                   !DebugPanelRequests::TryParseInt32(count, resource_count)) {
                                   toast("Value Must Int");
                                   return;
                               }
                               if (fw) DebugPanelRequests::SetResource(*fw, resource_id, resource_count);
                               Close();
                           });
    // Builds the command for a resource whose id is fixed, leaving the user to type only the
    // count. The result owns copies of all it needs, so it does not depend on this local lambda.
    const auto resource_command = [this, fw, refuse](std::int32_t resource_id) {
        return numeric<std::int32_t>(refuse("Value Must Int"), [this, fw, resource_id](std::int32_t value) {
            if (fw) DebugPanelRequests::SetResource(*fw, resource_id, value);
            Close();
        });
    };
    add_debug_input_button("SoulStone", "1000", resource_command(Common::CurrencyID_PVEStone));
    add_debug_input_button("Diamond", "1000", resource_command(Common::CurrencyID_Diamond));
    add_debug_input_button("BP_Medal", "1000",
                           numeric<std::int32_t>(refuse("Value Must Int"), [this, fw](std::int32_t value) {
                               if (fw) DebugPanelRequests::SetBpCoin(*fw, value);
                               Close();
                           }));
    add_debug_input_button("Medal", "1000",
                           numeric<std::int32_t>(refuse("Value Must Int"), [this, fw](std::int32_t value) {
                               if (fw) DebugPanelRequests::SetMedalCount(*fw, value);
                               Close();
                           }));
    add_debug_input_button("PVPTimes", "5",
                           numeric<std::int32_t>(refuse("Value Must Int"), [this, fw](std::int32_t value) {
                               // Typing 7 sends PvpTimes 7 and PveTimes -1, so only the PVP count
                               // changes. The PVETimes command mirrors this.
                               if (fw) DebugPanelRequests::SetPvpPveTimes(*fw, value, -1);
                               Close();
                           }));
    add_debug_input_button("PVETimes", "5",
                           numeric<std::int32_t>(refuse("Value Must Int"), [this, fw](std::int32_t value) {
                               if (fw) DebugPanelRequests::SetPvpPveTimes(*fw, -1, value);
                               Close();
                           }));
    const auto common = common_data();
    // The hint shows the name as it was when the tab was built. The callback shares ownership of
    // the share data, so it can still be written at the click.
    add_debug_input_button("AppointAreaName", common ? common->AppointAreaName() : "",
                           [this, common](const std::string& text) {
                               if (common) common->SetAppointAreaName(text);
                               Close();
                           });
    // The clock counts milliseconds and the input takes seconds, so the hint is divided down:
    // 1700000000123 shows as 1700000000. It does not advance while the tab is open.
    add_debug_input_button(
        "Timestamp", Format("{0}", common ? common->GetServerTimestamp() / 1000 : 0),
        numeric<std::int64_t>(refuse("Please input timestamp(seconds)"), [this, fw](std::int64_t seconds) {
            std::int64_t milliseconds = 0;
            // SetTimestamp makes the same check but gives up silently. Testing here first lets the
            // user see why nothing happens and keeps the window open for another try.
            if (!DebugPanelRequests::TryTimestampOfSeconds(seconds, milliseconds)) {
                toast("Please input timestamp(seconds)");
                return;
            }
            if (fw) DebugPanelRequests::SetTimestamp(*fw, false, seconds);
            Close();
        }));
    add_debug_button("ResumeTimestamp", [this, fw] {
        // The seconds are ignored when resuming, so the 0 only fills the parameter.
        if (fw) DebugPanelRequests::SetTimestamp(*fw, true, 0);
        Close();
    });
    add_debug_button("ClearDailyTimes", [this, fw] {
        if (ProtocolManager* protocol = dispatcher(fw)) {
            auto c2s = std::make_shared<Protocol::C2S_DailyRefresh>();
            c2s->Force = true;
            // Sent without a reply handler, so unlike the DebugPanelRequests commands it shows no
            // toast on success.
            protocol->Send(c2s);
        }
        Close();
    });
    // The hint shows the flag as it stood when the tab was built. Any number other than 0 turns it
    // on, so 5 has the same effect as 1.
    add_debug_input_button(
        "IgnoreRuler", common && common->IgnoreRuler() ? "1" : "0",
        numeric<std::int32_t>(refuse("IgnoreRuler Was Int"), [this, common](std::int32_t value) {
            if (common) common->SetIgnoreRuler(value != 0);
            Close();
        }));
}

// ---- Battle tab ----

// The tab's commands act on the running battle only; anywhere else they say so and do nothing.
void TarvaneDebugPanelUI::run_on_battle(const std::function<void(BattleManager&)>& operation) {
    SceneManager* scenes = Framework() ? Framework()->SceneManager() : nullptr;
    auto* scene = scenes ? dynamic_cast<TarvaneBattleScene*>(scenes->CurrentScene()) : nullptr;
    // A battle scene may be current and still have no driver; that case is refused with the same
    // toast as a wrong scene.
    BattleManager* driver = scene ? scene->BattleManager() : nullptr;
    if (driver == nullptr) {
        toast("Only usable on BattleScene!");
        return;
    }
    operation(*driver);
    Close();
}

void TarvaneDebugPanelUI::init_battle() {
    add_debug_button("Win", [this] { run_on_battle([](BattleManager& driver) { driver.DebugWin(); }); });
    add_debug_button("Fail", [this] { run_on_battle([](BattleManager& driver) { driver.DebugFail(); }); });
    add_debug_button("Unit", [this] {
        // The driver itself is not used: run_on_battle acts as the gate that keeps this window
        // from opening outside a battle.
        run_on_battle([this](BattleManager&) {
            UIManager()->OpenWindow<BattleMainUnitControllerUI>(BattleMainUnitControllerUI::WindowPath,
                                                                UILayer::Common);
        });
    });
    add_debug_button("Statistics", [this] {
        run_on_battle([this](BattleManager& driver) {
            auto* window = UIManager()->OpenWindow<BattleMainUnitStatisticsUI>(
                BattleMainUnitStatisticsUI::WindowPath, UILayer::Common);
            // The statistics come from the battle in the driver's Context, so both the window and
            // the Context are tested before Battle is read.
            if (window != nullptr && driver.Context) window->Init(driver.Context->Battle);
        });
    });
    // The number is parsed before the scene is tested, so a bad value gets its own toast even
    // outside a battle.
    add_debug_input_button("AddEnergy", "1000",
                           numeric<std::int32_t>([this](const std::string&) { toast("EnergyValue Was Int"); },
                                                 [this](std::int32_t value) {
                                                     run_on_battle([value](BattleManager& driver) {
                                                         driver.DebugAddEnergy(value);
                                                     });
                                                 }));
    // Serves only the hint. The action looks the manager up again at the click and does not rely
    // on this pointer still being valid.
    ProtocolManager* protocol = dispatcher(Framework());
    add_debug_input_button("ExceptLog", protocol && protocol->IsLogExcept ? "1" : "0",
                           numeric<std::int32_t>([this](const std::string&) { toast("ExceptLog Was Int"); },
                                                 [this](std::int32_t value) {
                                                     // The switch belongs to the protocol manager and not
                                                     // to a battle, so it does not go through
                                                     // run_on_battle and works in any scene.
                                                     if (ProtocolManager* live = dispatcher(Framework()))
                                                         live->IsLogExcept = value != 0;
                                                     Close();
                                                 }));
}

// ---- Common tab ----

void TarvaneDebugPanelUI::open_reward_box(bool only_reward,
                                          std::vector<std::shared_ptr<Common::RewardData>> rewards) {
    // With no player record at hand the box still opens, on an empty PlayerData.
    const auto common = common_data();
    // The reveal writes levels and counts into the record it is given: it gets a copy, so a
    // preview never changes the player's own record.
    const auto copy = common && common->PlayerData() ? common->PlayerData()->Clone()
                                                     : std::make_shared<Common::PlayerData>();
    auto* window =
        UIManager()->OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::WindowPath, UILayer::Common);
    if (window != nullptr) {
        // Only one branch runs, so the list is moved once. The two calls share their first four
        // arguments, and Init takes one more.
        if (only_reward)
            window->InitOnlyReward(std::move(rewards), copy, ITEM_CHANGE_REASON_DEBUG, 3);
        else
            window->Init(std::move(rewards), copy, ITEM_CHANGE_REASON_DEBUG, 3, false);
    }
    Close();
}

// A dry run of the chest's drops: it fills a reward list the given number of times, sums the
// counts by reward id and logs one line per id. Zero or fewer runs log no totals.
void TarvaneDebugPanelUI::pvp_treasure_test(std::int32_t times) {
    const auto common = common_data();
    ConfigManager* config = Framework() ? Framework()->ConfigManager() : nullptr;
    if (common && common->PlayerData() && config != nullptr) {
        // Nothing is granted: the chest is looked up on a copy of the record.
        const auto copy = common->PlayerData()->Clone();
        const auto chest =
            Progression::TreasureExtension::GetCurrentPVPTreasureChest(*copy, config->Tables());
        if (!chest) {
            Logger::Warning("PvpTreasureTest: the current map has no PVP chest");
        } else {
            Battle::CommonRandom random;
            // The vector keeps the ids in the order they first dropped. The sums are 64 bits wide
            // because many runs can pass the 32-bit range: 100000 runs of 30000 make 3000000000.
            std::vector<std::pair<std::int32_t, std::int64_t>> totals;
            for (std::int32_t i = 0; i < times; ++i) {
                // A new list for each run, so the summing below sees the rewards of this run
                // alone.
                Progression::RewardList list;
                Progression::TreasureExtension::FillReward(*chest, 1, random, config->Tables(), list, 0);
                for (const auto& reward : list) {
                    auto found = std::find_if(totals.begin(), totals.end(),
                                              [&](const auto& entry) { return entry.first == reward->Id; });
                    // An id seen for the first time opens an entry and later ones add to it:
                    // counts of 5 and then 7 for one id end as a single total of 12.
                    if (found == totals.end())
                        totals.emplace_back(reward->Id, reward->Count);
                    else
                        found->second += reward->Count;
                }
            }
            for (const auto& [id, total] : totals)
                Logger::Log(Format("[{0}]: [{1}]", id, total));
        }
    }
    Close();
}

void TarvaneDebugPanelUI::init_common() {
    // The reward list is built inside the callback, so every click hands the window a list of its
    // own.
    add_debug_button("OnlyRewardBox", [this] { open_reward_box(true, DebugRewardList()); });
    add_debug_button("RewardBox", [this] { open_reward_box(false, DebugRewardList()); });
    add_debug_button("SingleReward", [this] {
        std::vector<std::shared_ptr<Common::RewardData>> rewards;
        for (const std::int32_t id : {Common::CurrencyID_Coin, Common::CurrencyID_Diamond}) {
            auto reward = std::make_shared<Common::RewardData>();
            reward->Id = id;
            reward->Count = 10;
            rewards.push_back(reward);
        }
        open_reward_box(true, std::move(rewards));
    });
    // A lookup and not a stored pointer: the subsystem is fetched at each click, so the ad
    // commands see the current manager, or null when there is none.
    const auto ads = [this]() -> AdsManager* {
        return Framework() && Framework()->SubsystemContainer()
                   ? Framework()->SubsystemContainer()->Subsystem<AdsManager>()
                   : nullptr;
    };
    add_debug_button("Ads Debugger", [ads] {
        if (AdsManager* manager = ads()) manager->ShowDebugger();
    });
    add_debug_button("Interstitial Ads", [ads] {
        AdsManager* manager = ads();
        // Two results are logged: the call's return value right below, and the closed flag
        // whenever the callback runs. That callback captures nothing, so it does not need the
        // window. Without a manager the && skips the call and shown is false.
        const bool shown = manager != nullptr && manager->TryShowInterstitial([](bool closed) {
            Logger::Log(std::string("TryShowInterstitial Closed: ") + (closed ? "True" : "False"));
        });
        Logger::Log(std::string("TryShowInterstitial: ") + (shown ? "True" : "False"));
    });
    add_debug_button("RewardedVideo Ads", [ads] {
        AdsManager* manager = ads();
        const bool shown = manager != nullptr && manager->TryShowRewardedVideo([](bool closed) {
            Logger::Log(std::string("TryShowRewardedVideo Closed: ") + (closed ? "True" : "False"));
        });
        Logger::Log(std::string("TryShowRewardedVideo: ") + (shown ? "True" : "False"));
    });
    // A simulated crash report: the process goes on.
    add_debug_button("Crash", [] { Logger::Error("Crash test: simulated crash report"); });
    // An error of the null-reference kind, built and not raised: logged, and reported as non-fatal.
    add_debug_button("Exception", [] {
        const std::string message = "Object reference not set to an instance of an object.";
        Logger::Log(message);
        platform::services::TelemetryService::Instance().RecordException("NullReferenceException", message);
    });
    add_debug_input_button("PvpTreasureTest", "1000", [this](const std::string& text) {
        std::int32_t times = 0;
        // Text that is not a whole number is ignored without a toast, and the window stays open; a
        // valid count runs the test, which then closes it.
        if (DebugPanelRequests::TryParseInt32(text, times)) pvp_treasure_test(times);
    });
}

// ---- Net tab ----

void TarvaneDebugPanelUI::start_udp(std::int32_t battle_server_id) {
    ConfigManager* config = Framework() ? Framework()->ConfigManager() : nullptr;
    const auto row = config ? config->Tables().Config<TarvaneBattleServerConfig>(battle_server_id) : nullptr;
    // The id has to name a config row that also holds a UDP address. Either one missing stops
    // here, before the address is read below.
    if (!row || !row->UDPAddress) {
        toast(Format("Not Found Battle Server: {0}", battle_server_id));
        return;
    }
    if (NetManager* net = NetManager::Of(Framework()))
        net->StartListeningUDP(row->UDPAddress->IP, row->UDPAddress->Port);
    toast("StartUDP: " + AddressExtension::ToUrl(row->UDPAddress));
}

void TarvaneDebugPanelUI::init_net() {
    // Neither command on this tab closes the window, so StartUDP and several pings with different
    // tags can be issued one after another.
    add_debug_input_button(
        "StartUDP", "301",
        numeric<std::int32_t>([this](const std::string&) { toast("BattleServerID Must Int"); },
                              [this](std::int32_t id) { start_udp(id); }));
    add_debug_input_button("UDPPing", "1",
                           numeric<std::int32_t>([this](const std::string&) { toast("Tag Must Int"); },
                                                 [this](std::int32_t tag) {
                                                     auto c2s = std::make_shared<Protocol::C2S_UDPPing>();
                                                     c2s->Tag = tag;
                                                     // Looked up at the click; without a protocol manager
                                                     // the ping is dropped and no toast appears.
                                                     if (ProtocolManager* protocol = dispatcher(Framework()))
                                                         protocol->SendByUDP(c2s);
                                                 }));
}

}  // namespace DIDadezazev
