/*
 * Keeps one replaceable callable that decides how the main lobby window is opened; while it is
 * empty, as at start-up, opening falls back to the template path.
 */
#include "lobby/scene/LobbyMainWindowOpener.h"

#include <utility>

#include "framework/ui/UIManager.h"

namespace DIDadezazev {

namespace {
// The function-local static is built on first use, so an opener installed during another file's
// static initialization still finds a constructed object.
LobbyMainWindowOpener& opener() {
    static LobbyMainWindowOpener value;
    return value;
}
}  // namespace

void SetLobbyMainWindowOpener(LobbyMainWindowOpener value) {
    opener() = std::move(value);
}

WindowUI* OpenLobbyMainWindow(UIManager& ui_manager) {
    if (opener()) return opener()(ui_manager);
    return ui_manager.OpenWindow<WindowUI>("RizeMain/RizeMain", UILayer::Common);
}

}  // namespace DIDadezazev
