/*
 * Takes a battle from its last playing tick to the next scene through three states on the battle
 * scene's state machine. Playing watches the battle status, settle obtains the result and opens
 * the result window, and exit starts the scene load. A PVE battle settles by request and reply, or
 * locally when no lobby can answer; a PVP battle settles from a result placed in the shared battle
 * data. An accepted result stores the new player record before it is reported and shown. Flags
 * make each step run once, and callbacks hold a Handle because they can outlive the state.
 */
#include "lobby/flow/BattleFlowStates.h"

#include <string>

#include "battle/core/BattleExtensionPlayer.h"
#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "battle_client/windows/BattleWindows.h"
#include "battle_client/windows/IBattleWindowServices.h"
#include "battle_client/windows/TarvaneBattleMainSettle.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/sharedata/CommonShareData.h"
#include "framework/sharedata/ShareDataManager.h"
#include "framework/statemachine/SingleStateMachine.h"
#include "framework/ui/UIManager.h"
#include "lobby/LobbyManager.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/flow/BattleResultAnalytics.h"
#include "lobby/flow/LobbyFlowServices.h"
#include "lobby/guide/GuideManager.h"
#include "lobby/rewards/RizeMainOpenChestUI.h"
#include "lobby/scene/LobbySceneLoader.h"
#include "net/NetManager.h"
#include "net/ProtocolManager.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

using platform::engine::Handle;

namespace {

// The first-pass chest window shows the chests of this level.
constexpr std::int32_t kFirstPassChestLevel = 4;

Framework* framework_of(const TarvaneBattleScene* scene) {
    return scene ? scene->Framework() : nullptr;
}

// Repacks the network reply into the type the settle window takes, so the window does not depend
// on the protocol message. The lists are copied element by element.
SettlePveReply settle_reply_of(const Protocol::S2C_ExitPVE& s2c) {
    SettlePveReply reply;
    reply.Result = s2c.Result;
    reply.PlayerData = s2c.PlayerData;
    reply.BattlePlayerInfo = s2c.BattlePlayerInfo;
    reply.RewardList.assign(s2c.RewardList.begin(), s2c.RewardList.end());
    reply.FirstPassRewardList.assign(s2c.FirstPassRewardList.begin(), s2c.FirstPassRewardList.end());
    return reply;
}

// The PVP counterpart of settle_reply_of. It returns a shared object because the PVP window takes
// its result by shared pointer.
std::shared_ptr<SettlePvpResult> settle_result_of(const Protocol::S2C_OnBattleResult& s2c) {
    auto result = std::make_shared<SettlePvpResult>();
    result->Result = s2c.Result;
    result->PlayerData = s2c.PlayerData;
    result->BattlePlayerInfoList.assign(s2c.BattlePlayerInfoList.begin(), s2c.BattlePlayerInfoList.end());
    return result;
}

// The first-time-experience step and the battle-result record of a battle that ended.
void report_battle_end(const Framework* framework, std::int32_t step,
                       const std::shared_ptr<CommonShareData>& common,
                       const std::shared_ptr<BattleShareData>& battle, bool won) {
    ILobbyAnalytics* analytics = LobbyAnalytics(framework);
    if (analytics == nullptr) return;
    // The step is sent even when share data is missing; only the battle-result record below needs
    // both the common and the battle data.
    analytics->SendFTEEvent(step, std::string(), std::string());
    if (common && battle) SendBattleResultBI(*analytics, *common, *battle, won);
}

// Gives the result windows a separate copy of the player as it was before the battle, or null when
// there is no record yet.
std::shared_ptr<Common::PlayerData> clone_of(const std::shared_ptr<Common::PlayerData>& player) {
    return player ? player->Clone() : nullptr;
}

// Whether a lobby (a server connection or the in-process server) can answer the battle's end.
// A battle started without one (the command line's direct battle) settles on its own.
bool lobby_reachable(Framework* framework) {
    // The dispatcher alone is not enough: it must have an in-process server behind it, or the net
    // manager must have a default connection. With a dispatcher but neither of these, the answer
    // is false.
    NetManager* net = NetManager::Of(framework);
    ProtocolManager* protocol = net ? net->ProtocolManager() : nullptr;
    return protocol != nullptr &&
           (protocol->GetFakeProtocolServer() != nullptr || net->DefaultConnection != nullptr);
}

}  // namespace

// ---- playing ----

BattleManager* TarvanePlayingState::driver() const {
    return Entity() ? Entity()->BattleManager() : nullptr;
}

Routine TarvanePlayingState::on_enter(ParamList) {
    // The driver is enabled only between this state's enter and exit, so the battle stops
    // advancing once settling begins.
    if (BattleManager* battle = driver()) battle->SetEnable(true);
    co_return;
}

Routine TarvanePlayingState::on_exit() {
    if (BattleManager* battle = driver()) battle->SetEnable(false);
    co_return;
}

void TarvanePlayingState::on_tick(float) {
    BattleManager* battle = driver();
    // The flag keeps further ticks from asking for the switch again while the first one is still
    // running. A battle that is not set up yet is simply looked at again on the next tick.
    if (_switched || battle == nullptr || !battle->Context || !battle->Context->Battle) return;
    // Any status other than playing ends the state, whichever side won. Who won is worked out
    // later, in the settle state.
    if (battle->Context->Battle->Status == Battle::BattleStatus_Playing) return;
    _switched = true;
    if (StateMachine()) StateMachine()->SwitchState<TarvaneSettleState>();
}

// ---- settle ----

std::shared_ptr<BattleShareData> TarvaneSettleState::battle_data() const {
    // Share data is looked up on each call instead of being kept, so the callers must handle null
    // when the scene, framework or manager is gone.
    Framework* framework = framework_of(Entity());
    return framework && framework->ShareDataManager() ? framework->ShareDataManager()->Data<BattleShareData>()
                                                      : nullptr;
}

std::shared_ptr<CommonShareData> TarvaneSettleState::common_data() const {
    Framework* framework = framework_of(Entity());
    return framework && framework->ShareDataManager() ? framework->ShareDataManager()->Data<CommonShareData>()
                                                      : nullptr;
}

ProtocolManager* TarvaneSettleState::dispatcher() const {
    return LobbyDispatcher(framework_of(Entity()));
}

Routine TarvaneSettleState::on_enter(ParamList) {
    Framework* framework = framework_of(Entity());
    // The tutorial is ended before anything else, so it is not left running over the result
    // windows.
    LobbyFlowServices::ForceQuitGuide(framework);
    // Clears the reward held in the shared data before this battle's result is asked for.
    if (auto data = battle_data()) data->SetBattleReward(nullptr);
    BattleManager* driver = Entity() ? Entity()->BattleManager() : nullptr;
    // Only a driver marked as PVE sends the exit request. A missing driver takes the PVP path and
    // waits for a result.
    if (driver != nullptr && driver->IsPVE) {
        send_exit_pve();
    } else {
        // The battle connection is closed before the wait, since the result is read from the
        // shared battle data.
        if (LobbyManager* lobby = LobbyFlowServices::Lobby(framework)) lobby->DisconnectBattle();
        wait_exit_pvp();
    }
    co_return;
}

Routine TarvaneSettleState::on_exit() {
    // Covers leaving the state before a result has come. The listener is set only while waiting
    // for a PVP result, so a PVE battle skips this.
    if (auto data = battle_data(); data && _result_listener)
        data->RemovePropertyListener(BattleShareData::BattleResultProperty, _result_listener);
    co_return;
}

void TarvaneSettleState::send_exit_pve() {
    // This method also runs again from the request's second callback, so a battle that is already
    // settled must not send another request.
    if (_exit_pve_handled) return;
    auto data = battle_data();
    const auto context = data ? data->BattleContext() : nullptr;
    // The request needs a complete context whose level is of the PVE type; otherwise nothing is
    // sent and no window opens here.
    if (!context || !context->Battle || !context->Battle->BattleLevel ||
        context->Battle->BattleLevel->Type != Common::LevelType_PVE)
        return;
    if (!lobby_reachable(framework_of(Entity()))) {
        // No lobby can answer: a request would hold the waiting block up for good. The result
        // window shows the battle as it ended, with nothing earned.
        settle_pve_locally(context);
        return;
    }
    ProtocolManager* protocol = dispatcher();
    if (protocol == nullptr) return;
    auto c2s = std::make_shared<Protocol::C2S_ExitPVE>();
    // Only a win of camp 1 is reported as Win. Any other status, for example a win of the other
    // side, goes out as Lose.
    c2s->BattleStatus = context->Battle->Status == Battle::BattleStatus_Camp_1_Win
                            ? Protocol::ExitPVEType::Win
                            : Protocol::ExitPVEType::Lose;
    c2s->Battle = context->Battle;
    c2s->GameRecord = context->GameRecord;
    // The reply can arrive after this state is destroyed. Each callback therefore asks the Handle
    // for the live object and does nothing when it gets null. The context is captured as a shared
    // pointer, which keeps the battle data alive until then.
    Handle<TarvaneSettleState> self(this);
    protocol->Send<Protocol::S2C_ExitPVE>(
        c2s,
        [self, context](const std::shared_ptr<Protocol::S2C_ExitPVE>& s2c) {
            TarvaneSettleState* live = self.Get();
            if (live == nullptr || !s2c) return;
            // Only a successful reply may change the player record; any other code goes to the
            // error window and leaves the record as it was.
            if (s2c->Result == Common::Result_Success)
                live->exit_pve(context, s2c);
            else
                live->show_exit_pve_failure(s2c->Result);
        },
        [self] {
            // Starts over from the top, so the handled flag, the context and the reachability of
            // the lobby are all checked again before resending.
            if (TarvaneSettleState* live = self.Get()) live->send_exit_pve();
        });
}

// The caller must have checked the context and its battle, which are dereferenced here without a
// test. No player record is stored and no analytics are sent on this path.
void TarvaneSettleState::settle_pve_locally(const std::shared_ptr<Battle::BattleContext>& context) {
    _exit_pve_handled = true;
    auto data = battle_data();
    UIManager* ui = Entity() && Entity()->Framework() ? Entity()->Framework()->UIManager() : nullptr;
    if (ui == nullptr || !data) return;
    // Only the result code and the player's battle info are filled in. Both reward lists stay
    // empty, so the window has nothing earned to show.
    SettlePveReply reply;
    reply.Result = Common::Result_Success;
    const auto player = Battle::BattleExtension::FindPlayer(*context->Battle, data->BattlePlayerID());
    reply.BattlePlayerInfo = player ? player->InfoData : nullptr;
    Handle<TarvaneSettleState> self(this);
    BattleWindows::OpenPveSettle(*ui, context, reply, [self] {
        if (TarvaneSettleState* live = self.Get()) live->switch_to_exit();
    });
}

void TarvaneSettleState::show_exit_pve_failure(std::int32_t result) {
    // The lobby refused the battle's end: the player is told so and offered the way back.
    if (_exit_pve_handled) return;
    // Set before the window opens, so a second reply to a resent request can neither open another
    // window nor settle the battle.
    _exit_pve_handled = true;
    UIManager* ui = Entity() && Entity()->Framework() ? Entity()->Framework()->UIManager() : nullptr;
    if (ui == nullptr) return;
    CommonWindowData data;
    data.Title = "Settle Error";
    data.Content =
        "The battle result was refused: " +
        Common::ProtoEnumDescriptor(Common::Result{}).DisplayNameOf(static_cast<Common::Result>(result));
    data.Confirm = "OK";
    // With cancel and close hidden, the confirm button is the choice offered, and it leads to the
    // exit state.
    data.ShowCancel = false;
    data.ShowClose = false;
    Handle<TarvaneSettleState> self(this);
    data.OnConfirm = [self] {
        if (TarvaneSettleState* live = self.Get()) live->switch_to_exit();
    };
    ui->OpenCommonWindow(data);
}

void TarvaneSettleState::exit_pve(const std::shared_ptr<Battle::BattleContext>& context,
                                  const std::shared_ptr<Protocol::S2C_ExitPVE>& s2c) {
    // Shares its flag with the local settlement and the failure window, so whichever of the three
    // comes first decides how the battle ends.
    if (_exit_pve_handled) return;
    _exit_pve_handled = true;
    auto common = common_data();
    auto battle = battle_data();
    // The copy must be taken before SetPlayerData replaces the record, because the chest window is
    // given the player from before the battle.
    const auto origin_player = common ? clone_of(common->PlayerData()) : nullptr;
    if (common) common->SetPlayerData(s2c->PlayerData);
    const bool won = !s2c->FirstPassRewardList.empty();
    report_battle_end(Entity() ? Entity()->Framework() : nullptr, won ? FTEStep::PveWin : FTEStep::PveLose,
                      common, battle, won);
    // Without first-pass rewards there is no chest to open, so the settle window comes at once
    // with nothing to append.
    if (!won) {
        open_pve_settle(context, s2c, nullptr);
        return;
    }
    UIManager* ui = Entity() && Entity()->Framework() ? Entity()->Framework()->UIManager() : nullptr;
    const RewardDataList rewards(s2c->FirstPassRewardList.begin(), s2c->FirstPassRewardList.end());
    auto* chest =
        ui ? ui->OpenWindow<RizeMainOpenChestUI>(RizeMainOpenChestUI::LevelPassWindowPath, UILayer::Common)
           : nullptr;
    if (chest == nullptr) {
        // Without the chest window the rewards still show, in the settle window.
        open_pve_settle(context, s2c, &rewards);
        return;
    }
    chest->Init(rewards, origin_player, ITEM_CHANGE_REASON_PVE, kFirstPassChestLevel, true);
    Handle<TarvaneSettleState> self(this);
    // The settle window waits for the chest window to close. The lambda holds the context and the
    // reply, which are still needed at that point.
    chest->OnWindowClose.AddListener([self, context, s2c](WindowUI& closed) {
        auto* window = dynamic_cast<RizeMainOpenChestUI*>(&closed);
        TarvaneSettleState* live = self.Get();
        if (live == nullptr || window == nullptr) return;
        // The list is read from the closing window to keep its order. The local copy lives through
        // the call below, which takes only a pointer to it.
        const RewardDataList sorted = window->RewardList();
        live->open_pve_settle(context, s2c, &sorted);
    });
}

// The last step of each PVE settlement answered by the lobby. A null list means there is nothing
// to append; otherwise the list has to stay valid only for the duration of this call.
void TarvaneSettleState::open_pve_settle(const std::shared_ptr<Battle::BattleContext>& context,
                                         const std::shared_ptr<Protocol::S2C_ExitPVE>& s2c,
                                         const std::vector<std::shared_ptr<Common::RewardData>>* appended) {
    UIManager* ui = Entity() && Entity()->Framework() ? Entity()->Framework()->UIManager() : nullptr;
    if (ui == nullptr) return;
    Handle<TarvaneSettleState> self(this);
    TarvaneBattleMainSettlePVE* window =
        BattleWindows::OpenPveSettle(*ui, context, settle_reply_of(*s2c), [self] {
            if (TarvaneSettleState* live = self.Get()) live->switch_to_exit();
        });
    if (window != nullptr && appended != nullptr) window->AppendRewardList(*appended);
}

void TarvaneSettleState::wait_exit_pvp() {
    auto data = battle_data();
    if (!data) return;
    // The result may have been stored before this state was entered. A listener added now would
    // wait for a change that has already happened, so the stored value is used directly.
    if (const auto& result = data->BattleResult()) {
        exit_pvp(result);
        return;
    }
    Handle<TarvaneSettleState> self(this);
    _result_listener =
        Action<BattleShareData::BattleResultPtr>([self](const BattleShareData::BattleResultPtr& s2c) {
            // A change of the property to null is not a result, so the wait goes on.
            if (TarvaneSettleState* live = self.Get(); live && s2c) live->exit_pvp(s2c);
        });
    data->AddPropertyListener(BattleShareData::BattleResultProperty, _result_listener);
    // Called after the listener is in place, so a result that arrives because of this check is not
    // missed.
    if (Entity()) Entity()->CheckDestroyBattle(true);
}

void TarvaneSettleState::exit_pvp(const BattleShareData::BattleResultPtr& s2c) {
    // Reached both from the stored result and from the listener; the flag lets only the first
    // non-null result through.
    if (_exit_pvp_handled || !s2c) return;
    _exit_pvp_handled = true;
    auto common = common_data();
    auto battle = battle_data();
    const auto origin_player = common ? clone_of(common->PlayerData()) : nullptr;
    if (common) common->SetPlayerData(s2c->PlayerData);
    // The wait is over, so later changes of the property no longer reach this state.
    if (battle && _result_listener)
        battle->RemovePropertyListener(BattleShareData::BattleResultProperty, _result_listener);
    bool won = false;
    bool found = false;
    // The player's own id comes from the result's record, not from the shared data. With own id
    // "b" and the entries "a" (winner) and "b" (not winner), the loop stops at "b" with found true
    // and won false.
    const std::string own_id =
        s2c->PlayerData && s2c->PlayerData->InfoData ? s2c->PlayerData->InfoData->Id : std::string();
    for (const auto& info : s2c->BattlePlayerInfoList)
        if (info && info->PlayerId == own_id) {
            won = info->IsWinner;
            found = true;
            break;
        }
    // A result without the player's own entry counts as a loss; the window still opens.
    if (!found) Logger::Warning("TarvaneSettleState exit_pvp: the result has no entry of player " + own_id);
    report_battle_end(Entity() ? Entity()->Framework() : nullptr, won ? FTEStep::PvpWin : FTEStep::PvpLose,
                      common, battle, won);
    UIManager* ui = Entity() && Entity()->Framework() ? Entity()->Framework()->UIManager() : nullptr;
    if (ui == nullptr) return;
    Handle<TarvaneSettleState> self(this);
    // The window gets the player from before the battle next to the result, which carries the new
    // record.
    BattleWindows::OpenPvpSettle(*ui, settle_result_of(*s2c), origin_player, [self] {
        if (TarvaneSettleState* live = self.Get()) live->switch_to_exit();
    });
}

// The settle windows and the error window all leave through here. The flag is set only when a
// state machine exists, so a call without one does not use up the single switch.
void TarvaneSettleState::switch_to_exit() {
    // A second press of the exit button while the switch runs is ignored.
    if (_exiting || StateMachine() == nullptr) return;
    _exiting = true;
    StateMachine()->SwitchState<TarvaneExitState>();
}

// ---- exit ----

Routine TarvaneExitState::on_enter(ParamList) {
    Framework* framework = framework_of(Entity());
    auto data = framework && framework->ShareDataManager()
                    ? framework->ShareDataManager()->Data<BattleShareData>()
                    : nullptr;
    const auto& context = data ? data->BattleContext() : nullptr;
    // The trigger carries the level id as text: level 12 posts "12", and a battle without level
    // data posts "0".
    const std::int32_t level_id =
        context && context->Battle && context->Battle->BattleLevel ? context->Battle->BattleLevel->Id : 0;
    LobbyFlowServices::AddGuideTrigger(framework, static_cast<std::int32_t>(GuideTriggerType::ExitLevel),
                                       std::to_string(level_id));
    co_return;
}

void TarvaneExitState::on_tick(float) {
    // The load is started from the first tick and only once; later ticks return here while the
    // scene is changing.
    if (_load_started) return;
    _load_started = true;
    Framework* framework = framework_of(Entity());
    if (framework == nullptr) return;
    // Without a lobby there is no lobby scene to go back to: the login window offers the way on.
    if (lobby_reachable(framework))
        LobbySceneLoader::LoadLobbyScene(*framework);
    else
        LobbySceneLoader::LoadLoginScene(*framework);
}

}  // namespace DIDadezazev
