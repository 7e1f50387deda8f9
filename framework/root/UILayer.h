/*
 * Defines the window layers, a list for walking them in order and a name for each; the three must
 * be kept in step.
 */
#pragma once

#include <array>

namespace DIDadezazev {

// The window layers, drawn in this order.
enum class UILayer {
    // The values run from 0 without gaps, so each equals its index in AllUILayers: entry 5 is
    // Notice.
    Default = 0,
    SceneUI = 1,
    SceneUIEffect = 2,
    Common = 3,
    CommonUIEffect = 4,
    Notice = 5,
    Message = 6,
    Block = 7,
};

// The size is fixed: an entry left out would silently become a second Default at the end.
inline constexpr std::array<UILayer, 8> AllUILayers = {
    UILayer::Default,        UILayer::SceneUI, UILayer::SceneUIEffect, UILayer::Common,
    UILayer::CommonUIEffect, UILayer::Notice,  UILayer::Message,       UILayer::Block,
};

inline const char* UILayerName(UILayer layer) {
    switch (layer) {
        case UILayer::Default:
            return "Default";
        case UILayer::SceneUI:
            return "SceneUI";
        case UILayer::SceneUIEffect:
            return "SceneUIEffect";
        case UILayer::Common:
            return "Common";
        case UILayer::CommonUIEffect:
            return "CommonUIEffect";
        case UILayer::Notice:
            return "Notice";
        case UILayer::Message:
            return "Message";
        case UILayer::Block:
            return "Block";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "Unknown";
}

}  // namespace DIDadezazev
