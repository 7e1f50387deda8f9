#include "framework/ui/widgets/ScreenAdaptExtension.h"

#include <algorithm>
#include <cmath>

namespace DIDadezazev {

namespace {
constexpr float kTallRatio = 1.8f;
constexpr float kRatioStart = 1.75f;
// 2.2 - 1.75 in single precision.
constexpr float kRatioSpan = 0.45000005f;
constexpr float kMaxTopOffset = -120.0f;
}  // namespace

// A screen of no width has no ratio; it gets no offset rather than a division by zero.
int ScreenAdaptExtension::TopOffset(float screen_width, float screen_height) {
    if (!(screen_width > 0.0f)) return 0;
    const float ratio = screen_height / screen_width;
    if (!(ratio > kTallRatio)) return 0;
    const float k = std::min(1.0f, (ratio - kRatioStart) / kRatioSpan);
    return static_cast<int>(std::floor(k * kMaxTopOffset));
}

void ScreenAdaptExtension::AdaptScreen(platform::engine::RectTransform* content, float screen_width,
                                       float screen_height) {
    if (content == nullptr) return;
    content->SetOffsetMax({0.0f, static_cast<float>(TopOffset(screen_width, screen_height))});
}

}  // namespace DIDadezazev
