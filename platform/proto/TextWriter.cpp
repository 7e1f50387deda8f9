/*
 * Appends JSON text piece by piece to one string. The separators come from a stack with one flag
 * per open object or array, which Member and Element consult through separate(). The value writers
 * and the Begin methods add no separator themselves, so inside an object or array each value must
 * follow a Member or Element call.
 */
#include "platform/proto/TextWriter.h"

#include <charconv>
#include <cmath>

#include "platform/text/Base64.h"

namespace platform::proto {

void TextWriter::separate() {
    // With nothing open, the value is the root and gets no separator. Otherwise two members come
    // out as { "a": 1, "b": 2 }.
    if (_first.empty()) return;
    if (_first.back())
        _first.back() = false;
    else
        _text += ',';
    _text += ' ';
}

void TextWriter::BeginObject() {
    _text += '{';
    _first.push_back(true);
}

void TextWriter::EndObject() {
    // The space is added even when nothing was written, so an empty object is "{ }". Each End must
    // match a Begin, since it pops the flag.
    _text += " }";
    _first.pop_back();
}

void TextWriter::BeginArray() {
    _text += '[';
    _first.push_back(true);
}

void TextWriter::EndArray() {
    _text += " ]";
    _first.pop_back();
}

void TextWriter::Member(std::string_view json_name) {
    separate();
    WriteString(json_name);
    _text += ": ";
}

void TextWriter::Element() {
    separate();
}

bool TextWriter::IsMasked(std::string_view schema_name, std::string_view json_name) const {
    // Without options nothing is masked. Otherwise either spelling of the name matches, exactly
    // and at any depth, because no path is compared.
    if (!_options) return false;
    for (const std::string& masked : _options->masked_fields)
        if (masked == schema_name || masked == json_name) return true;
    return false;
}

void TextWriter::WriteInt(std::int64_t value) {
    _text += std::to_string(value);
}
void TextWriter::WriteUInt(std::uint64_t value) {
    _text += std::to_string(value);
}

void TextWriter::WriteQuotedInt(std::int64_t value) {
    _text += '"';
    _text += std::to_string(value);
    _text += '"';
}

void TextWriter::WriteQuotedUInt(std::uint64_t value) {
    _text += '"';
    _text += std::to_string(value);
    _text += '"';
}

namespace {

template <class F>
void append_number(std::string& text, F value) {
    if (std::isnan(value)) {
        text += "\"NaN\"";
    } else if (std::isinf(value)) {
        text += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buffer[64];
        // Gives the shortest digits that read back to the same F, so 0.1f is 0.1. At most 24
        // characters are needed for a double, so the buffer cannot run out.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        text.append(buffer, result.ptr);
    }
}

}  // namespace

void TextWriter::WriteFloat(float value) {
    append_number(_text, value);
}
void TextWriter::WriteDouble(double value) {
    append_number(_text, value);
}

void TextWriter::WriteString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    _text += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                _text += "\\\"";
                break;
            case '\\':
                _text += "\\\\";
                break;
            case '\b':
                _text += "\\b";
                break;
            case '\f':
                _text += "\\f";
                break;
            case '\n':
                _text += "\\n";
                break;
            case '\r':
                _text += "\\r";
                break;
            case '\t':
                _text += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    _text += "\\u00";
                    _text += kHex[(c >> 4) & 0xF];
                    _text += kHex[c & 0xF];
                } else {
                    _text += c;
                }
        }
    }
    _text += '"';
}

void TextWriter::WriteBytes(const ByteString& bytes) {
    WriteString(platform::text::EncodeBase64(bytes.View()));
}

}  // namespace platform::proto
