/*
 * Start resolves the animator, the mask and the button group once, then attaches one command to
 * each named button. A click plays an animator state, flips a part's visibility, or reads an
 * input's current text and hands it to OnScale or OnPosition. A lookup that fails leaves a null
 * pointer that the commands check, so one missing node disables its own command and not the rest;
 * a missing ButtonGroup ends the setup.
 */
#include "devtools/debug/DebugLoadingMask.h"

#include <cctype>
#include <charconv>
#include <functional>

#include "framework/core/Logger.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/canvas/InputField.h"
#include "platform/engine/canvas/Selectable.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"

namespace DIDadezazev {

namespace {

// Parses the whole text or fails, and writes value only on success. from_chars accepts neither
// leading white space nor '+', so both are stripped first: "+1.5 " gives 1.5, while "1.5x" leaves
// a rest and is refused.
bool try_parse_float(std::string text, float& value) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.erase(text.begin());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    if (!text.empty() && text.front() == '+') text.erase(text.begin());
    if (text.empty()) return false;
    float parsed = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

float parse_or_zero(const std::string& text) {
    float value = 0.0f;
    return try_parse_float(text, value) ? value : 0.0f;
}

}  // namespace

void DebugLoadingMask::Start() {
    // A second Start would add each listener again, and a part toggled twice by one click would
    // look unchanged.
    if (_bound) return;
    _bound = true;
    if (loading_root != nullptr) {
        _animator = loading_root->gameObject().GetComponent<platform::engine::Animator>();
        _mask = loading_root->Find("Mask");
    }
    _button_group = transform().Find("ButtonGroup");
    if (_button_group == nullptr) {
        Logger::Error("DebugLoadingMask: no ButtonGroup");
        return;
    }
    bind("AppearButton", [this] {
        if (_animator != nullptr) _animator->Play("Loading_Mask_appear");
    });
    bind("DisappearButton", [this] {
        if (_animator != nullptr) _animator->Play("Loading_Mask_disappear");
    });
    // One name serves twice: as the button under ButtonGroup and as the part under the mask. Each
    // command owns its copy of it.
    for (const char* part : {"Image", "Image1", "Image2", "Image3", "Image4", "Mask_1"})
        bind(part, [this, name = std::string(part)] { toggle_part(name); });
    bind("Scale", [this] { OnScale(input_text("ScaleInput")); });
    bind("Position", [this] { OnPosition(input_text("PositionInput")); });
}

// Beside whatever the template's buttons already do.
void DebugLoadingMask::bind(const char* name, std::function<void()> command) {
    platform::engine::Transform* node = _button_group->Find(name);
    auto* button = node ? node->gameObject().GetComponent<platform::engine::Button>() : nullptr;
    if (button == nullptr) {
        Logger::Warning(std::string("DebugLoadingMask: no button ") + name);
        return;
    }
    button->onClick.AddListener(std::move(command));
}

void DebugLoadingMask::toggle_part(const std::string& name) {
    platform::engine::Transform* part = _mask ? _mask->Find(name) : nullptr;
    // Flips the part's own flag and not the state inherited from its parents, so the button also
    // works while a parent is hidden.
    if (part != nullptr) part->gameObject().SetActive(!part->gameObject().IsActiveSelf());
}

std::string DebugLoadingMask::input_text(const char* name) const {
    platform::engine::Transform* node = _button_group ? _button_group->Find(name) : nullptr;
    auto* input = node ? node->gameObject().GetComponent<platform::engine::InputField>() : nullptr;
    return input ? input->GetText() : std::string();
}

void DebugLoadingMask::OnScale(const std::string& text) {
    float scale = 0.0f;
    // Unreadable text changes nothing here, whereas OnPosition counts it as 0; a scale of 0 would
    // collapse the mask.
    if (loading_root == nullptr || !try_parse_float(text, scale)) return;
    loading_root->SetLocalScale({scale, scale, scale});
}

void DebugLoadingMask::OnPosition(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        Logger::Warning("DebugLoadingMask: Position wants \"x,y\", got \"" + text + "\"");
        return;
    }
    platform::engine::Transform* part = _mask ? _mask->Find("Mask_1") : nullptr;
    if (part == nullptr) return;
    // Text from a second comma on is ignored: in "3,4,5" the commas are at 1 and 3, so y is the
    // single character at 2 and the part moves to (3, 4, 0).
    const std::size_t second_end = text.find(',', comma + 1);
    const float x = parse_or_zero(text.substr(0, comma));
    const float y = parse_or_zero(
        text.substr(comma + 1, second_end == std::string::npos ? std::string::npos : second_end - comma - 1));
    part->SetLocalPosition({x, y, 0.0f});
}

}  // namespace DIDadezazev
