#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/core/CSBehaviour.h"
#include "framework/root/UIContext.h"
#include "framework/utils/ComponentUtils.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Slider.h"
#include "platform/engine/canvas/Toggle.h"
#include "platform/engine/input/EventTrigger.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Handle.h"

namespace platform::engine {
class Sprite;
}

namespace DIDadezazev {

class Framework;
class UIManager;
class ProtocolManager;

enum class BI_UIEventType {
    WindowOpened = 0,
    WindowClosed = 1,
    WindowShow = 2,
    WindowHide = 3,
    ButtonClicked = 4,
    ToggleChanged = 5,
};
const char* BI_UIEventTypeName(BI_UIEventType type);

// The base of every window and widget: a component on a user-interface node. It is created
// silently (no sound during on_create), owns the child elements it creates and destroys them with
// itself, finds components below it with uniform error lines, and binds controls so that every
// click and selection is also recorded for analytics and plays the interface sound.
class BaseUI : public CSBehaviour {
public:
    // The element T on the node t (added when absent).
    template <class T>
    static T* Create(platform::engine::Transform* t, DIDadezazev::UIManager* ui_manager) {
        if (t == nullptr) return nullptr;
        T& ui = GetOrCreateComponent<T>(t->gameObject());
        static_cast<BaseUI&>(ui).init_created(ui_manager);
        return &ui;
    }
    // The element T on a new copy of the template (below the interface folder) under parent_t.
    template <class T>
    static T* Create(const std::string& ui_prefab_path, platform::engine::Transform* parent_t,
                     DIDadezazev::UIManager* ui_manager) {
        platform::engine::GameObject* spawned = load_ui_object(ui_manager, ui_prefab_path, parent_t);
        return spawned ? Create<T>(&spawned->transform(), ui_manager) : nullptr;
    }
    // The element T on an engine copy of clone under parent_t.
    template <class T>
    static T* Create(const platform::engine::GameObject& clone, platform::engine::Transform* parent_t,
                     DIDadezazev::UIManager* ui_manager) {
        return Create<T>(&copy_object(clone, parent_t).transform(), ui_manager);
    }

    // Destroys the children the element created first, then runs on_destroy, then (when asked)
    // hands its object to the spawner, which destroys it.
    static void Destroy(BaseUI* ui, bool destroy_gameobject);
    void DestroySelf() { destroy_ui(this, true, true); }

    virtual void Show();
    virtual void Hide();
    bool InShow() const;

    DIDadezazev::UIManager* UIManager() const { return _ui_manager; }
    DIDadezazev::Framework* Framework() const;
    // Set once Destroy has run; a callback that arrives later finds the element gone.
    bool IsDestroyed() const { return _destroyed; }

    // "Window/Parent/Name": the node's name, its direct parent's name and the first window above it.
    static std::string simple_path(const platform::engine::Transform* t);
    // Every name from the node up to the first window above it (or the top), joined by slashes.
    static std::string relative_path(const platform::engine::Transform* t);

protected:
    // The message dispatcher, for elements that send requests (defined by the network layer).
    DIDadezazev::ProtocolManager* _protocol_manager() const;

    virtual void on_create() {}
    virtual void on_destroy() {}

    // A callback that does nothing once this element has been destroyed (a reply to a request can
    // arrive after its window closed).
    template <class F>
    auto weak_callback(F callback) {
        return
            [self = platform::engine::Handle<BaseUI>(this), callback = std::move(callback)](auto&&... args) {
                const BaseUI* ui = self.Get();
                if (ui == nullptr || ui->_destroyed) return;
                callback(std::forward<decltype(args)>(args)...);
            };
    }

    // ---- owned children ----
    template <class T>
    T* create_ui(platform::engine::Transform* t) {
        return record_create(Create<T>(t, _ui_manager), false);
    }
    template <class T>
    T* create_ui(const std::string& path) {
        return record_create(Create<T>(transform().Find(path), _ui_manager), false);
    }
    template <class T>
    T* create_ui(const std::string& prefab_path, platform::engine::Transform* parent_t) {
        return record_create(Create<T>(prefab_path, parent_t, _ui_manager), true);
    }
    template <class T>
    T* create_ui(const std::string& prefab_path, const std::string& parent_path) {
        return record_create(Create<T>(prefab_path, transform().Find(parent_path), _ui_manager), true);
    }
    template <class T>
    T* create_ui(const platform::engine::GameObject& clone, platform::engine::Transform* parent_t) {
        return record_create(Create<T>(clone, parent_t, _ui_manager), true);
    }
    template <class T>
    T* record_create(T* ui, bool destroy_gameobject) {
        if (ui != nullptr) record_created(ui, destroy_gameobject);
        return ui;
    }
    void destroy_ui(BaseUI* ui, bool destroy_gameobject = true, bool remove_from_created_dict = true);

    // ---- lookups ----
    template <class T>
    T* find_component(const std::string& path, platform::engine::Transform* start_transform = nullptr,
                      bool check_error = true) {
        const std::string type_name = short_name(typeid(T));
        platform::engine::Transform* node = find_node(path, start_transform, check_error, type_name);
        if (node == nullptr) return nullptr;
        T* found = node->gameObject().GetComponent<T>();
        if (found == nullptr && check_error) report_missing_component(type_name, path, *node);
        return found;
    }
    template <class T>
    T* find_component(const std::string& path, platform::engine::Component* start_component,
                      bool check_error = true) {
        return find_component<T>(path, start_component ? &start_component->transform() : nullptr,
                                 check_error);
    }
    std::shared_ptr<platform::engine::Sprite> find_sprite(const std::string& sprite_atlas_name,
                                                          const std::string& sprite_name,
                                                          bool warning = true);
    std::shared_ptr<platform::engine::Sprite> find_sprite(const char* sprite_atlas_name,
                                                          const char* sprite_name, bool warning = true) {
        return find_sprite(std::string(sprite_atlas_name), std::string(sprite_name), warning);
    }
    // There is no default atlas: always none.
    std::shared_ptr<platform::engine::Sprite> find_sprite(const std::string& sprite_name);

    // ---- binding ----
    platform::engine::Button* register_button(std::function<void()> callback, bool check_error = true,
                                              bool is_play_sound = true);
    platform::engine::Button* register_button(const std::string& path, std::function<void()> callback,
                                              bool check_error = true, bool is_play_sound = true);
    platform::engine::Button* register_button(const std::string& path,
                                              platform::engine::Transform* start_transform,
                                              std::function<void()> callback, bool check_error = true,
                                              bool is_play_sound = true);
    platform::engine::Toggle* register_toggle(const std::string& path, std::function<void(bool)> callback,
                                              bool check_error = true);
    platform::engine::Toggle* register_toggle(platform::engine::Transform* start_transform,
                                              std::function<void(bool)> callback, bool check_error = true);
    platform::engine::Toggle* register_toggle(const std::string& path,
                                              platform::engine::Transform* start_transform,
                                              std::function<void(bool)> callback, bool check_error = true);
    platform::engine::Slider* register_slider(const std::string& path, std::function<void(float)> callback,
                                              bool check_error = true);
    void register_trigger(platform::engine::EventTrigger* trigger,
                          platform::engine::EventTriggerType trigger_type,
                          std::function<void(platform::engine::PointerEventData&)> callback);

    // ---- sound and analytics ----
    // False without playing while sounds are suppressed or the name is empty.
    bool play_sound(const std::string& name);
    // False, recording nothing, while no analytics hub is registered.
    bool add_bi(BI_UIEventType ui_event_type, const platform::engine::Component* target_ui);
    const UIAudioContext& audio_context() const;

    // Set while on_create runs and, for windows, while a window opens.
    bool _ignore_sound = false;

private:
    void init_created(DIDadezazev::UIManager* ui_manager);
    void record_created(BaseUI* ui, bool destroy_gameobject);
    platform::engine::Transform* find_node(const std::string& path, platform::engine::Transform* start,
                                           bool check_error, const std::string& type_name);
    void report_missing_component(const std::string& type_name, const std::string& path,
                                  const platform::engine::Transform& node) const;
    platform::engine::Button* bind_button(platform::engine::Button* button, std::function<void()> callback,
                                          bool is_play_sound);
    platform::engine::Toggle* bind_toggle(platform::engine::Transform* node, const std::string& path,
                                          std::function<void(bool)> callback, bool check_error);
    static std::string short_name(const std::type_info& type);
    static platform::engine::GameObject* load_ui_object(DIDadezazev::UIManager* ui_manager,
                                                        const std::string& ui_prefab_path,
                                                        platform::engine::Transform* parent);
    static platform::engine::GameObject& copy_object(const platform::engine::GameObject& clone,
                                                     platform::engine::Transform* parent);

    DIDadezazev::UIManager* _ui_manager = nullptr;
    // Child -> whether its object goes with it; in creation order. Handles: a child may have been
    // destroyed by someone else meanwhile.
    std::vector<std::pair<platform::engine::Handle<BaseUI>, bool>> _created_ui_dict;
    bool _destroyed = false;
};

}  // namespace DIDadezazev
