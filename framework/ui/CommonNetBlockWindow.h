#pragma once

#include "framework/ui/WindowUI.h"

namespace DIDadezazev {

// The waiting block: held open by the window manager's counter while requests are outstanding.
// No pop animation (it opens on a later millisecond pass and closes at once); survives scene
// changes.
class CommonNetBlockWindow : public WindowUI {
protected:
    void on_create() override {
        Property().UseCommonAnimation = false;
        Property().DontCloseWhenCleanupScene = true;
    }
};

}  // namespace DIDadezazev
