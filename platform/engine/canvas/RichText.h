#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Color.h"

namespace platform::engine {

// One stretch of text with one look.
struct TextRun {
    std::string Text;
    Color TextColor;
    int Size = 14;
    bool Bold = false;
    bool Italic = false;

    bool SameLook(const TextRun& other) const {
        return TextColor == other.TextColor && Size == other.Size && Bold == other.Bold &&
               Italic == other.Italic;
    }
};

// The rich-text subset of labels: <b>, <i>, <color=#rrggbb[aa]> or <color=name>, <size=N>, each
// closed by its own </b>, </i>, </color>, </size>; values may be quoted. A tag that does not parse,
// or a closing tag that does not close the innermost open tag, stays as literal text; tags left
// open run to the end. Neighbouring runs of the same look are merged.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, const TextRun& base);
    // The text without its tags.
    static std::string Strip(std::string_view text);
    // Text shown as it is in a rich-text label (a player's name): a zero-width space after each
    // '<' keeps it from opening a tag, and it reads the same.
    static std::string Escape(std::string_view text);
};

}  // namespace platform::engine
