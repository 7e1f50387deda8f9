#include "platform/engine/canvas/InputField.h"

#include <vector>

#include "platform/engine/input/EventSystem.h"
#include "platform/engine/scene/GameObject.h"

namespace platform::engine {

namespace {
std::vector<char32_t> decode(std::string_view utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool is_digit(char32_t c) {
    return c >= '0' && c <= '9';
}

bool is_letter_or_digit(char32_t c) {
    return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

void InputField::SetCharacterLimit(int limit) {
    _character_limit = limit > 0 ? limit : 0;
    set_text(_text, true);
}

bool InputField::accepts(char32_t c, const std::string& text) const {
    if (c == '\n' || c == '\r' || c == 0) return false;
    switch (Type) {
        case ContentType::IntegerNumber:
            return is_digit(c) || (c == '-' && text.empty());
        case ContentType::DecimalNumber:
            return is_digit(c) || (c == '-' && text.empty()) ||
                   (c == '.' && text.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return is_letter_or_digit(c);
        default:
            return true;
    }
}

void InputField::set_text(std::string text, bool notify) {
    std::string kept;
    std::size_t count = 0;
    for (char32_t c : decode(text)) {
        if (_character_limit > 0 && count >= static_cast<std::size_t>(_character_limit)) break;
        if (!accepts(c, kept)) continue;
        encode(c, kept);
        ++count;
    }
    if (kept == _text) return;
    _text = std::move(kept);
    refresh_display();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(Text* text) {
    _text_component = text;
    refresh_display();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    refresh_display();
}

void InputField::refresh_display() {
    if (Text* label = _text_component.Get()) {
        if (Type == ContentType::Password)
            label->SetText(std::string(decode(_text).size(), '*'));
        else
            label->SetText(_text);
    }
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::Of(gameObject().world()).SetSelectedGameObject(&gameObject());
    OnSelect();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    EventSystem& events = EventSystem::Of(gameObject().world());
    if (events.CurrentSelectedGameObject() == &gameObject()) events.SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::OnSelect() {
    if (_focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    _focused = true;
    _text_before_edit = _text;
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!_focused) return;
    std::string text = _text;
    std::size_t count = decode(text).size();
    for (char32_t c : decode(utf8)) {
        if (_character_limit > 0 && count >= static_cast<std::size_t>(_character_limit)) break;
        if (OnValidateInput) c = OnValidateInput(text, static_cast<int>(count), c);
        if (!accepts(c, text)) continue;
        encode(c, text);
        ++count;
    }
    set_text(std::move(text), true);
}

void InputField::OnKey(Key key) {
    if (!_focused) return;
    if (key == Key::Backspace) {
        std::vector<char32_t> chars = decode(_text);
        if (chars.empty()) return;
        chars.pop_back();
        std::string text;
        for (char32_t c : chars)
            encode(c, text);
        set_text(std::move(text), true);
        return;
    }
    if (key == Key::Escape) set_text(_text_before_edit, true);
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace platform::engine
