/*
 * Writes one card property into the widgets of a row. Each widget is optional and is skipped when
 * the template lacks it. The layout rebuild has to stay last in Show, because it measures the
 * value box after the texts and the visibility of the increase have been set.
 */
#include "lobby/common/CardPropertyRowUI.h"

#include "platform/engine/canvas/LayoutGroup.h"

namespace DIDadezazev {

void CardPropertyRowUI::on_create() {
    _name = find_component<platform::engine::Text>("Name");
    _value = find_component<platform::engine::Text>("Value/Text");
    _increase_box = transform().Find("Active");
    _increase_text = find_component<platform::engine::Text>("Value/Increase");
    _value_box = dynamic_cast<platform::engine::RectTransform*>(transform().Find("Value"));
    _icon = find_component<platform::engine::Image>("Icon/Image");
}

void CardPropertyRowUI::Show(const CardPropertyClass& property) {
    BaseUI::Show();
    if (_name != nullptr) _name->SetText(property.Name);
    if (_value != nullptr) _value->SetText(property.Value);
    if (_increase_text != nullptr) {
        // An increase of "5" is shown as "+5". Without an increase the old text stays in the
        // label, which is hidden by the next step.
        if (property.HasIncrease) _increase_text->SetText("+" + property.Increase);
        _increase_text->gameObject().SetActive(property.HasIncrease);
    }
    if (_increase_box != nullptr) _increase_box->gameObject().SetActive(property.HasIncrease);
    if (_icon != nullptr) _icon->SetSprite(find_sprite(IconAtlas, property.Sprite));
    // The value and its increase sit side by side; the box sizes to them now, not next frame.
    if (_value_box != nullptr) platform::engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_value_box);
}

}  // namespace DIDadezazev
