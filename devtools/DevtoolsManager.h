#pragma once

#include <vector>

#include "framework/subsystem/Subsystem.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

// Puts the developer tools into the game: the battle window gets its control strip, and the
// developer panel's entry button appears on the login window, the lobby main window and the
// battle window (opening the panel on the Login, Main and Battle tab respectively). A window
// whose template already has a "DebugEntry" node gets the button there; the windows of the table
// without one get the entry template spawned on their root. Registered by the app; a build
// without it has no developer tools on screen.
class DevtoolsManager : public Subsystem {
public:
    struct EntryPlace {
        const char* WindowPath;
        int DebugScene;  // TarvaneDebugPanelUI::DebugScene
    };
    static const std::vector<EntryPlace>& EntryPlaces();

    // Attaches the entry to the open windows that should carry one (run every tick).
    void AttachEntries();

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;
    void on_tick(float dt) override;

private:
    std::vector<platform::engine::Handle<WindowUI>> _attached;
};

}  // namespace DIDadezazev
