#pragma once

#include <string>
#include <string_view>

namespace DIDadezazev::Tools {

// Collects generated lines with four-space indentation.
class CodeWriter {
public:
    void Line(std::string_view text = {}) {
        if (!text.empty()) _text.append(static_cast<std::size_t>(_indent) * 4, ' ');
        _text += text;
        _text += '\n';
    }
    void Indent() { ++_indent; }
    void Outdent() { --_indent; }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
    int _indent = 0;
};

// Joins any number of text pieces.
template <class... Parts>
std::string Cat(const Parts&... parts) {
    std::string text;
    ((text += parts), ...);
    return text;
}

}  // namespace DIDadezazev::Tools
