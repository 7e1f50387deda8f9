#pragma once

#include <vector>

#include "battle_client/windows/TarvaneBattleMainUI.h"
#include "framework/subsystem/Subsystem.h"
#include "framework/ui/WindowUI.h"
#include "platform/engine/scene/Handle.h"
#include "platform/engine/scene/Vector2.h"

namespace DIDadezazev {

class TarvaneDebugEntry;

// Puts the developer tools into the game: the battle window gets its control strip, and the
// developer panel's entry button appears on the login window, the lobby main window and the
// battle window (opening the panel on the Login, Main and Battle tab respectively). A window
// whose template already has a "DebugEntry" node gets the button there; the windows of the table
// without one get the entry template spawned on the layer above the windows (a window sorts above
// plain nodes of its own layer), removed when the window goes. The entries and the strips draw
// above every layer, the tutorial's mask included, and so does the panel while something covers
// the screen there. Registered by the app; a build without it has no developer tools on screen.
class DevtoolsManager : public Subsystem, public IBattleDebugControllerFactory {
public:
    struct EntryPlace {
        const char* WindowPath;
        int DebugScene;  // TarvaneDebugPanelUI::DebugScene
        // Where a spawned entry's corner goes instead of the template's place, when set.
        bool Moved = false;
        platform::engine::Vector2 Position{};
    };
    static const std::vector<EntryPlace>& EntryPlaces();

    // Attaches the entry to the open windows that should carry one (run every tick).
    void AttachEntries();
    // The entry attached for the window, or none.
    TarvaneDebugEntry* EntryFor(const WindowUI& window) const;
    // Lifts the entries, the battle control strips and the open panel above the top layer's
    // windows (run every tick).
    void KeepAboveTheGame(UIManager& ui_manager);

    // The battle window's control strip.
    IBattleDebugControllerUI* CreateDebugController(UIManager* ui_manager,
                                                    platform::engine::Transform& content) override;

protected:
    Routine on_cleanup() override;
    void on_tick(float dt) override;

private:
    struct Attached {
        platform::engine::Handle<WindowUI> Window;
        // The entry spawned beside the window (none when it sits in the window's own template).
        platform::engine::Handle<BaseUI> Entry;
    };
    std::vector<Attached> _attached;
    // The battle control strips made for battle windows.
    std::vector<platform::engine::Handle<BaseUI>> _strips;
};

}  // namespace DIDadezazev
