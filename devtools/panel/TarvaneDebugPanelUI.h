#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BaseUI.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/scene/Handle.h"
#include "schemas/Common.msg.h"

namespace platform::engine {
class Text;
class ToggleGroup;
class Transform;
}  // namespace platform::engine

namespace DIDadezazev {

class BattleManager;
class CommonShareData;
class TarvaneLoginUI;
class TarvaneToggle;

// The developer panel: debug commands sorted into five tabs, each tab one scrolling list of plain
// buttons and buttons with one or two text inputs. A tab change rebuilds the list from scratch.
class TarvaneDebugPanelUI : public WindowUI {
public:
    static constexpr const char* WindowPath = "Debug/DebugPanel";
    static constexpr const char* TabPath = "Debug/DebugTab";
    static constexpr const char* ButtonPath = "Debug/DebugButton";
    static constexpr const char* InputButtonPath = "Debug/DebugInputButton";
    static constexpr const char* InputButton2Path = "Debug/DebugInputButton_2";

    enum class DebugScene { Login = 0, Main = 1, Battle = 2, Common = 3, Net = 4 };
    static const char* DebugSceneName(DebugScene debug_scene);

    // A plain command widget.
    class TarvaneDebugButtonUI : public BaseUI {
    public:
        void Refresh(const std::string& desc, std::function<void()> callback);
        std::string Caption() const;

    protected:
        void on_create() override;

    private:
        void on_click();

        std::function<void()> _callback;
        platform::engine::Text* _text = nullptr;
    };

    // A command widget with one or two inputs; the command receives their texts, ASCII only.
    class TarvaneDebugInputButtonUI : public BaseUI {
    public:
        void Refresh(const std::string& desc, const std::string& placeholder,
                     std::function<void(const std::string&)> callback);
        void Refresh(const std::string& desc, const std::string& placeholder,
                     const std::string& placeholder_2,
                     std::function<void(const std::string&, const std::string&)> callback);
        std::string Caption() const;
        std::string Placeholder() const;
        // Every run of characters outside U+0000..U+007F removed.
        static std::string KeepAscii(const std::string& text);

    protected:
        void on_create() override;

    private:
        void on_click();

        std::function<void(const std::string&)> _callback;
        std::function<void(const std::string&, const std::string&)> _callback_2;
        platform::engine::Text* _text = nullptr;
        platform::engine::Text* _input_text = nullptr;
        platform::engine::Text* _placeholder_text = nullptr;
        platform::engine::Text* _input_text_2 = nullptr;
        platform::engine::Text* _placeholder_text_2 = nullptr;
    };

    void Refresh(DebugScene debug_scene);

    // Read-outs for tests: the live command widgets in creation order and the tab toggles.
    std::vector<BaseUI*> DebugButtonList() const;
    TarvaneToggle* Tab(DebugScene debug_scene) const;
    // The fixed rewards the reward-window commands show.
    static std::vector<std::shared_ptr<Common::RewardData>> DebugRewardList();

protected:
    void on_create() override;
    void on_destroy() override;

private:
    void create_tab(DebugScene debug_scene, platform::engine::ToggleGroup* toggle_group);
    void on_tab_selected(DebugScene debug_scene);
    void cleanup();
    void add_debug_button(const std::string& desc, std::function<void()> callback);
    void add_debug_input_button(const std::string& desc, const std::string& placeholder,
                                std::function<void(const std::string&)> callback);
    void add_debug_input_button(const std::string& desc, const std::string& placeholder,
                                const std::string& placeholder_2,
                                std::function<void(const std::string&, const std::string&)> callback);

    void init_login();
    void init_main();
    void init_battle();
    void init_common();
    void init_net();

    // Commands that need more than one line.
    void run_on_login_scene(const std::function<void(TarvaneLoginUI&)>& operation);
    void run_on_battle(const std::function<void(BattleManager&)>& operation);
    void open_reward_box(bool only_reward, std::vector<std::shared_ptr<Common::RewardData>> rewards);
    void pvp_treasure_test(std::int32_t times);
    void start_udp(std::int32_t battle_server_id);
    void toast(const std::string& text) const;
    std::shared_ptr<CommonShareData> common_data() const;

    platform::engine::Transform* _button_list_content = nullptr;
    std::vector<platform::engine::Handle<BaseUI>> _debug_button_list;
    std::map<DebugScene, platform::engine::Handle<TarvaneToggle>> _tab_dict;
};

}  // namespace DIDadezazev
