/*
 * Registers two widget types by name with the engine's template codecs, ParticalOrderInLayer with
 * a describe function that does nothing and TarvaneSlider with the one that the Slider codec
 * holds.
 */
#include "framework/ui/widgets/WidgetComponents.h"

#include <functional>

#include "framework/ui/widgets/ParticalOrderInLayer.h"
#include "framework/ui/widgets/TarvaneSlider.h"
#include "platform/engine/templates/Template.h"

namespace DIDadezazev {

using platform::engine::ComponentCodecs;
using platform::engine::TemplateFields;

void RegisterWidgetComponents() {
    ComponentCodecs::Register<ParticalOrderInLayer>("ParticalOrderInLayer",
                                                    [](ParticalOrderInLayer&, TemplateFields&) {});
    // A TarvaneSlider is a Slider: the slider's own description serves it.
    const ComponentCodecs::Codec* slider = ComponentCodecs::Find("Slider");
    // Slider has to be registered before this runs: without its codec the function stays empty,
    // and TarvaneSlider is registered with no settings described.
    std::function<void(platform::engine::Component&, TemplateFields&)> describe =
        slider ? slider->describe : nullptr;
    ComponentCodecs::Register<TarvaneSlider>("TarvaneSlider",
                                             [describe](TarvaneSlider& s, TemplateFields& f) {
                                                 if (describe) describe(s, f);
                                             });
}

}  // namespace DIDadezazev
