#pragma once

#include "framework/scene/BaseScene.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

// The lobby scene: opens the main lobby window and plays the lobby music.
class TarvaneSingleModeScene : public BaseScene {
public:
    static constexpr const char* MusicName = "MainScene";
    WindowUI* MainWindow() const { return _rize_main_ui.Get(); }

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;

private:
    platform::engine::Handle<WindowUI> _rize_main_ui;
};

}  // namespace DIDadezazev
