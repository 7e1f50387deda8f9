/*
 * Fills the table from which the root behaviour builds the game's network module, subsystems,
 * login scenes and protocol handling. MakeGameStartup names the concrete types through module
 * factories, so the framework needs no knowledge of the layers above it. Two callbacks go along in
 * the table and receive the framework as an argument when they are called, so they hold no state
 * of their own.
 */
#include "app/startup/GameServices.h"

#include "devtools/DevtoolsManager.h"
#include "framework/root/Framework.h"
#include "framework/subsystem/SubsystemContainer.h"
#include "lobby/CommonManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/TarvaneLoginScene.h"
#include "lobby/flow/BattleLobbyServices.h"
#include "lobby/flow/LobbySceneFlow.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/scene/TarvaneCommonLoadingScene.h"
#include "net/AppleLoginManager.h"
#include "net/LoginManager.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "net/ProtocolReceiver.h"
#include "server/host/TarvaneFakeProtocolServer.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/BIManager.h"
#include "services/analytics/BISendManager.h"
#include "services/kit/OstrelProtocolManager.h"

namespace DIDadezazev {

namespace {
// The subsystem is looked up at each call, so a login with no BIManager registered is simply not
// reported.
void set_analytics_user_id(Framework& framework, const std::string& uuid) {
    if (BIManager* hub = framework.SubsystemContainer()->Subsystem<BIManager>()) hub->ReportLogin(uuid);
}

// Frame-sync and heartbeat messages often arrive with nobody waiting; they are not worth a warning.
void init_net(Framework& framework) {
    BaseNetManager* net = framework.NetManager();
    ProtocolManager* dispatcher = net ? net->ProtocolManager() : nullptr;
    // Either the network module or its dispatcher may be absent, and then there is nothing to
    // configure.
    if (dispatcher == nullptr) return;
    dispatcher->LogExceptProtocolType = {"C2S_SyncFrameCmd", "S2C_SyncFrameCmd", "C2S_Heartbeat",
                                         "S2C_Heartbeat"};
}
}  // namespace

GameStartup MakeGameStartup() {
    GameStartup startup;
    startup.NetModule = ModuleFactory::Of<NetManager>();
    // These stand in a list apart from the lobby subsystems, and their order within it is the
    // order of registration.
    startup.EarlySubsystems = {ModuleFactory::Of<OstrelProtocolManager>(),
                               ModuleFactory::Of<BISendManager>()};
    startup.ProtocolReceiver = ModuleFactory::Of<ProtocolReceiver>();
    startup.LoginScene = ModuleFactory::Of<TarvaneLoginScene>();
    startup.LoginLoadingScene = ModuleFactory::Of<TarvaneCommonLoadingScene>();
    // Both callbacks are plain functions, so the table can be copied or moved without any lifetime
    // to look after.
    startup.SetAnalyticsUserId = set_analytics_user_id;
    startup.InitNet = init_net;
    // The scene flows come before the login: a login reply must find them registered.
    startup.LobbySubsystems = {
        ModuleFactory::Of<AdsManager>(),        ModuleFactory::Of<GuideManager>(),
        ModuleFactory::Of<CommonManager>(),     ModuleFactory::Of<BattleLobbyServices>(),
        ModuleFactory::Of<LobbySceneFlow>(),    ModuleFactory::Of<LoginManager>(),
        ModuleFactory::Of<AppleLoginManager>(), ModuleFactory::Of<LobbyManager>(),
        ModuleFactory::Of<DevtoolsManager>()};
    startup.FakeProtocolServer = ModuleFactory::Of<TarvaneFakeProtocolServer>();
    return startup;
}

}  // namespace DIDadezazev
