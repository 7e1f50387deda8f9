#pragma once

#include <functional>
#include <string>

#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/canvas/Text.h"

namespace platform::engine {

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

// A one-line text entry. A press selects it for editing; typed text and editing keys then go to
// it (EventSystem::TextInput, KeyDown). Return, a press elsewhere or DeactivateInputField ends the
// editing with onEndEdit; Escape ends it after restoring the text it had when editing began.
// CharacterLimit (0: none) counts characters, not bytes.
class InputField : public Selectable,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IKeyboardHandler {
public:
    // Given the present text, the insertion index (in characters) and the typed character;
    // answers the character to insert, or 0 to refuse it.
    using ValidateInput = std::function<char32_t(const std::string& text, int index, char32_t added)>;

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    ValidateInput OnValidateInput;

    ContentType Type = ContentType::Standard;
    int CharacterLimit() const { return _character_limit; }
    void SetCharacterLimit(int limit);

    const std::string& GetText() const { return _text; }
    // Cut to the limit and filtered by the content type, like typed text.
    void SetText(std::string text) { set_text(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { set_text(std::move(text), false); }

    Text* TextComponent() const { return _text_component.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(Key key) override;
    void OnDisable() override;

private:
    void set_text(std::string text, bool notify);
    bool accepts(char32_t c, const std::string& text) const;
    void refresh_display();

    std::string _text;
    std::string _text_before_edit;
    int _character_limit = 0;
    bool _focused = false;
    Handle<Text> _text_component;
    Handle<Graphic> _placeholder;
};

}  // namespace platform::engine
