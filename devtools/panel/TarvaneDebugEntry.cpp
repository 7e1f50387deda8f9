/*
 * Opens the panel on a click, then selects the tab given to Init; Refresh must come second,
 * because the panel's own creation selects Main.
 */
#include "devtools/panel/TarvaneDebugEntry.h"

#include "framework/ui/UIManager.h"

namespace DIDadezazev {

void TarvaneDebugEntry::on_create() {
    register_button("Button", [this] { on_click(); });
}

void TarvaneDebugEntry::on_click() {
    if (UIManager() == nullptr) return;
    auto* panel =
        UIManager()->OpenWindow<TarvaneDebugPanelUI>(TarvaneDebugPanelUI::WindowPath, UILayer::Common);
    if (panel != nullptr) panel->Refresh(_debug_scene);
}

}  // namespace DIDadezazev
