/*
 * Runs the life of a UI element and ties its controls to callbacks. An element receives its window
 * manager at initialisation, records the elements it creates, and on destruction takes those down
 * before itself. Buttons and toggles get a single listener that reports analytics and plays a
 * sound before calling back. The window manager is the one route to the framework, so sound,
 * analytics, sprites and pooling drop out quietly when it or a later link is missing.
 */
#include "framework/ui/BaseUI.h"

#include <algorithm>

#include "framework/analytics/BI.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Logger.h"
#include "framework/core/ModuleFactory.h"
#include "framework/pool/GameObjectPoolManager.h"
#include "framework/root/BaseNetManager.h"
#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/templates/Template.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::Button;
using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::Slider;
using platform::engine::Sprite;
using platform::engine::Toggle;
using platform::engine::Transform;
using platform::text::Format;

// The text becomes the EventType of the analytics record built in add_bi; a value outside the
// cases gives "Unknown", so the result is never null.
const char* BI_UIEventTypeName(BI_UIEventType type) {
    switch (type) {
        case BI_UIEventType::WindowOpened:
            return "WindowOpened";
        case BI_UIEventType::WindowClosed:
            return "WindowClosed";
        case BI_UIEventType::WindowShow:
            return "WindowShow";
        case BI_UIEventType::WindowHide:
            return "WindowHide";
        case BI_UIEventType::ButtonClicked:
            return "ButtonClicked";
        case BI_UIEventType::ToggleChanged:
            return "ToggleChanged";
    }
    return "Unknown";
}

// The manager is set before on_create so that the hook can already reach the framework. Clearing
// the child list and the destroyed flag lets an element that went through Destroy be initialised
// again.
void BaseUI::init_created(DIDadezazev::UIManager* ui_manager) {
    _ui_manager = ui_manager;
    _created_ui_dict.clear();
    _destroyed = false;
    // While this is set play_sound refuses every name, so a toggle that on_create switches on
    // stays silent; its analytics event and callback are not held back.
    _ignore_sound = true;
    on_create();
    _ignore_sound = false;
}

DIDadezazev::Framework* BaseUI::Framework() const {
    return _ui_manager != nullptr ? _ui_manager->Framework() : nullptr;
}

DIDadezazev::ProtocolManager* BaseUI::_protocol_manager() const {
    DIDadezazev::Framework* framework = Framework();
    BaseNetManager* net = framework ? framework->NetManager() : nullptr;
    return net ? net->ProtocolManager() : nullptr;
}

GameObject* BaseUI::load_ui_object(DIDadezazev::UIManager* ui_manager, const std::string& ui_prefab_path,
                                   Transform* parent) {
    if (ui_manager == nullptr) {
        Logger::Error(Format("BaseUI Create error: no window manager for [{0}]", ui_prefab_path));
        return nullptr;
    }
    return ui_manager->LoadUIGameObject(ui_prefab_path, parent);
}

GameObject& BaseUI::copy_object(const GameObject& clone, Transform* parent) {
    return platform::engine::Instantiate(clone, parent);
}

// Recording the same element again only updates its flag: first true, then false leaves one entry
// with false, so Destroy meets each child once.
void BaseUI::record_created(BaseUI* ui, bool destroy_gameobject) {
    const Handle<BaseUI> handle(ui);
    auto it = std::find_if(_created_ui_dict.begin(), _created_ui_dict.end(),
                           [&](const auto& entry) { return entry.first == handle; });
    if (it != _created_ui_dict.end())
        it->second = destroy_gameobject;
    else
        _created_ui_dict.emplace_back(handle, destroy_gameobject);
}

// With remove_from_created_dict false the entry stays in the list; this element's own Destroy
// meets it later and skips it if the child is gone or still marked destroyed.
void BaseUI::destroy_ui(BaseUI* ui, bool destroy_gameobject, bool remove_from_created_dict) {
    if (ui == nullptr) return;
    if (remove_from_created_dict) {
        const Handle<BaseUI> handle(ui);
        std::erase_if(_created_ui_dict, [&](const auto& entry) { return entry.first == handle; });
    }
    Destroy(ui, destroy_gameobject);
}

// Children go first, in the order they were recorded, each with its own flag, then on_destroy runs
// for the element itself. With destroy_gameobject false the game object stays, and the element on
// it is merely marked destroyed. The mark is set before anything else, so a nested call for the
// same element returns at once.
void BaseUI::Destroy(BaseUI* ui, bool destroy_gameobject) {
    if (ui == nullptr || ui->_destroyed) return;
    ui->_destroyed = true;
    // The loop walks a local list, so code run by a child's on_destroy can change this element's
    // list without upsetting the iteration.
    const auto children = std::move(ui->_created_ui_dict);
    ui->_created_ui_dict.clear();
    for (const auto& [child, destroy_child_object] : children)
        Destroy(child.Get(), destroy_child_object);
    ui->on_destroy();
    if (!destroy_gameobject) return;
    DIDadezazev::Framework* framework = ui->Framework();
    // A pool takes the object back for reuse; the engine destroys it only when no framework or
    // pool can be reached.
    if (GameObjectPoolManager* pool = framework ? framework->GameObjectPoolManager() : nullptr)
        pool->Recycle(&ui->gameObject());
    else
        platform::engine::Object::Destroy(&ui->gameObject());
}

void BaseUI::Show() {
    gameObject().SetActive(true);
}

void BaseUI::Hide() {
    gameObject().SetActive(false);
}

bool BaseUI::InShow() const {
    return gameObject().IsActiveSelf();
}

std::string BaseUI::short_name(const std::type_info& type) {
    return ShortTypeName(type);
}

// A null start means the element's own transform. check_error decides only whether a miss is
// logged; the result is null either way.
Transform* BaseUI::find_node(const std::string& path, Transform* start, bool check_error,
                             const std::string& type_name) {
    Transform* from = start != nullptr ? start : &transform();
    Transform* node = from->Find(path);
    if (node == nullptr && check_error)
        Logger::Error(Format("find_component error, not found component [{0}] [{1}] in [{2}]", type_name,
                             path, gameObject().Name()));
    return node;
}

void BaseUI::report_missing_component(const std::string& type_name, const std::string& path,
                                      const Transform& node) const {
    Logger::Error(Format("find_component error, not found component [{0}] in [{1}] at [{2}]", type_name, path,
                         node.gameObject().Name()));
}

std::shared_ptr<Sprite> BaseUI::find_sprite(const std::string& sprite_atlas_name,
                                            const std::string& sprite_name, bool warning) {
    return _ui_manager ? _ui_manager->FindSprite(sprite_atlas_name, sprite_name, warning) : nullptr;
}

std::shared_ptr<Sprite> BaseUI::find_sprite(const std::string&) {
    return nullptr;
}

// ---- binding ----

Button* BaseUI::register_button(std::function<void()> callback, bool check_error, bool is_play_sound) {
    Button* button = gameObject().GetComponent<Button>();
    if (button == nullptr) {
        if (check_error)
            Logger::Error(Format("register_button error, not found button in [{0}]", gameObject().Name()));
        return nullptr;
    }
    return bind_button(button, std::move(callback), is_play_sound);
}

Button* BaseUI::register_button(const std::string& path, std::function<void()> callback, bool check_error,
                                bool is_play_sound) {
    return register_button(path, &transform(), std::move(callback), check_error, is_play_sound);
}

// A null start_transform falls back to the element's own transform, as in find_node.
Button* BaseUI::register_button(const std::string& path, Transform* start_transform,
                                std::function<void()> callback, bool check_error, bool is_play_sound) {
    Transform* from = start_transform != nullptr ? start_transform : &transform();
    Transform* node = from->Find(path);
    if (node == nullptr) {
        if (check_error)
            Logger::Error(
                Format("register_button error, not found [{0}] in [{1}]", path, gameObject().Name()));
        return nullptr;
    }
    Button* button = node->gameObject().GetComponent<Button>();
    return button ? bind_button(button, std::move(callback), is_play_sound) : nullptr;
}

// Every earlier listener goes, so binding twice leaves one. The element is held weakly: a control
// outside it may outlive it.
Button* BaseUI::bind_button(Button* button, std::function<void()> callback, bool is_play_sound) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = Handle<BaseUI>(this), target = Handle<Button>(button),
                                 callback = std::move(callback), is_play_sound] {
        BaseUI* ui = self.Get();
        // The handle alone is not enough: an element destroyed without its game object, or
        // recycled with it, can still be resolved, and its button must no longer act.
        if (ui == nullptr || ui->_destroyed) return;
        ui->add_bi(BI_UIEventType::ButtonClicked, target.Get());
        if (is_play_sound) ui->play_sound(ui->audio_context().ButtonClicked);
        // The callback runs last because it may destroy this element; ui is not touched after it.
        if (callback) callback();
    });
    return button;
}

Toggle* BaseUI::register_toggle(const std::string& path, std::function<void(bool)> callback,
                                bool check_error) {
    return bind_toggle(transform().Find(path), path, std::move(callback), check_error);
}

// Here start_transform is the toggle's own node, not a place to search from, so null counts as not
// found and is logged with an empty path.
Toggle* BaseUI::register_toggle(Transform* start_transform, std::function<void(bool)> callback,
                                bool check_error) {
    return bind_toggle(start_transform, "", std::move(callback), check_error);
}

Toggle* BaseUI::register_toggle(const std::string& path, Transform* start_transform,
                                std::function<void(bool)> callback, bool check_error) {
    Transform* from = start_transform != nullptr ? start_transform : &transform();
    return bind_toggle(from->Find(path), path, std::move(callback), check_error);
}

Toggle* BaseUI::bind_toggle(Transform* node, const std::string& path, std::function<void(bool)> callback,
                            bool check_error) {
    if (node == nullptr) {
        if (check_error)
            Logger::Error(
                Format("register_toggle error, not found [{0}] in [{1}]", path, gameObject().Name()));
        return nullptr;
    }
    Toggle* toggle = node->gameObject().GetComponent<Toggle>();
    if (toggle == nullptr) return nullptr;
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener([self = Handle<BaseUI>(this), target = Handle<Toggle>(toggle),
                                        callback = std::move(callback)](bool selected) {
        BaseUI* ui = self.Get();
        if (ui == nullptr || ui->_destroyed) return;
        // Only switching on is reported and sounded. When a choice moves from toggle A to toggle
        // B, that gives one event and one sound, while both callbacks run, A's with false and B's
        // with true.
        if (selected) {
            ui->add_bi(BI_UIEventType::ToggleChanged, target.Get());
            ui->play_sound(ui->audio_context().ToggleSelected);
        }
        if (callback) callback(selected);
    });
    return toggle;
}

Slider* BaseUI::register_slider(const std::string& path, std::function<void(float)> callback,
                                bool check_error) {
    Transform* node = transform().Find(path);
    if (node == nullptr) {
        if (check_error)
            Logger::Error(
                Format("register_slider error, not found [{0}] in [{1}]", path, gameObject().Name()));
        return nullptr;
    }
    Slider* slider = node->gameObject().GetComponent<Slider>();
    if (slider == nullptr) return nullptr;
    slider->onValueChanged.RemoveAllListeners();
    // An empty callback still clears the earlier listeners, which unbinds the slider. Slider
    // changes send no analytics and play no sound.
    if (callback) slider->onValueChanged.AddListener(std::move(callback));
    return slider;
}

// Adds to the trigger without clearing it first, unlike the button, toggle and slider bindings; a
// null trigger is ignored.
void BaseUI::register_trigger(platform::engine::EventTrigger* trigger,
                              platform::engine::EventTriggerType trigger_type,
                              std::function<void(platform::engine::PointerEventData&)> callback) {
    if (trigger != nullptr) trigger->AddEntry(trigger_type, std::move(callback));
}

// ---- sound and analytics ----

const UIAudioContext& BaseUI::audio_context() const {
    // Static because a reference to it is returned and must outlive the call.
    static const UIAudioContext none;
    return _ui_manager ? _ui_manager->UIContext().AudioContext : none;
}

// True only when the audio manager returns zero or more; an empty name counts as no sound and
// never reaches it.
bool BaseUI::play_sound(const std::string& name) {
    if (_ignore_sound || name.empty()) return false;
    DIDadezazev::Framework* framework = Framework();
    AudioManager* audio = framework ? framework->AudioManager() : nullptr;
    return audio != nullptr && audio->PlaySound(name) >= 0;
}

// Analytics is optional: without a container or a registered IBIHub nothing is sent and the result
// is false. A null target is still reported, with "empty" as its path.
bool BaseUI::add_bi(BI_UIEventType ui_event_type, const platform::engine::Component* target_ui) {
    DIDadezazev::Framework* framework = Framework();
    DIDadezazev::SubsystemContainer* container = framework ? framework->SubsystemContainer() : nullptr;
    if (container == nullptr) return false;
    IBIHub* hub = container->Service<IBIHub>();
    if (hub == nullptr) return false;
    auto bi = std::make_shared<BI>();
    bi->BIType = BIType::UIEvent;
    bi->EventType = BI_UIEventTypeName(ui_event_type);
    bi->Target = simple_path(target_ui ? &target_ui->transform() : nullptr);
    hub->AddBI(std::move(bi));
    return true;
}

// ---- paths ----

namespace {
bool is_window(const Transform& t) {
    return t.gameObject().GetComponent<WindowUI>() != nullptr;
}
}  // namespace

// Keeps the window, the direct parent and the node, dropping the levels between: Button in Row in
// Panel in window Shop gives "Shop/Row/Button". With no window above, it gives "Row/Button".
std::string BaseUI::simple_path(const Transform* t) {
    if (t == nullptr) return "empty";
    std::string text = t->gameObject().Name();
    bool direct_parent = true;
    for (const Transform* parent = t->Parent(); parent != nullptr; parent = parent->Parent()) {
        // Tested before the direct parent is added, so a node right under the window gives
        // "Shop/Button" and not the window's name twice.
        if (is_window(*parent)) return Format("{0}/{1}", parent->gameObject().Name(), text);
        if (direct_parent) text = Format("{0}/{1}", parent->gameObject().Name(), text);
        direct_parent = false;
    }
    return text;
}

// Keeps every level up to and including the nearest window above, so the same Button gives
// "Shop/Panel/Row/Button"; with no window the path runs to the root. The search starts at the
// parent, so a window passed in does not end its own path.
std::string BaseUI::relative_path(const Transform* t) {
    if (t == nullptr) return "empty";
    std::string text = t->gameObject().Name();
    for (const Transform* parent = t->Parent(); parent != nullptr; parent = parent->Parent()) {
        text = Format("{0}/{1}", parent->gameObject().Name(), text);
        if (is_window(*parent)) break;
    }
    return text;
}

}  // namespace DIDadezazev
