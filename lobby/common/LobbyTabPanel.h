#pragma once

#include <functional>
#include <string>

#include "framework/ui/BaseUI.h"
#include "platform/engine/canvas/RectTransform.h"

namespace DIDadezazev {

// The main window's bottom tabs, which the tab panels raise reminders on.
enum class BottomTabType { Shop = 0, Card = 1, Battle = 2, Task = 3, Activity = 4, PveIdle = 5 };
const char* BottomTabTypeName(BottomTabType type);

// Raises or clears one named reminder (red dot) on a bottom tab.
using SetTabReminder = std::function<void(BottomTabType, const std::string&, bool)>;

// The base of every panel the main window shows under a bottom tab.
class LobbyTabPanel : public BaseUI {
public:
    virtual void Refresh() {}
    virtual void OnBackgroundClicked() {}
    virtual void OnScreenSizeChanged(platform::engine::RectTransform* content, float width, float height) {
        (void)content;
        (void)width;
        (void)height;
    }
    virtual void InitReminder(SetTabReminder set_reminder) { (void)set_reminder; }

    SetTabReminder SetReminderAction;
};

}  // namespace DIDadezazev
