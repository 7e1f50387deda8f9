#include "framework/ui/WindowUI.h"

#include "framework/ui/UIManager.h"
#include "framework/utils/ComponentUtils.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/Renderer.h"

namespace DIDadezazev {

using platform::engine::Canvas;
using platform::engine::GraphicRaycaster;
using platform::engine::Handle;
using platform::engine::ParticleSystem;
using platform::engine::ParticleSystemRenderer;
using platform::engine::Transform;

namespace {
constexpr int kSortingOrderStep = 100;
}  // namespace

void WindowUI::init_window(const std::string& window_path, UILayer ui_layer) {
    _window_path = window_path;
    _ui_layer = ui_layer;
    if (_property.UseCommonAnimation && !_property.CommonAnimationTransform.IsAlive()) {
        const std::string& name = UIManager() ? UIManager()->UIContext().CommonAnimationTransformName : "";
        Transform* node = name.empty() ? nullptr : transform().Find(name);
        if (node == nullptr) node = &transform();
        _property.CommonAnimationTransform = node;
    }
    gameObject().SetActive(false);
}

Transform* WindowUI::animation_node() const {
    Transform* node = _property.CommonAnimationTransform.Get();
    return node != nullptr && !node->IsDestroyRequested() && !node->gameObject().IsDestroyRequested()
               ? node
               : nullptr;
}

void WindowUI::stop_animation() {
    _animation.Kill();
    _animation = {};
}

void WindowUI::Open() {
    _state = WindowState::OpenAnimation;
    _ignore_sound = true;
    stop_animation();
    const Handle<WindowUI> self(this);
    if (animation_node() != nullptr && UIManager() != nullptr) {
        // The window's canvas may turn a plain node into a user-interface node (a new transform),
        // so the animation node is looked at again afterwards.
        activate();
        if (Transform* node = animation_node()) {
            _animation = UIManager()->PlayCommonOpenAnimation(*node, [self] {
                if (WindowUI* window = self.Get()) window->real_open();
            });
            return;
        }
    }
    // The opening always completes in a later millisecond pass, never inside Open.
    if (UIManager() != nullptr)
        _delay_call_id = UIManager()->DelayCall(
            [self] {
                if (WindowUI* window = self.Get()) window->real_open();
            },
            0);
}

// A completion for a window that meanwhile closed or opened anew does nothing.
void WindowUI::real_open() {
    if (_state != WindowState::OpenAnimation || IsDestroyed()) return;
    _delay_call_id = 0;
    activate();
    on_open();
    // on_open may have closed the window.
    if (_state != WindowState::OpenAnimation) return;
    _state = WindowState::Opened;
    add_bi(BI_UIEventType::WindowOpened, this);
    _ignore_sound = false;
}

// A window is never on screen without its pointer receiver: taps on it must not reach what lies
// below.
void WindowUI::activate() {
    gameObject().SetActive(true);
    refresh_order();
    GetOrCreateComponent<GraphicRaycaster>(gameObject());
}

void WindowUI::refresh_order() {
    const int order =
        (UIManager() ? UIManager()->GetWindowMaxSortingOrder(_ui_layer) : 0) + kSortingOrderStep;
    Canvas& canvas = GetOrCreateComponent<Canvas>(gameObject());
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(order);
    refresh_particle_system_sorting(order);
}

void WindowUI::refresh_particle_system_sorting(int sorting_order) {
    ForEachComponentInChildren<ParticleSystem>(gameObject(), [sorting_order](ParticleSystem& system) {
        Transform& node = system.transform();
        platform::engine::Vector3 position = node.LocalPosition();
        position.z = -1.0f;
        node.SetLocalPosition(position);
        if (auto* renderer = system.gameObject().GetComponent<ParticleSystemRenderer>())
            renderer->SortingOrder = sorting_order;
    });
}

// A window already on its way out (a command closed it, then the scene change closes every
// window) closes once: one WindowClosed, one pulse.
void WindowUI::Close() {
    if (_state == WindowState::Closed || _state == WindowState::CloseAnimation || IsDestroyed()) return;
    add_bi(BI_UIEventType::WindowClosed, this);
    const WindowState previous = _state;
    _state = WindowState::CloseAnimation;
    stop_animation();
    Transform* node = animation_node();
    if (previous == WindowState::OpenAnimation || node == nullptr || UIManager() == nullptr) {
        real_close();
        return;
    }
    const Handle<WindowUI> self(this);
    _animation = UIManager()->PlayCommonCloseAnimation(*node, [self] {
        if (WindowUI* window = self.Get()) window->real_close();
    });
}

void WindowUI::real_close() {
    if (_state != WindowState::CloseAnimation || IsDestroyed()) return;
    if (_delay_call_id > 0) {
        if (UIManager() != nullptr) UIManager()->CancelDelayCall(_delay_call_id);
        _delay_call_id = 0;
    }
    on_close();
    OnWindowClose.Invoke(*this);
    // A close callback may have opened the window again.
    if (_state != WindowState::CloseAnimation) return;
    _state = WindowState::Closed;
    if (UIManager() != nullptr) UIManager()->RemoveWindow(_window_path);
    DestroySelf();
}

void WindowUI::Show() {
    on_show();
    // A window not yet opened keeps its pending opening: completing it is what shows the window
    // and gives it its pointer receiver.
    if (_state != WindowState::None && _state != WindowState::OpenAnimation) _state = WindowState::Opened;
    add_bi(BI_UIEventType::WindowShow, this);
    play_sound(audio_context().WindowShow);
}

void WindowUI::Hide() {
    add_bi(BI_UIEventType::WindowHide, this);
    play_sound(audio_context().WindowHide);
    on_hide();
    _state = WindowState::Hided;
    gameObject().SetActive(false);
}

void WindowUI::Tick(float dt) {
    if (_state == WindowState::Opened) on_tick(dt);
}

}  // namespace DIDadezazev
