#pragma once

#include <string>

#include "platform/engine/canvas/Text.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev {

// Windows look their parts up by path, and a template without one of them still shows the rest:
// these set what is there and skip what is missing.
inline void SetActive(platform::engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}
inline void SetActive(platform::engine::Component* component, bool active) {
    if (component != nullptr) component->gameObject().SetActive(active);
}
inline void SetText(platform::engine::Text* label, std::string text) {
    if (label != nullptr) label->SetText(std::move(text));
}

}  // namespace DIDadezazev
