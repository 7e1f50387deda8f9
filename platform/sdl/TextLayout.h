#pragma once

#include <string>
#include <vector>

#include "platform/engine/canvas/RichText.h"

namespace platform::sdl {

class FontCache;

// One piece of a line: a run's text up to a line break, measured at its drawn pixel size.
struct TextPiece {
    engine::TextRun Run;
    int PixelSize = 0;
    float Width = 0.0f;
};

struct TextLine {
    std::vector<TextPiece> Pieces;
    float Width = 0.0f;
    float Height = 0.0f;
};

// Splits the runs at line breaks and measures every piece with font sizes times `scale`.
std::vector<TextLine> LayOutLines(const std::vector<engine::TextRun>& runs, FontCache& fonts, float scale);

}  // namespace platform::sdl
