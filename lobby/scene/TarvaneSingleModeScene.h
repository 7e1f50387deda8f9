#pragma once

#include "framework/scene/BaseScene.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

// The lobby scene: opens the main lobby window and plays the lobby music.
class RizeMainUI;

class TarvaneSingleModeScene : public BaseScene {
public:
    static constexpr const char* MusicName = "MainScene";
    RizeMainUI* MainWindow() const;

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;

private:
    platform::engine::Handle<RizeMainUI> _rize_main_ui;
};

}  // namespace DIDadezazev
