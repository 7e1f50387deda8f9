/*
 * Connects the battle flow to the lobby's protocol dispatcher and to the UI. Entering the playing
 * state attaches a listener for pushed results to the state machine's object before the switch,
 * and that listener hands each one to the battle scene. A result can also be asked for directly,
 * with one callback for the reply and one for failure. Creating a frame channel and opening card
 * information both look the framework up at call time and do without it when it is null.
 */
#include "lobby/flow/BattleLobbyServices.h"

#include <memory>

#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/TarvaneBattleScene.h"
#include "framework/root/Framework.h"
#include "framework/statemachine/SingleStateMachine.h"
#include "framework/ui/UIManager.h"
#include "lobby/cards/RizeMainCardCardInfoUI.h"
#include "lobby/common/LobbyServices.h"
#include "lobby/flow/BattleFlowStates.h"
#include "lobby/flow/PvpFrameChannel.h"
#include "net/ProtocolManager.h"
#include "platform/engine/scene/GameObject.h"

namespace DIDadezazev {

namespace {

// Returns the first component on the machine's object that is a battle scene, or null when there
// is none, so callers have to test the result.
TarvaneBattleScene* scene_of(SingleStateMachine& machine) {
    for (const auto& component : machine.gameObject().Components())
        if (auto* scene = dynamic_cast<TarvaneBattleScene*>(component.get())) return scene;
    return nullptr;
}

// Lives on the battle scene's object: every successful result the lobby pushes is kept for the
// settle state, for as long as the scene exists.
class BattleResultListener : public platform::engine::Behaviour {
public:
    void Listen(TarvaneBattleScene& scene, Framework& framework) {
        // A second call must not register again: it would overwrite _id, and the first
        // registration could then never be removed.
        if (_listening) return;
        _framework = &framework;
        ProtocolManager* protocol = dispatcher();
        // Leaving before _listening is set lets a later call try again once a dispatcher exists.
        if (protocol == nullptr) return;
        // The callback captures a handle, not the scene reference, so a push that arrives after
        // the scene is gone finds null and is dropped.
        platform::engine::Handle<TarvaneBattleScene> handle(&scene);
        _id = protocol->RegisterProtocolListener<Protocol::S2C_OnBattleResult>(
            [handle](const std::shared_ptr<Protocol::S2C_OnBattleResult>& s2c) {
                if (TarvaneBattleScene* live = handle.Get(); live && s2c)
                    live->on_battle_result(s2c->Result, s2c);
            });
        _listening = true;
    }
    void OnDestroy() override {
        // Without a successful registration _id holds only its default value, which must not be
        // used to deregister.
        if (!_listening) return;
        if (ProtocolManager* protocol = dispatcher())
            protocol->DeregisterProtocolListener<Protocol::S2C_OnBattleResult>(_id);
        _listening = false;
    }

private:
    // The framework may be gone before the scene when a test world is torn down.
    ProtocolManager* dispatcher() const { return LobbyDispatcher(_framework.Get()); }

    platform::engine::Handle<Framework> _framework;
    ProtocolListenerId _id{};
    bool _listening = false;
};

// With no dispatcher on_failed runs before this function returns, so a caller must be ready for
// the callback inside its own call.
void require_battle_result(Framework* framework,
                           std::function<void(std::int32_t, BattleShareData::BattleResultPtr)> on_reply,
                           std::function<void()> on_failed) {
    ProtocolManager* protocol = LobbyDispatcher(framework);
    if (protocol == nullptr) {
        if (on_failed) on_failed();
        return;
    }
    protocol->Send<Protocol::S2C_OnBattleResult>(
        std::make_shared<Protocol::C2S_RequireBattleResult>(),
        [on_reply](const std::shared_ptr<Protocol::S2C_OnBattleResult>& s2c) {
            if (on_reply && s2c) on_reply(s2c->Result, s2c);
        },
        on_failed);
}

}  // namespace

void BattleLobbyServices::EnterPlayingState(SingleStateMachine& machine) {
    if (TarvaneBattleScene* scene = scene_of(machine); scene && Framework()) {
        // Reusing an existing component keeps one listener per object when the playing state is
        // entered again.
        auto* listener = machine.gameObject().GetComponent<BattleResultListener>();
        if (listener == nullptr) listener = &machine.gameObject().AddComponent<BattleResultListener>();
        listener->Listen(*scene, *Framework());
    }
    // The switch happens even when no scene or framework was found; only the listening is skipped.
    machine.SwitchState<TarvanePlayingState>();
}

void BattleLobbyServices::EnterSettleState(SingleStateMachine& machine) {
    machine.SwitchState<TarvaneSettleState>();
}

void BattleLobbyServices::RequireBattleResult(ResultReply on_reply, std::function<void()> on_failed) {
    require_battle_result(Framework(), std::move(on_reply), std::move(on_failed));
}

std::shared_ptr<IBattleFrameChannel> BattleLobbyServices::CreateFrameChannel(BattleManager& driver) {
    // The channel's constructor takes references, so the null framework has to be caught here, and
    // the caller gets a null channel.
    if (Framework() == nullptr) return nullptr;
    return std::make_shared<PvpFrameChannel>(driver, *Framework());
}

void BattleLobbyServices::OpenCardInfo(const std::shared_ptr<const TarvaneResourceConfig>& config,
                                       bool base_card, bool red_card) {
    // The window manager exists only once the game runs, so it is looked up at the tap.
    UIManager* ui = Framework() ? Framework()->UIManager() : nullptr;
    if (ui != nullptr) DIDadezazev::OpenCardInfo(*ui, config, nullptr, false, false, base_card, red_card);
}

}  // namespace DIDadezazev
