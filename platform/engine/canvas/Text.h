#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RichText.h"
#include "platform/engine/scene/Vector2.h"

namespace platform::engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label, plain or with the rich-text tags of RichText.
class Text : public Graphic {
public:
    // Measures the text as drawn (the drawing backend installs one); the default guesses from the
    // character count: half the font size per character, 1.2 font sizes per line.
    using Measurer = std::function<Vector2(const Text&)>;
    static void SetMeasurer(Measurer measurer);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    int FontSize = 14;
    FontStyle Style = FontStyle::Normal;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool SupportRichText = true;

    // The runs to draw (one run of the base look when rich text is off).
    std::vector<TextRun> Runs() const;
    // The text as the reader sees it, tags removed.
    std::string PlainText() const;
    Vector2 PreferredSize() const;

private:
    std::string _text;
};

}  // namespace platform::engine
