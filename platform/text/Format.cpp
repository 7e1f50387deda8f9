/*
 * Expands a composite format string in one left-to-right pass, copying literal text and replacing
 * brace items. The text between the braces is split into index, alignment and value format, the
 * argument's text comes from TryFormatValue, and the result is padded into the output. An item
 * that fails at any of these stages is copied unchanged, so a bad format neither throws nor loses
 * text.
 */
#include "platform/text/Format.h"

#include <cctype>
#include <optional>

namespace platform::text {

namespace {

struct FormatItem {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view format;
};

void skip_spaces(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
}

bool read_number(std::string_view text, std::size_t& i, std::size_t& value) {
    const std::size_t start = i;
    value = 0;
    // The seven-digit cap keeps the value at 9999999 or less, so it can't overflow and fits an int
    // as a width. An eighth digit makes the read fail instead of splitting the number.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 7)
        value = value * 10 + static_cast<std::size_t>(text[i++] - '0');
    return i > start && (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])));
}

// The inside of "{...}": index[,alignment][:format], spaces allowed around index and alignment.
std::optional<FormatItem> parse_item(std::string_view inside) {
    FormatItem item;
    std::size_t i = 0;
    if (!read_number(inside, i, item.index)) return std::nullopt;
    skip_spaces(inside, i);
    if (i < inside.size() && inside[i] == ',') {
        ++i;
        skip_spaces(inside, i);
        const bool left = i < inside.size() && inside[i] == '-';
        if (left) ++i;
        std::size_t width = 0;
        if (!read_number(inside, i, width)) return std::nullopt;
        item.alignment = left ? -static_cast<int>(width) : static_cast<int>(width);
        skip_spaces(inside, i);
    }
    if (i < inside.size() && inside[i] == ':') {
        item.format = inside.substr(i + 1);
        i = inside.size();
    }
    // Leftover characters reject the item: "0 x" stops at the x and is refused.
    if (i != inside.size()) return std::nullopt;
    return item;
}

void append_aligned(std::string& out, const std::string& text, int alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    const std::size_t padding = text.size() < width ? width - text.size() : 0;
    // Positive alignment pads on the left, negative on the right; text wider than the field is
    // never cut.
    if (alignment > 0) out.append(padding, ' ');
    out += text;
    if (alignment < 0) out.append(padding, ' ');
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        const bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        const std::size_t close = format.find('}', i);
        // An unclosed brace ends the scan, and the rest is copied as literal text.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        const std::string_view whole = format.substr(i, close - i + 1);
        const std::optional<FormatItem> item = parse_item(format.substr(i + 1, close - i - 1));
        std::string text;
        if (item && item->index < args.size() && TryFormatValue(args[item->index], item->format, text))
            append_aligned(out, text, item->alignment);
        else
            out.append(whole);
        // Continue after the closing brace, whether the item was replaced or copied.
        i = close;
    }
    return out;
}

}  // namespace platform::text
