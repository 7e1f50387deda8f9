#pragma once

#include <functional>
#include <string>

#include "framework/core/CSBehaviour.h"

namespace platform::engine {
class Animator;
class InputField;
class Transform;
}  // namespace platform::engine

namespace DIDadezazev {

// A test bench for the loading mask's animation, placed on a scene object by hand: the buttons of
// its "ButtonGroup" play the appear and disappear states, show or hide the mask's parts, and
// scale the mask or move its "Mask_1" part from the texts of the two inputs.
class DebugLoadingMask : public CSBehaviour {
public:
    platform::engine::Transform* loading_root = nullptr;

    void Start() override;

    // The commands of the buttons, public for tests.
    void OnScale(const std::string& text);
    // "x,y"; a part that is not a number counts as 0. A text without "," moves nothing.
    void OnPosition(const std::string& text);

private:
    void bind(const char* name, std::function<void()> command);
    void toggle_part(const std::string& name);
    std::string input_text(const char* name) const;

    platform::engine::Animator* _animator = nullptr;
    platform::engine::Transform* _button_group = nullptr;
    platform::engine::Transform* _mask = nullptr;
    bool _bound = false;
};

}  // namespace DIDadezazev
