/*
 * Subscribes to server messages when the module starts and turns two of them, the session check
 * and the server error, into dialogs that lead back to the login scene. The dispatcher calls the
 * registered lambdas, and those two pass the message's field on to a member function. The handlers
 * look up the framework anew when a message arrives, and do nothing if it or the UI manager is
 * absent.
 */
#include "net/ProtocolReceiver.h"

#include "framework/core/Logger.h"
#include "framework/root/BaseNetManager.h"
#include "framework/root/Framework.h"
#include "framework/scene/BaseScene.h"
#include "framework/scene/SceneManager.h"
#include "framework/sharedata/BattleShareData.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/RoomShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/ui/CommonWindowData.h"
#include "framework/ui/UIManager.h"
#include "platform/proto/Descriptor.h"
#include "schemas/Common.msg.h"
#include "schemas/FrameSync.msg.h"
#include "schemas/Login.msg.h"

namespace DIDadezazev {

namespace {
// The test goes by the run-time class name of the current scene, so the text must match that
// class: after a rename this would still compile but answer false, and on_checking would open its
// dialog in battle. Having no scene manager or no current scene counts as not in battle.
bool in_battle_scene(Framework& framework) {
    SceneManager* scenes = framework.SceneManager();
    BaseScene* scene = scenes ? scenes->CurrentScene() : nullptr;
    return scene != nullptr && ShortTypeName(typeid(*scene)) == "TarvaneBattleScene";
}
}  // namespace

// Two results have a sentence of their own; any other falls through to the display name held in
// the enum's descriptor.
std::string ProtocolReceiver::CheckingContent(std::int32_t result) {
    if (result == Common::Result_InMaintenance) return "Server in maintenance now, please try again later.";
    if (result == Common::Result_TokenInvalid) return "Login timeout, please relogin.";
    return Common::ProtoEnumDescriptor(Common::Result{}).DisplayNameOf(result);
}

Routine ProtocolReceiver::on_init(ParamList) {
    Framework* framework = main_module() ? main_module()->Framework() : nullptr;
    if (framework == nullptr) co_return;
    if (ShareDataManager* shared = framework->ShareDataManager()) {
        // The return values are dropped, as the calls matter only for their effect on the manager.
        // They come before the dispatcher test, so they also run in a start without a network
        // module.
        shared->Data<CommonShareData>();
        shared->Data<BattleShareData>();
        shared->Data<RoomShareData>();
    }
    BaseNetManager* net = framework->NetManager();
    ProtocolManager* dispatcher = net ? net->ProtocolManager() : nullptr;
    if (dispatcher == nullptr) {
        // A start without a network module has nothing to listen to.
        Logger::Log("ProtocolReceiver on_init: no message dispatcher");
        co_return;
    }
    dispatcher->RegisterProtocolListener<Protocol::S2C_Checking>(
        [this](const std::shared_ptr<Protocol::S2C_Checking>& checking) { on_checking(checking->Result); });
    // The empty body gives this message type a listener while leaving all state as it was.
    dispatcher->RegisterProtocolListener<Protocol::S2C_Heartbeat>(
        [](const std::shared_ptr<Protocol::S2C_Heartbeat>&) {});
    dispatcher->RegisterProtocolListener<Protocol::S2C_UDPPing>(
        [framework](const std::shared_ptr<Protocol::S2C_UDPPing>& ping) {
            // The UI manager is fetched per ping, not captured, because it may be null at any
            // given moment.
            if (UIManager* ui = framework->UIManager())
                ui->AddCommonMessage("Recevied UDP Ping: " + std::to_string(ping->Tag));
        });
    dispatcher->RegisterProtocolListener<Common::S2C_ServerError>(
        [this](const std::shared_ptr<Common::S2C_ServerError>& error) { on_server_error(error->Msg); });
    dispatcher->RegisterProtocolListener<Protocol::S2C_SyncFrameCmd>(
        [](const std::shared_ptr<Protocol::S2C_SyncFrameCmd>&) {});
}

// A result that arrives during a battle is dropped, not kept for later. Outside battle the value
// is not filtered: it only selects the text.
void ProtocolReceiver::on_checking(std::int32_t result) {
    Framework* framework = main_module() ? main_module()->Framework() : nullptr;
    if (framework == nullptr || in_battle_scene(*framework)) return;
    CommonWindowData data;
    data.Title = "Connect Error";
    data.Content = CheckingContent(result);
    data.Confirm = "OK";
    // With neither cancel nor close offered, the confirm button and its return to login are the
    // one choice the dialog gives.
    data.ShowCancel = false;
    data.ShowClose = false;
    data.OnConfirm = [this] { back_to_login(); };
    if (UIManager* ui = framework->UIManager()) ui->OpenCommonWindow(data);
}

// Unlike on_checking this has no battle test, so the notice can also interrupt a battle. The
// server's text is shown unchanged.
void ProtocolReceiver::on_server_error(const std::string& msg) {
    CommonWindowData data;
    data.Title = "Server Error";
    data.Content = msg;
    data.Confirm = "Confirm";
    data.ShowCancel = false;
    data.ShowClose = false;
    data.OnConfirm = [this] { back_to_login(); };
    Framework* framework = main_module() ? main_module()->Framework() : nullptr;
    if (UIManager* ui = framework ? framework->UIManager() : nullptr) ui->OpenCommonWindow(data);
}

void ProtocolReceiver::back_to_login() {
    if (Game* game = main_module()) game->StartLoadLoginScene();
}

}  // namespace DIDadezazev
