/*
 * Turns styled runs into lines of measured pieces. Each run is cut at its newlines, and each part
 * is measured into the last line, adding to its width and raising its height to the tallest part.
 * A run's end does not close the line, so the next run continues on it.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/FontCache.h"

namespace platform::sdl {

namespace {
void add_piece(TextLine& line, const engine::TextRun& run, std::string text, FontCache& fonts, float scale) {
    TextPiece piece;
    piece.Run = run;
    piece.Run.Text = std::move(text);
    piece.PixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(run.Size) * scale)));
    const engine::Vector2 size = fonts.MeasureLine(piece.Run.Text, piece.PixelSize, run.Bold, run.Italic);
    piece.Width = size.x;
    line.Width += size.x;
    line.Height = std::max(line.Height, size.y);
    // Empty text is dropped only after its height has counted, so a blank line keeps the measured
    // height of its run's font.
    if (!piece.Run.Text.empty()) line.Pieces.push_back(std::move(piece));
}
}  // namespace

std::vector<TextLine> LayOutLines(const std::vector<engine::TextRun>& runs, FontCache& fonts, float scale) {
    std::vector<TextLine> lines(1);
    for (const engine::TextRun& run : runs) {
        std::size_t start = 0;
        while (true) {
            const std::size_t end = run.Text.find('\n', start);
            add_piece(lines.back(), run, run.Text.substr(start, end - start), fonts, scale);
            if (end == std::string::npos) break;
            lines.emplace_back();
            start = end + 1;
        }
    }
    // No runs, or only empty ones, take up no height.
    if (lines.size() == 1 && lines.front().Pieces.empty() && lines.front().Width == 0.0f)
        lines.front().Height = 0.0f;
    return lines;
}

}  // namespace platform::sdl
