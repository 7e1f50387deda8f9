#pragma once

#include <map>
#include <string>

#include "framework/root/UILayer.h"
#include "platform/engine/canvas/Canvas.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Transform.h"

namespace DIDadezazev {

// The names of the user-interface sounds (under the sound folder); an empty name plays nothing.
struct UIAudioContext {
    std::string ButtonClicked;
    std::string ToggleSelected;
    std::string WindowShow;
    std::string WindowHide;
};

// The window framework's start-up settings.
struct UIContext {
    platform::engine::Canvas* UIRoot = nullptr;
    std::map<UILayer, platform::engine::Transform*> WindowUILayerDict;
    std::string PrefabRootPath;
    std::string CommonMessagePrefabPath;
    std::string CommonWindowPrefabPath;
    std::string CommonNetBlockPrefabPath;
    std::string CommonAnimationTransformName;
    UIAudioContext AudioContext;
    // Seconds between two window ticks.
    float TickInterval = 0.2f;
};

}  // namespace DIDadezazev
