#include "framework/ui/UIManager.h"

#include <algorithm>

#include "framework/core/Logger.h"
#include "framework/pool/GameObjectPoolManager.h"
#include "framework/resources/ResourcesManager.h"
#include "framework/ui/CommonMessageUI.h"
#include "framework/ui/CommonNetBlockWindow.h"
#include "framework/ui/CommonWindow.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/system/Time.h"
#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::engine::Canvas;
using platform::engine::GameObject;
using platform::engine::Handle;
using platform::engine::NextFrame;
using platform::engine::Sprite;
using platform::engine::SpriteAtlas;
using platform::engine::Transform;
using platform::engine::Tween;
using platform::engine::Tweens;
using platform::text::Format;
using WindowState = WindowUI::WindowState;

Routine UIManager::on_init(ParamList) {
    _window_dict.clear();
    _context = main_module() ? main_module()->Context().UIContext : DIDadezazev::UIContext{};
    for (UILayer layer : AllUILayers) {
        if (_context.WindowUILayerDict.contains(layer)) continue;
        _context.WindowUILayerDict[layer] = _context.UIRoot ? &_context.UIRoot->transform() : nullptr;
        Logger::Warning(
            Format("UIManager.Context.WindowUILayerDict: not found WindowLayer[{0}], auto convert to UIRoot",
                   UILayerName(layer)));
    }
    _escape_time = 0.0f;
    _net_block_window = {};
    _net_block_times = 0;
    co_await NextFrame();
}

Transform* UIManager::LayerRoot(UILayer ui_layer) const {
    auto it = _context.WindowUILayerDict.find(ui_layer);
    return it == _context.WindowUILayerDict.end() ? nullptr : it->second;
}

GameObject* UIManager::LoadUIGameObject(const std::string& ui_prefab_path, Transform* parent) {
    return LoadGameObject(Format("{0}/{1}", _context.PrefabRootPath, ui_prefab_path), parent);
}

GameObject* UIManager::LoadGameObject(const std::string& prefab_path, Transform* parent) {
    GameObjectPoolManager* pool = main_module() ? main_module()->GameObjectPoolManager() : nullptr;
    if (pool == nullptr) {
        Logger::Error(Format("UIManager LoadGameObject: no object spawner for [{0}]", prefab_path));
        return nullptr;
    }
    return pool->Spawn(prefab_path, parent);
}

std::shared_ptr<Sprite> UIManager::FindSprite(const std::string& atlas_name, const std::string& sprite_name,
                                              bool warning) {
    const std::shared_ptr<SpriteAtlas> atlas = PreloadSpriteAtlas(atlas_name);
    if (!atlas) {
        if (warning)
            Logger::Warning(Format("UIManager.FindSprite Error: not found SpriteAtlas: {0} for {1}",
                                   atlas_name, sprite_name));
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite = atlas->GetSprite(sprite_name);
    if (!sprite && warning)
        Logger::Warning(
            Format("UIManager.FindSprite Error: not found Sprite: {0} in {1}", sprite_name, atlas_name));
    return sprite;
}

std::shared_ptr<SpriteAtlas> UIManager::PreloadSpriteAtlas(const std::string& atlas_name) {
    DIDadezazev::ResourcesManager* resources = main_module() ? main_module()->ResourcesManager() : nullptr;
    return resources ? resources->LoadSpriteAtlas(atlas_name) : nullptr;
}

// ---- window table ----

WindowUI* UIManager::find_entry(const std::string& window_path) const {
    for (const auto& [path, handle] : _window_dict)
        if (path == window_path) return handle.Get();
    return nullptr;
}

void UIManager::store_window(const std::string& window_path, WindowUI* window) {
    for (auto& [path, handle] : _window_dict) {
        if (path != window_path) continue;
        handle = window;
        return;
    }
    _window_dict.emplace_back(window_path, window);
}

void UIManager::open_window(WindowUI& window) {
    switch (window.State()) {
        case WindowState::None:
        case WindowState::CloseAnimation:
        case WindowState::Closed:
        case WindowState::Hided:
            window.Open();
            break;
        case WindowState::OpenAnimation:
        case WindowState::Opened:
        case WindowState::HideAnimation:
            break;
    }
}

void UIManager::RemoveWindow(const std::string& window_path) {
    auto it = std::find_if(_window_dict.begin(), _window_dict.end(),
                           [&](const auto& entry) { return entry.first == window_path; });
    if (it == _window_dict.end()) {
        Logger::Warning(Format("UIManager.RemoveWindow Warning: not found window [{0}]", window_path));
        return;
    }
    _window_dict.erase(it);
}

std::vector<std::pair<std::string, WindowUI*>> UIManager::Windows() const {
    std::vector<std::pair<std::string, WindowUI*>> windows;
    for (const auto& [path, handle] : _window_dict)
        if (WindowUI* window = handle.Get()) windows.emplace_back(path, window);
    return windows;
}

void UIManager::OnCleanupScene() {
    std::vector<std::string> paths;
    for (const auto& entry : _window_dict)
        paths.push_back(entry.first);
    for (const std::string& path : paths) {
        WindowUI* window = find_entry(path);
        if (window != nullptr && !window->Property().DontCloseWhenCleanupScene) window->Close();
    }
}

int UIManager::GetWindowMaxSortingOrder(UILayer ui_layer) const {
    const Transform* root = LayerRoot(ui_layer);
    const Canvas* root_canvas = root ? root->gameObject().GetComponent<Canvas>() : nullptr;
    int order = root_canvas ? root_canvas->SortingOrder() : 0;
    for (const auto& [path, handle] : _window_dict) {
        const WindowUI* window = handle.Get();
        if (window == nullptr || window->Layer() != ui_layer) continue;
        if (const Canvas* canvas = window->gameObject().GetComponent<Canvas>())
            order = std::max(order, canvas->SortingOrder());
    }
    return order;
}

// ---- pop animations ----

Tween UIManager::play_pop(Transform& t, float first_seconds, float second_seconds,
                          std::function<void()> complete_callback) {
    platform::engine::Sequence sequence = Tweens::NewSequence(&t.gameObject().world());
    sequence.SetTarget(&t);
    sequence.Append(Tweens::Scale(t, 1.1f, first_seconds));
    sequence.Append(Tweens::Scale(t, 1.0f, second_seconds));
    if (complete_callback) sequence.OnComplete(std::move(complete_callback));
    return sequence;
}

Tween UIManager::PlayCommonOpenAnimation(Transform& t, std::function<void()> complete_callback) {
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    return play_pop(t, 0.16f, 0.08f, std::move(complete_callback));
}

Tween UIManager::PlayCommonCloseAnimation(Transform& t, std::function<void()> complete_callback) {
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    return play_pop(t, 0.08f, 0.08f, std::move(complete_callback));
}

// ---- window tick ----

// The engine's frame time, not dt: several module passes in one frame each add the same frame.
void UIManager::on_tick(float) {
    _escape_time += platform::engine::Time::DeltaTime();
    if (_escape_time < _context.TickInterval) return;
    std::vector<Handle<WindowUI>> snapshot;
    for (const auto& entry : _window_dict)
        snapshot.push_back(entry.second);
    for (const Handle<WindowUI>& handle : snapshot)
        if (WindowUI* window = handle.Get(); window != nullptr && window->State() == WindowState::Opened)
            window->Tick(_escape_time);
    _escape_time = 0.0f;
}

// ---- shared windows ----

CommonMessageUI* UIManager::AddCommonMessage(const std::string& msg) {
    CommonMessageUI* toast = OpenWindow<CommonMessageUI>(_context.CommonMessagePrefabPath, UILayer::Message);
    if (toast != nullptr) toast->AddMessage(msg);
    return toast;
}

CommonWindow* UIManager::OpenCommonWindow(std::optional<CommonWindowData> data) {
    CommonWindow* dialog = OpenWindow<CommonWindow>(_context.CommonWindowPrefabPath, UILayer::Notice);
    if (dialog != nullptr && data) dialog->Refresh(std::move(*data));
    return dialog;
}

WindowUI* UIManager::live_net_block_window() const {
    WindowUI* window = _net_block_window.Get();
    return window != nullptr && window->State() != WindowState::Closed ? window : nullptr;
}

void UIManager::AddCommonNetBlock() {
    Logger::Log(Format("AddCommonNetBlock: {0}", _net_block_times));
    ++_net_block_times;
    if (live_net_block_window() == nullptr)
        _net_block_window =
            OpenWindow<CommonNetBlockWindow>(_context.CommonNetBlockPrefabPath, UILayer::Block);
}

void UIManager::SubCommonNetBlock() {
    Logger::Log(Format("SubCommonNetBlock: {0}", _net_block_times));
    _net_block_times = std::max(_net_block_times - 1, 0);
    if (_net_block_times != 0) return;
    if (WindowUI* window = live_net_block_window()) window->Close();
    _net_block_window = {};
}

void UIManager::CloseCommonNetBlock() {
    Logger::Log(Format("CloseCommonNetBlock: {0}", _net_block_times));
    if (WindowUI* window = live_net_block_window()) window->Close();
    _net_block_window = {};
    _net_block_times = 0;
}

}  // namespace DIDadezazev
