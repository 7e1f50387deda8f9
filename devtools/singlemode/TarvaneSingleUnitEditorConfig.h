#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle_client/view/TarvaneUnitDisplayComponent.h"

namespace DIDadezazev {

// The records of an editor asset that describes how each unit is displayed. Nothing reads them
// yet; they keep the asset's shape for the tools that will.
struct TarvaneSingleUnitEditorConfig_FrameComponent {
    std::string ComponentName;
    bool UseEightDirection = false;
    bool UseIdleFirstFrame = false;
    bool CampDifferentDisplay = false;
    std::string Camp1Prefix;
    std::string Camp2Prefix;
};

struct TarvaneSingleUnitEditorConfig_Unit {
    std::int32_t UnitID = 0;
    TarvaneSingleUnitEditorConfig_Style Style = TarvaneSingleUnitEditorConfig_Style_FrameComponent;
    std::vector<TarvaneSingleUnitEditorConfig_FrameComponent> ComponentList;
};

struct TarvaneSingleUnitEditorConfig {
    std::vector<TarvaneSingleUnitEditorConfig_Unit> UnitConfigList;
};

}  // namespace DIDadezazev
