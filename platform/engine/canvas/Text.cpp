/*
 * Turns a label's string and style into runs to draw, and estimates its size. Both the runs and
 * the plain text depend on SupportRichText, so tags are parsed or stripped only when it is on. One
 * measurer is shared by all labels, with a character-count guess in its place until one is set.
 */
#include "platform/engine/canvas/Text.h"

#include <algorithm>

namespace platform::engine {

namespace {
Text::Measurer& measurer() {
    static Text::Measurer instance;
    return instance;
}

// Code points, so that a label of non-Latin text is not measured by its bytes.
std::size_t code_points(std::string_view text) {
    // Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter counts once.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Vector2 guess_size(const Text& text) {
    const std::string plain = text.PlainText();
    std::size_t longest = 0;
    std::size_t lines = 0;
    std::size_t start = 0;
    // The <= gives empty text one line and counts the empty line after a trailing newline. At font
    // size 14, "ab\nc" has a longest line of 2 and 2 lines, giving 14 by 33.6.
    while (start <= plain.size()) {
        const std::size_t end = std::min(plain.find('\n', start), plain.size());
        longest = std::max(longest, code_points(std::string_view(plain).substr(start, end - start)));
        ++lines;
        start = end + 1;
    }
    const auto size = static_cast<float>(text.FontSize);
    return {static_cast<float>(longest) * size * 0.5f, static_cast<float>(lines) * size * 1.2f};
}
}  // namespace

void Text::SetMeasurer(Measurer m) {
    measurer() = std::move(m);
}

std::vector<TextRun> Text::Runs() const {
    TextRun base;
    base.TextColor = GetColor();
    base.Size = FontSize;
    base.Bold = Style == FontStyle::Bold || Style == FontStyle::BoldAndItalic;
    base.Italic = Style == FontStyle::Italic || Style == FontStyle::BoldAndItalic;
    if (SupportRichText) return RichText::Parse(_text, base);
    base.Text = _text;
    return _text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{base};
}

std::string Text::PlainText() const {
    return SupportRichText ? RichText::Strip(_text) : _text;
}

Vector2 Text::PreferredSize() const {
    return measurer() ? measurer()(*this) : guess_size(*this);
}

}  // namespace platform::engine
