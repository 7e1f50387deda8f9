#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Module.h"
#include "framework/root/Framework.h"
#include "framework/root/UIContext.h"
#include "framework/root/UILayer.h"
#include "framework/ui/BaseUI.h"
#include "framework/ui/CommonWindowData.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/anim/Tween.h"
#include "platform/engine/scene/Handle.h"

namespace platform::engine {
class Sprite;
class SpriteAtlas;
}  // namespace platform::engine

namespace DIDadezazev {

class CommonMessageUI;
class CommonWindow;
class CommonNetBlockWindow;

// Owns every top-level window: creates a window from its template (below the interface folder) at
// its first opening, keeps it under its template path until it finishes closing, places it on its
// layer above everything there, ticks open windows every TickInterval seconds and closes at a
// scene change every window that does not ask to survive it. Offers the toast, the dialog and the
// waiting block.
class UIManager : public Module<Framework> {
public:
    DIDadezazev::Framework* Framework() const { return main_module(); }
    const DIDadezazev::UIContext& UIContext() const { return _context; }

    // ---- pieces the caller owns ----
    template <class T>
    T* CreateUI(platform::engine::Transform* t) {
        return BaseUI::Create<T>(t, this);
    }
    template <class T>
    T* CreateUI(const std::string& ui_prefab_path, platform::engine::Transform* parent_t) {
        return BaseUI::Create<T>(ui_prefab_path, parent_t, this);
    }
    template <class T>
    T* CreateUI(const platform::engine::GameObject& clone, platform::engine::Transform* parent_t) {
        return BaseUI::Create<T>(clone, parent_t, this);
    }
    template <class T>
    T* CreateRootUI(const std::string& ui_prefab_path, UILayer ui_layer) {
        return BaseUI::Create<T>(ui_prefab_path, LayerRoot(ui_layer), this);
    }
    // The template at PrefabRootPath/ui_prefab_path, spawned under parent; none when it is missing.
    platform::engine::GameObject* LoadUIGameObject(const std::string& ui_prefab_path,
                                                   platform::engine::Transform* parent);
    platform::engine::GameObject* LoadGameObject(const std::string& prefab_path,
                                                 platform::engine::Transform* parent);

    // ---- sprites ----
    std::shared_ptr<platform::engine::Sprite> FindSprite(const std::string& atlas_name,
                                                         const std::string& sprite_name, bool warning = true);
    std::shared_ptr<platform::engine::SpriteAtlas> PreloadSpriteAtlas(const std::string& atlas_name);

    // ---- windows ----
    // The window under the path (created when there is none of type T), opened unless it is
    // already opening or open; none when its template is missing.
    template <class T>
    T* OpenWindow(const std::string& window_path, UILayer window_layer = UILayer::Common) {
        T* window = FindWindow<T>(window_path);
        if (window == nullptr) {
            window = create_window<T>(window_path, window_layer);
            if (window == nullptr) return nullptr;
            store_window(window_path, window);
        }
        open_window(*window);
        return window;
    }
    // With an empty path: the first live window of type T in the table.
    template <class T>
    T* FindWindow(const std::string& window_path = "") const {
        if (window_path.empty()) {
            for (const auto& [path, handle] : _window_dict)
                if (T* window = dynamic_cast<T*>(handle.Get())) return window;
            return nullptr;
        }
        return dynamic_cast<T*>(find_entry(window_path));
    }
    void RemoveWindow(const std::string& window_path);
    // Closes every window but those that survive scene changes.
    void OnCleanupScene();
    int GetWindowMaxSortingOrder(UILayer ui_layer) const;
    // The pop animations on a node; the callback runs when the animation ends.
    platform::engine::Tween PlayCommonOpenAnimation(platform::engine::Transform& t,
                                                    std::function<void()> complete_callback);
    platform::engine::Tween PlayCommonCloseAnimation(platform::engine::Transform& t,
                                                     std::function<void()> complete_callback);
    platform::engine::Transform* LayerRoot(UILayer ui_layer) const;
    // The registered windows in table order (live ones only).
    std::vector<std::pair<std::string, WindowUI*>> Windows() const;

    // ---- shared windows ----
    CommonMessageUI* AddCommonMessage(const std::string& msg);
    CommonWindow* OpenCommonWindow(std::optional<CommonWindowData> data = std::nullopt);
    void AddCommonNetBlock();
    void SubCommonNetBlock();
    void CloseCommonNetBlock();
    std::int32_t NetBlockTimes() const { return _net_block_times; }

protected:
    Routine on_init(ParamList param_list) override;
    void on_tick(float dt) override;

private:
    template <class T>
    T* create_window(const std::string& window_path, UILayer window_layer) {
        platform::engine::GameObject* spawned = LoadUIGameObject(window_path, LayerRoot(window_layer));
        return spawned ? WindowUI::Create<T>(&spawned->transform(), this, window_path, window_layer)
                       : nullptr;
    }
    void open_window(WindowUI& window);
    void store_window(const std::string& window_path, WindowUI* window);
    WindowUI* find_entry(const std::string& window_path) const;
    WindowUI* live_net_block_window() const;
    platform::engine::Tween play_pop(platform::engine::Transform& t, float first_seconds,
                                     float second_seconds, std::function<void()> complete_callback);

    // Path -> window, in registration order; a replaced entry keeps its place.
    std::vector<std::pair<std::string, platform::engine::Handle<WindowUI>>> _window_dict;
    DIDadezazev::UIContext _context;
    float _escape_time = 0.0f;
    platform::engine::Handle<WindowUI> _net_block_window;
    std::int32_t _net_block_times = 0;
};

}  // namespace DIDadezazev
