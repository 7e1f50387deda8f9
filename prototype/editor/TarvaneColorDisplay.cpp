#include "prototype/editor/TarvaneColorDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas/Graphic.h"
#include "platform/engine/canvas/LayoutGroup.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/templates/Template.h"
#include "platform/text/Format.h"

namespace DIDadezazev::Prototype {

using platform::engine::Color;
using platform::engine::GameObject;
using platform::engine::Transform;

namespace {
void collect_parts(const GameObject& object, std::vector<TarvaneColorDisplayProperty*>& parts) {
    if (!object.IsActiveInHierarchy()) return;
    for (const auto& component : object.Components())
        if (auto* part = dynamic_cast<TarvaneColorDisplayProperty*>(component.get());
            part && !part->IsDestroyRequested())
            parts.push_back(part);
    for (Transform* child : object.transform().Children())
        collect_parts(child->gameObject(), parts);
}
}  // namespace

float TarvaneColorDisplayProperty::Saturation() const {
    if (FixedSaturation != 0) return static_cast<float>(FixedSaturation);
    return std::min(0.2f + (1.0f - BrightnessValue) * 1.5f, 1.0f);
}

void TarvaneColorDisplay::Refresh(std::string_view text, int stage) {
    Color color = Color::White();
    if (!Color::TryParseHtmlString(text, color)) color = Color::White();
    Refresh(color, stage);
}

void TarvaneColorDisplay::Refresh(const Color& color, int stage) {
    BaseColor = color;
    float h = 0.0f, s = 0.0f, v = 0.0f;
    Color::RGBToHSV(color, h, s, v);
    std::vector<TarvaneColorDisplayProperty*> parts;
    collect_parts(gameObject(), parts);
    for (TarvaneColorDisplayProperty* part : parts) {
        const bool grey = stage < part->ColorStage;
        const float ph = grey ? 0.0f : h;
        const float ps = grey ? 0.0f : s;
        const float pv = grey ? 1.0f : v;
        const Color tint =
            Color::HSVToRGB(ph, ps * part->Saturation(),
                            pv > 0.0f ? pv * part->BrightnessValue : part->BrightnessValue - 0.5f);
        GameObject& object = part->gameObject();
        if (auto* renderer = object.GetComponent<platform::engine::SpriteRenderer>())
            renderer->Tint = tint.WithAlpha(renderer->Tint.a);
        if (auto* image = object.GetComponent<platform::engine::Image>())
            image->SetColor(tint.WithAlpha(image->GetColor().a));
    }
}

void TarvaneColorDisplayFactory::Produce(const GameObject& display_template, int stage) {
    const int levels = std::max(HueLevelCount, 1);
    const int n = levels + 2;
    std::erase_if(DisplayList, [](const auto& handle) { return !handle.Get(); });
    while (static_cast<int>(DisplayList.size()) > n) {
        if (TarvaneColorDisplay* surplus = DisplayList.back().Get()) {
            GameObject& object = surplus->gameObject();
            object.SetActive(false);
            object.transform().SetParent(nullptr);
            platform::engine::Object::Destroy(&object);
        }
        DisplayList.pop_back();
    }
    float h0 = 0.0f, s0 = 0.0f, v0 = 0.0f;
    Color::RGBToHSV(StartHueColor, h0, s0, v0);
    const auto* grid = gameObject().GetComponent<platform::engine::Grid>();
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    for (int k = 0; k < n; ++k) {
        TarvaneColorDisplay* display =
            k < static_cast<int>(DisplayList.size()) ? DisplayList[k].Get() : nullptr;
        if (display == nullptr) {
            GameObject& copy = platform::engine::Instantiate(display_template, &transform());
            display = copy.GetComponent<TarvaneColorDisplay>();
            if (display == nullptr) display = &copy.AddComponent<TarvaneColorDisplay>();
            DisplayList.emplace_back(display);
        }
        Color color;
        if (k == 0) {
            display->gameObject().SetName("white");
            color = Color::HSVToRGB(0.0f, 0.0f, 1.0f);
        } else if (k == 1) {
            display->gameObject().SetName("black");
            color = Color::HSVToRGB(0.0f, 0.0f, 0.0f);
        } else {
            const float hue = h0 + static_cast<float>(k - 2) / static_cast<float>(levels);
            display->gameObject().SetName(platform::text::Format("{0}", hue));
            color = Color::HSVToRGB(hue, 1.0f, 1.0f);
        }
        display->Refresh(color, stage);
        if (grid != nullptr)
            display->transform().SetLocalPosition(grid->CellToLocal(k % columns, k / columns));
    }
}

}  // namespace DIDadezazev::Prototype
