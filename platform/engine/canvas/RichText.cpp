/*
 * Turns tagged label text into runs of equal look, working from left to right. Parse hands each
 * '<' it reaches to take_tag, which keeps a stack of open tags and changes the current look. Text
 * is flushed to the run list only when a tag is accepted or the input ends, so a rejected '<'
 * stays in the pending stretch. Strip reuses Parse, while Escape prepares text so that the same
 * parser finds no tags in it.
 */
#include "platform/engine/canvas/RichText.h"

#include <charconv>
#include <optional>

namespace platform::engine {

namespace {
struct OpenTag {
    std::string name;
    // The look from before the tag, restored when the tag closes.
    TextRun look;
};

std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<int> parse_size(std::string_view value) {
    int size = 0;
    auto [last, status] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be a positive number: 12 passes, while 12px, 0, an empty value and an
    // overflowing number are refused.
    if (status != std::errc() || last != value.data() + value.size() || size <= 0) return std::nullopt;
    return size;
}

// Applies an opening tag's body ("b", "color=#f00", ...) to a look; false when it is not a tag.
bool apply_open(std::string_view body, TextRun& look, std::string& name) {
    const std::size_t equals = body.find('=');
    name = std::string(body.substr(0, equals));
    if (equals == std::string_view::npos) {
        // The assignment also yields true, which reports the tag as accepted.
        if (name == "b") return look.Bold = true;
        if (name == "i") return look.Italic = true;
        return false;
    }
    const std::string_view value = unquote(body.substr(equals + 1));
    if (name == "color") return Color::TryParseHtmlString(value, look.TextColor);
    if (name == "size") {
        const std::optional<int> size = parse_size(value);
        if (size) look.Size = *size;
        return size.has_value();
    }
    return false;
}

void append(std::vector<TextRun>& runs, std::string_view text, const TextRun& look) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().SameLook(look)) {
        runs.back().Text.append(text);
        return;
    }
    TextRun run = look;
    run.Text = std::string(text);
    runs.push_back(std::move(run));
}

// Handles the tag starting at text[start] ('<'); returns the index after it, or start when the
// '<' is literal.
std::size_t take_tag(std::string_view text, std::size_t start, std::vector<OpenTag>& open, TextRun& look) {
    // In "a < b <i>" the first '<' pairs with the only '>', and the body " b <i" is refused; Parse
    // then steps one character on and still finds the real tag.
    const std::size_t close = text.find('>', start);
    if (close == std::string_view::npos) return start;
    const std::string_view body = text.substr(start + 1, close - start - 1);
    if (!body.empty() && body.front() == '/') {
        if (open.empty() || open.back().name != body.substr(1)) return start;
        look = open.back().look;
        open.pop_back();
        return close + 1;
    }
    // Works on a copy, so a refused tag leaves the current look untouched.
    TextRun changed = look;
    std::string name;
    if (!apply_open(body, changed, name)) return start;
    open.push_back({name, look});
    look = changed;
    return close + 1;
}
}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    TextRun look = base;
    look.Text.clear();
    std::size_t plain_start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        // take_tag may change look, but the text pending before the tag belongs to the old one.
        const TextRun before = look;
        const std::size_t next = take_tag(text, i, open, look);
        if (next == i) {
            ++i;
            continue;
        }
        append(runs, text.substr(plain_start, i - plain_start), before);
        plain_start = i = next;
    }
    append(runs, text.substr(plain_start), look);
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text, TextRun{}))
        plain += run.Text;
    return plain;
}

std::string RichText::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        escaped.push_back(c);
        // The added bytes become the start of any tag body, which then matches neither a slash nor
        // a known name.
        if (c == '<') escaped += "\xE2\x80\x8B";
    }
    return escaped;
}

}  // namespace platform::engine
