#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/scene/Color.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Handle.h"

namespace platform::engine {
class GameObject;
}

namespace DIDadezazev::Prototype {

// One tinted part of a colour display.
class TarvaneColorDisplayProperty : public platform::engine::Behaviour {
public:
    float BrightnessValue = 1.0f;
    // The stage from which this part shows the base colour; below it the part stays grey.
    int ColorStage = 0;
    // 1: full saturation; 0: saturation derived from brightness.
    int FixedSaturation = 0;

    float Saturation() const;
};

// Tints every part below it from one base colour.
class TarvaneColorDisplay : public platform::engine::Behaviour {
public:
    static constexpr int C_MaxColorStage = 2;

    platform::engine::Color BaseColor = platform::engine::Color::White();

    // Text that is not an HTML colour tints with white.
    void Refresh(std::string_view text, int stage);
    void Refresh(const platform::engine::Color& color, int stage);
    void Refresh(int stage) { Refresh(BaseColor, stage); }
};

// Lays out a grid of sample displays: white, black, then HueLevelCount hues from StartHueColor.
class TarvaneColorDisplayFactory : public platform::engine::Behaviour {
public:
    std::vector<platform::engine::Handle<TarvaneColorDisplay>> DisplayList;
    platform::engine::Color StartHueColor{1.0f, 0.0f, 0.0f, 1.0f};
    int HueLevelCount = 10;

    void Produce(const platform::engine::GameObject& display_template, int stage);
};

}  // namespace DIDadezazev::Prototype
