/*
 * Provides the text tools for tables and generated code: cutting tagged sections out of a text,
 * turning a column type into a code type name, and turning a cell into a typed value. ConvertType
 * and ConvertValue both recognise a list by its brackets and call themselves for inner types or
 * elements. Text that does not parse does not stop the work: numbers fall back to zero and unknown
 * types to a fixed text.
 */
#include <algorithm>
#include <cctype>

#include "framework/core/Logger.h"
#include "framework/utils/Utils.h"
#include "platform/text/Format.h"
#include "platform/text/NumberParse.h"
#include "platform/text/TextTools.h"

namespace DIDadezazev {

namespace {

namespace text = platform::text;
using platform::text::Format;

// The caller passes the length of the empty form as longer_than, so that something must stand
// between the brackets: "list<>" has 6 characters and fails, "list<T>" has 7 and passes.
bool is_bracketed(std::string_view lower, std::string_view opening, std::size_t longer_than) {
    return lower.size() > longer_than && lower.starts_with(opening) && lower.ends_with(">");
}

// The parsed value, or the type's zero when the text does not read.
template <class T, bool (*Parse)(std::string_view, T&)>
T parsed_or_zero(std::string_view text) {
    T value{};
    // On failure a fresh zero is returned, so whatever Parse left in value does not matter.
    return Parse(text, value) ? value : T{};
}

}  // namespace

std::string Utils::FilterContent(std::string_view src_content, std::string_view start_tag,
                                 std::string_view end_tag, bool reverse) {
    // Each tag is looked up from the start of the text, and its first occurrence counts.
    const std::size_t a = src_content.find(start_tag);
    const std::size_t b = src_content.find(end_tag);
    if (a == std::string_view::npos) {
        Logger::Error(Format("FilterContent error: not found start_tag [{0}]", start_tag));
        return "";
    }
    if (b == std::string_view::npos) {
        Logger::Error(Format("FilterContent error: not found end_tag [{0}]", end_tag));
        return "";
    }
    if (reverse) {
        // The character before start_tag is dropped, so there must be one.
        if (a < 1) {
            Logger::Error(Format("FilterContent error: nothing before start_tag [{0}]", start_tag));
            return "";
        }
        // With "keep;[x]end" and the tags "[" and "]", a is 5, so the first 4 characters stay and
        // the result is "keepend".
        return std::string(src_content.substr(0, a - 1)) +
               std::string(src_content.substr(b + end_tag.size()));
    }
    const std::size_t start = a + start_tag.size();
    // At least one character must lie between the tags, since one is dropped before end_tag; with
    // none, the unsigned length below would wrap around to a huge number.
    if (b < start + 1) {
        Logger::Error(Format("FilterContent error: nothing between start_tag [{0}] and end_tag [{1}]",
                             start_tag, end_tag));
        return "";
    }
    // For "[x;]" with the tags "[" and "]", start is 1 and b is 3, so one character is taken: "x".
    return std::string(src_content.substr(start, b - start - 1));
}

std::string Utils::ConvertType(std::string_view src_type, bool& is_object, std::string_view object_prefix) {
    // Lower-casing ASCII keeps the length, so positions found in lower also fit src_type, from
    // which the inner names are cut in their own spelling.
    const std::string lower = text::ToLowerAscii(src_type);
    if (is_bracketed(lower, "list<", 6)) {
        is_object = true;
        // The 5 skips "list<" and the 6 also counts the closing bracket: "list<Item>" has 10
        // characters, which leaves 4 for "Item". The element name is used as written, without
        // conversion.
        return Format("{0}List<{1}>", object_prefix, src_type.substr(5, src_type.size() - 6));
    }
    if (is_bracketed(lower, "dictionary<", 12)) {
        const std::vector<std::string_view> parts =
            text::Split(src_type.substr(11, src_type.size() - 12), ',');
        // Receives the flag of the inner types only to be dropped; a dictionary is an object
        // whatever it holds.
        bool inner_is_object = false;
        std::string text = parts.size() == 1 ? Format("{0}Dictionary<{1}>", object_prefix,
                                                      ConvertType(parts[0], inner_is_object, object_prefix))
                                             : Format("{0}Dictionary<{1}, {2}>", object_prefix,
                                                      ConvertType(parts[0], inner_is_object, object_prefix),
                                                      ConvertType(parts[1], inner_is_object, object_prefix));
        is_object = true;
        return text;
    }
    static constexpr std::string_view kPlain[] = {"bool",  "int",   "uint",   "long",
                                                  "ulong", "float", "double", "string"};
    if (std::find(std::begin(kPlain), std::end(kPlain), lower) != std::end(kPlain)) {
        is_object = false;
        return lower;
    }
    is_object = true;
    return std::string(src_type) + std::string(object_prefix);
}

// Type names are compared exactly, in lower case.
CellValue Utils::ConvertValue(std::string_view type, std::string_view value) {
    if (type.size() > 6 && type.starts_with("list<") && type.ends_with(">")) {
        const std::string_view element_type = type.substr(5, type.size() - 6);
        std::vector<CellValue> list;
        // Empty pieces add no element, so "1##2" as "list<int>" holds 1 and 2, and an empty cell
        // gives an empty list. The outermost list uses up the separators: "1#2" as
        // "list<list<int>>" gives two lists of one number each.
        for (std::string_view piece : text::Split(value, '#'))
            if (!piece.empty()) list.push_back(ConvertValue(element_type, piece));
        return CellValue{std::move(list)};
    }
    if (type == "string") return CellValue{std::string(value)};
    if (type == "int") return CellValue{parsed_or_zero<std::int32_t, text::TryParseInt32>(value)};
    if (type == "uint") return CellValue{parsed_or_zero<std::uint32_t, text::TryParseUInt32>(value)};
    if (type == "long") return CellValue{parsed_or_zero<std::int64_t, text::TryParseInt64>(value)};
    if (type == "ulong") return CellValue{parsed_or_zero<std::uint64_t, text::TryParseUInt64>(value)};
    if (type == "float") return CellValue{parsed_or_zero<float, text::TryParseFloat>(value)};
    if (type == "double") return CellValue{parsed_or_zero<double, text::TryParseDouble>(value)};
    if (type == "bool") return CellValue{parsed_or_zero<bool, text::TryParseBool>(value)};
    // An unrecognised type is not logged; the caller gets this text in place of the cell's
    // content.
    return CellValue{std::string("unknown")};
}

}  // namespace DIDadezazev
