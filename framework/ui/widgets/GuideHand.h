#pragma once

#include "platform/engine/scene/Vector2.h"
#include "platform/engine/scene/Vector3.h"

namespace platform::engine {
class Image;
class RectTransform;
}  // namespace platform::engine

namespace DIDadezazev {

class UIManager;

// The tutorial's pointing hand: one drawn sprite per direction, each placed by its fingertip, so
// the hand points at what it means and never lies over that thing's label.
class GuideHand {
public:
    GuideHand() = delete;

    enum class Side { Below, Right, Left, Above };

    static constexpr const char* SpriteFolder = "Sprite/Guide/";
    // The upright hand's size in canvas units; turned sideways it swaps.
    static constexpr float Width = 104.0f;
    static constexpr float Length = 120.0f;

    // Puts the fingertip on the middle of one side of the target with the whole hand outside
    // it: below the target when the screen has room there, else to its right, its left, or above
    // it. The hand's sprite points at the target. Returns the side used.
    static Side PointAt(platform::engine::Image& hand, const platform::engine::RectTransform& target,
                        UIManager* ui);
    // Puts the fingertip on a world point with the hand below it, pointing up (a battle unit,
    // which has no label).
    static void PointUpAt(platform::engine::Image& hand, platform::engine::Vector3 world_tip, UIManager* ui);

    // The side with room for the hand, in the order PointAt tries them: a target (lower-left,
    // upper-right) inside the bounds, in one space.
    static Side ChooseSide(platform::engine::Vector2 target_min, platform::engine::Vector2 target_max,
                           platform::engine::Vector2 bounds_min, platform::engine::Vector2 bounds_max);

private:
    static void pose(platform::engine::Image& hand, Side side, UIManager* ui);
};

}  // namespace DIDadezazev
