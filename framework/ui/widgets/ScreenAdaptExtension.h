#pragma once

#include "platform/engine/canvas/RectTransform.h"

namespace DIDadezazev {

class ScreenAdaptExtension {
public:
    ScreenAdaptExtension() = delete;

    // Moves the top edge of a window's content down by up to 120 units on screens taller than
    // 1.8 : 1; its right edge stays.
    static void AdaptScreen(platform::engine::RectTransform* content, float screen_width,
                            float screen_height);
    // The top offset AdaptScreen sets.
    static int TopOffset(float screen_width, float screen_height);
};

}  // namespace DIDadezazev
