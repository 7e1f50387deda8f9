#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/core/ModuleFactory.h"

namespace DIDadezazev {

class Framework;

// The game services of the layers above the framework (network, service kit, lobby, in-process
// server) that the root behaviour registers or calls at start-up and reset. The framework cannot
// include those layers, so the host that links them all fills this table; the root behaviour keeps
// the order and the waits of its start-up and only takes the types and calls from here. Empty
// entries are left out.
struct GameStartup {
    // The network module the framework registers after local storage.
    ModuleFactory NetModule;
    // Registered in the subsystem container right after the framework's start-up, in this order
    // (the service-kit client, then the analytics sender).
    std::vector<ModuleFactory> EarlySubsystems;
    // The root behaviour's own submodule (the global message listeners).
    ModuleFactory ProtocolReceiver;
    // The scene class the login-scene load loads.
    ModuleFactory LoginScene;
    // The loading scene of every later login-scene load (after an error or the developer reset);
    // the first load at start-up uses the plain one. Unset: always the plain one.
    ModuleFactory LoginLoadingScene;
    // Hands the guest id to the analytics hub as its user id.
    std::function<void(Framework&, const std::string& uuid)> SetAnalyticsUserId;
    // Tells the message dispatcher which message types it need not warn about.
    std::function<void(Framework&)> InitNet;
    // Registered after the login scene, in this order (adverts, tutorial, lobby services, login,
    // sign-in with Apple, lobby client).
    std::vector<ModuleFactory> LobbySubsystems;
    // The in-process protocol server: the single-mode start attaches it, the developer reset takes
    // it out.
    ModuleFactory FakeProtocolServer;
    // Raises the shared lobby record's screen-size event (only when it has listeners).
    std::function<void(Framework&, float width, float height)> ScreenSizeChanged;
};

}  // namespace DIDadezazev
