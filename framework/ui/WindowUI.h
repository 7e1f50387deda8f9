#pragma once

#include <cstdint>
#include <string>

#include "framework/root/UILayer.h"
#include "framework/ui/BaseUI.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/input/Event.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

// A top-level window: created by the window manager from its template, registered under its
// template path on one layer until it finishes closing, and driven through its life cycle
// (None -> OpenAnimation -> Opened -> CloseAnimation -> Closed, with Hided beside Opened).
// Concrete windows override the hooks only.
class WindowUI : public BaseUI {
public:
    enum class WindowState {
        None = 0,
        OpenAnimation = 1,
        Opened = 2,
        CloseAnimation = 3,
        Closed = 4,
        HideAnimation = 5,  // never entered
        Hided = 6,
    };

    struct WindowProperty {
        bool DontCloseWhenCleanupScene = false;
        bool UseCommonAnimation = true;
        // The node the pop animation scales; found at creation when on_create leaves it unset.
        platform::engine::Handle<platform::engine::Transform> CommonAnimationTransform;
    };

    // Makes the object of node t a window of type T, inactive and in state None.
    template <class T>
    static T* Create(platform::engine::Transform* t, DIDadezazev::UIManager* ui_manager,
                     const std::string& window_path, UILayer ui_layer) {
        T* window = BaseUI::Create<T>(t, ui_manager);
        if (window != nullptr) static_cast<WindowUI*>(window)->init_window(window_path, ui_layer);
        return window;
    }

    void Open();
    // Starts closing; a window already closing or closed is left as it is.
    void Close();
    // Marks a fresh presentation of an open or hidden window; a window whose opening is still
    // pending stays in it until the opening completes.
    void Show() override;
    void Hide() override;
    // The window tick: on_tick while Opened, else nothing.
    void Tick(float dt);

    WindowState State() const { return _state; }
    WindowProperty& Property() { return _property; }
    const WindowProperty& Property() const { return _property; }
    UILayer Layer() const { return _ui_layer; }
    const std::string& WindowPath() const { return _window_path; }

    // Raised once, when the window finishes closing.
    platform::engine::Event<WindowUI&> OnWindowClose;

protected:
    virtual void on_open() {}
    virtual void on_close() {}
    virtual void on_show() {}
    virtual void on_hide() {}
    virtual void on_tick(float dt) { (void)dt; }

private:
    void init_window(const std::string& window_path, UILayer ui_layer);
    void real_open();
    void real_close();
    void activate();
    void refresh_order();
    void refresh_particle_system_sorting(int sorting_order);
    platform::engine::Transform* animation_node() const;
    void stop_animation();

    WindowState _state = WindowState::None;
    WindowProperty _property;
    std::string _window_path;
    UILayer _ui_layer = UILayer::Common;
    std::int32_t _delay_call_id = 0;
    // The pop animation now playing, stopped when another one starts.
    platform::engine::Tween _animation;
};

}  // namespace DIDadezazev
