#pragma once

// Taps on the game's windows for headless tests: a player taps a window once it is on screen, so
// the tap first waits for every window that is still popping open or closing, then goes through
// the pointer driver (tests/support/PointerDriver.h), a frame after the press and one after the
// release.
//
//   EXPECT_TRUE(TapWindowWidget(UI(), world, [&] { Frame(); }, window->CloseButton()));

#include <gtest/gtest.h>

#include <functional>

#include "framework/ui/UIManager.h"
#include "framework/ui/WindowUI.h"
#include "tests/support/PointerDriver.h"

namespace tarvane_test_support {

// Whether some window is between states (its pop or close animation, or a pending opening).
inline bool AnyWindowMoving(const DIDadezazev::UIManager& ui) {
    using State = DIDadezazev::WindowUI::WindowState;
    for (const auto& [path, window] : ui.Windows())
        if (window != nullptr &&
            (window->State() == State::OpenAnimation || window->State() == State::CloseAnimation))
            return true;
    return false;
}

// Runs frames until no window is moving; false when max_frames passed first.
inline bool SettleWindows(const DIDadezazev::UIManager& ui, const std::function<void()>& frame,
                          int max_frames = 120) {
    for (int i = 0; i < max_frames; ++i) {
        if (!AnyWindowMoving(ui)) return true;
        frame();
    }
    return !AnyWindowMoving(ui);
}

inline ::testing::AssertionResult TapWindowWidget(const DIDadezazev::UIManager& ui,
                                                  platform::engine::World& world,
                                                  const std::function<void()>& frame,
                                                  const platform::engine::Transform& widget, float fx = 0.5f,
                                                  float fy = 0.5f) {
    if (!SettleWindows(ui, frame)) return ::testing::AssertionFailure() << "a window never finished opening";
    return PointerDriver(world, frame).Tap(widget, fx, fy);
}
inline ::testing::AssertionResult TapWindowWidget(const DIDadezazev::UIManager& ui,
                                                  platform::engine::World& world,
                                                  const std::function<void()>& frame,
                                                  const platform::engine::Component* widget, float fx = 0.5f,
                                                  float fy = 0.5f) {
    if (widget == nullptr) return ::testing::AssertionFailure() << "tap on a missing widget";
    return TapWindowWidget(ui, world, frame, widget->transform(), fx, fy);
}

}  // namespace tarvane_test_support
