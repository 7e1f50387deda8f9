#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "lobby/main/RizeMainUI.h"

namespace DIDadezazev {

// One bottom tab of the main window: its toggle under the tab row, its panel under the panel
// container, how the panel is made, and the two calls only some panels take (the card panel's
// tab-row height, the shop panel's scroll to a currency block).
struct RizeMainPanelEntry {
    RizeMainUI::BottomTabType Type;
    const char* TogglePath;
    const char* PanelPath;
    std::function<RizeMainUI::PanelUI*(RizeMainUI&, platform::engine::Transform*)> Create;
    std::function<void(RizeMainUI::PanelUI&, float)> InitWithTabHeight;
    std::function<void(RizeMainUI::PanelUI&, std::int32_t)> ScrollTo;
};

// The tabs in the main window's order: Shop, Card, PveIdle, Battle, Activity.
const std::vector<RizeMainPanelEntry>& RizeMainPanelTable();

}  // namespace DIDadezazev
