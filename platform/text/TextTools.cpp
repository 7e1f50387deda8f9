/*
 * Folds ASCII case, cuts text at a separator and wraps it into lines counted in bytes. Wrapping
 * runs in layers: WrapLines splits at line ends, wrap_paragraph splits each paragraph at spaces
 * and fills lines, and cut_of picks the break in a word too long for one line. The pieces from
 * Split are views, so the text given to it must outlive them.
 */
#include "platform/text/TextTools.h"

namespace platform::text {

namespace {
// Bytes of a multi-byte UTF-8 character lie outside 'A' to 'Z' and pass through unchanged.
char lower_ascii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = lower_ascii(c);
    return lower;
}

bool EqualsIgnoreCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // Runs even when no separator was found, so empty text gives one empty piece and "a," gives
    // "a" and "".
    parts.push_back(text.substr(start));
    return parts;
}

namespace {

bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where a word longer than a line is cut: after the last '/' that fits, else at the last whole
// UTF-8 sequence that fits.
std::size_t cut_of(std::string_view word, std::size_t max_chars) {
    const std::size_t slash = word.substr(0, max_chars).rfind('/');
    // Position 0 does not count, so a leading '/' gets no line to itself: "/ab/cdef" with
    // max_chars 5 breaks after "/ab/".
    if (slash != std::string_view::npos && slash > 0) return slash + 1;
    // The word must be longer than max_chars, which keeps word[cut] in range. Stopping at 1 keeps
    // the cut above zero, so the caller's loop advances.
    std::size_t cut = max_chars;
    while (cut > 1 && is_continuation(word[cut]))
        --cut;
    return cut;
}

void wrap_paragraph(std::string_view paragraph, std::size_t max_chars, std::string& out) {
    std::string line;
    for (std::string_view word : Split(paragraph, ' ')) {
        // Leading, trailing and repeated spaces show up as empty pieces and are dropped.
        if (word.empty()) continue;
        // The 1 is the joining space: with max_chars 5, "aa bb" fits exactly and a following
        // "cccc" starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() <= max_chars) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) {
            out += line;
            out += '\n';
            line.clear();
        }
        while (word.size() > max_chars) {
            const std::size_t cut = cut_of(word, max_chars);
            out += word.substr(0, cut);
            out += '\n';
            word.remove_prefix(cut);
        }
        // The rest of a cut word opens the next line, and later words may join it.
        line = word;
    }
    out += line;
}

}  // namespace

std::string WrapLines(std::string_view text, std::size_t max_chars) {
    // A width of zero would make cut_of return 0 and the cutting loop run forever.
    if (max_chars == 0) return std::string(text);
    std::string out;
    const std::vector<std::string_view> paragraphs = Split(text, '\n');
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += '\n';
        wrap_paragraph(paragraphs[i], max_chars, out);
    }
    return out;
}

}  // namespace platform::text
