#pragma once

#include "devtools/panel/TarvaneDebugPanelUI.h"
#include "framework/ui/BaseUI.h"

namespace DIDadezazev {

// The small button that opens the developer panel on its tab.
class TarvaneDebugEntry : public BaseUI {
public:
    static constexpr const char* TemplatePath = "Debug/DebugEntry";

    void Init(TarvaneDebugPanelUI::DebugScene debug_scene) { _debug_scene = debug_scene; }
    TarvaneDebugPanelUI::DebugScene DebugScene() const { return _debug_scene; }

protected:
    void on_create() override;

private:
    void on_click();

    TarvaneDebugPanelUI::DebugScene _debug_scene = TarvaneDebugPanelUI::DebugScene::Main;
};

}  // namespace DIDadezazev
