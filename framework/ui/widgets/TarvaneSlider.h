#pragma once

#include "platform/engine/canvas/Slider.h"

namespace DIDadezazev {

// A slider that ignores presses: a press neither moves the value to the press point nor puts the
// slider into its pressed state. Dragging works as usual.
class TarvaneSlider : public platform::engine::Slider {
public:
    void OnPointerDown(platform::engine::PointerEventData&) override {}
};

}  // namespace DIDadezazev
