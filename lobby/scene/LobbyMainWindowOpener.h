#pragma once

#include <functional>

namespace DIDadezazev {

class UIManager;
class WindowUI;

// How the lobby scene opens the main lobby window. The main window's own module installs its
// opener; until then the lobby scene opens whatever window the template "RizeMain/RizeMain" holds.
using LobbyMainWindowOpener = std::function<WindowUI*(UIManager&)>;
void SetLobbyMainWindowOpener(LobbyMainWindowOpener opener);
WindowUI* OpenLobbyMainWindow(UIManager& ui_manager);

}  // namespace DIDadezazev
