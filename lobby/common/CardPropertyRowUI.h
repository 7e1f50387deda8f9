#pragma once

#include <string>

#include "framework/ui/BaseUI.h"
#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/RectTransform.h"
#include "platform/engine/canvas/Text.h"

namespace DIDadezazev {

// One property row of a card view: name, value text, increase text and the row icon's sprite.
struct CardPropertyClass {
    std::string Name;
    std::string Value;
    std::string Increase;
    bool HasIncrease = false;
    std::string Sprite;
};

// The row widget of the card views (card information, gained card, gift card): the property's
// icon, name and value, with the increase shown only when there is one. Templates without an
// increase box ("Active") simply have none.
class CardPropertyRowUI : public BaseUI {
public:
    static constexpr const char* IconAtlas = "RizeMainCardCommonAtlas";

    using BaseUI::Show;
    void Show(const CardPropertyClass& property);
    platform::engine::Text* NameText() const { return _name; }
    platform::engine::Text* ValueText() const { return _value; }

protected:
    void on_create() override;

private:
    platform::engine::Text* _name = nullptr;
    platform::engine::Text* _value = nullptr;
    platform::engine::Transform* _increase_box = nullptr;
    platform::engine::Text* _increase_text = nullptr;
    platform::engine::RectTransform* _value_box = nullptr;
    platform::engine::Image* _icon = nullptr;
};

}  // namespace DIDadezazev
