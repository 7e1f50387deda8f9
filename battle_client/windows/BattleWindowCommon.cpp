/*
 * Maps a screen's height-to-width ratio to a layout factor from 0 (tall) to 1 (wide).
 */
#include "battle_client/windows/BattleWindowCommon.h"

#include <algorithm>

namespace DIDadezazev::BattleWindowCommon {

float WideFactor(float screen_width, float screen_height) {
    constexpr float kTall = 1.75f;
    constexpr float kWide = 1.333f;
    if (screen_width <= 0.0f) return 0.0f;
    const float r = screen_height / screen_width;
    if (r >= kTall) return 0.0f;
    // 1000 x 1500 gives r = 1.5, so 0.25 / 0.417, about 0.6.
    return std::min(1.0f, (kTall - r) / (kTall - kWide));
}

}  // namespace DIDadezazev::BattleWindowCommon
