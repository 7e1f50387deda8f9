#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/CommonMessageUI.h"
#include "framework/ui/CommonNetBlockWindow.h"
#include "framework/ui/CommonWindow.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/input/PointerEvents.h"
#include "tests/support/GameWorld.h"
#include "tests/support/PointerDriver.h"

namespace DIDadezazev::ui_test {

constexpr const char* kAnimated = "Test/Animated";
constexpr const char* kPlain = "Test/Plain";
constexpr const char* kEffects = "Test/Effects";
constexpr const char* kClickSound = "Audio/Sound/Common_ButtonClick";

// A window that records its hooks and lends its protected tools to the tests.
class TestWindow : public WindowUI {
public:
    std::vector<std::string> hooks;
    std::vector<float> ticks;
    int replies = 0;

    using BaseUI::add_bi;
    using BaseUI::create_ui;
    using BaseUI::destroy_ui;
    using BaseUI::find_component;
    using BaseUI::play_sound;
    using BaseUI::register_button;
    using BaseUI::register_slider;
    using BaseUI::register_toggle;
    using BaseUI::register_trigger;

    // The kind of callback a request's reply would call.
    std::function<void(int)> MakeReply() {
        return weak_callback([this](int value) { replies += value; });
    }

protected:
    void on_create() override { hooks.push_back("create"); }
    void on_destroy() override { hooks.push_back("destroy"); }
    void on_open() override { hooks.push_back("open"); }
    void on_close() override { hooks.push_back("close"); }
    void on_show() override { hooks.push_back("show"); }
    void on_hide() override { hooks.push_back("hide"); }
    void on_tick(float dt) override { ticks.push_back(dt); }
};

// A second window type.
class OtherWindow : public TestWindow {};

// A window that turns the pop animation off at creation.
class StillWindow : public TestWindow {
protected:
    void on_create() override {
        TestWindow::on_create();
        Property().UseCommonAnimation = false;
    }
};

// A widget that records its destruction.
class TestWidget : public BaseUI {
public:
    int destroyed = 0;
    using BaseUI::create_ui;

protected:
    void on_destroy() override { ++destroyed; }
};

class UITest : public ::testing::Test {
protected:
    void SetUp() override { game.Start(); }
    UIManager& ui() { return game.UI(); }
    // Opens and runs frames until the opening has completed.
    template <class T = TestWindow>
    T* open_settled(const std::string& path, UILayer layer = UILayer::Common) {
        T* window = ui().OpenWindow<T>(path, layer);
        EXPECT_NE(window, nullptr) << path;
        for (int i = 0; i < 60 && window && window->State() != WindowUI::WindowState::Opened; ++i)
            game.Frame();
        if (window) {
            EXPECT_EQ(window->State(), WindowUI::WindowState::Opened);
        }
        return window;
    }
    int sorting_order(const WindowUI* window) const {
        const auto* canvas = window->gameObject().GetComponent<platform::engine::Canvas>();
        return canvas ? canvas->SortingOrder() : -1;
    }
    std::int32_t click_sounds() { return game.Audio().LiveCopies(kClickSound); }
    // Presses a widget where it is on screen, as a player does.
    ::testing::AssertionResult tap(const platform::engine::Component* widget) {
        return tarvane_test_support::PointerDriver(game.world).Tap(widget);
    }

    tarvane_test_support::GameWorld game;
};

}  // namespace DIDadezazev::ui_test
