#pragma once

namespace DIDadezazev {

// Makes the widgets that templates carry nameable in them: "TarvaneSlider" (with the settings of
// "Slider") and "ParticalOrderInLayer" (no settings). Registering again changes nothing.
void RegisterWidgetComponents();

}  // namespace DIDadezazev
