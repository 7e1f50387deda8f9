/*
 * Starts and ends the battle scene. on_init picks the environment, registers the state machine and
 * then the battle driver, and only then enters the playing state, because that state switches the
 * driver on. The driver reports the end of the battle through OnCheckDestroyBattle, which leads to
 * CheckDestroyBattle, the result request and the settle state. One flag keeps two requests from
 * being open at once, and callbacks hold a Handle so that they do nothing once the scene is gone.
 */
#include "battle_client/scene/TarvaneBattleScene.h"

#include <any>
#include <utility>

#include "battle_client/driver/BattleManager.h"
#include "battle_client/scene/IBattleSceneFlow.h"
#include "battle_client/windows/BattleWindows.h"
#include "framework/core/Logger.h"
#include "framework/root/Framework.h"
#include "framework/statemachine/BaseSingleState.h"
#include "framework/statemachine/SingleStateMachine.h"
#include "framework/subsystem/SubsystemContainer.h"

namespace DIDadezazev {

namespace {

// The playing state used until the lobby's flow installs its own: it only runs the driver.
class BattleDrivePlayingState : public BaseSingleState {
public:
    // Remembers the scene so that Exit can switch off the same driver. With no machine or no scene
    // found, both steps do nothing.
    Routine Enter(SingleStateMachine* state_machine, ParamList) override {
        _scene =
            state_machine ? dynamic_cast<TarvaneBattleScene*>(state_machine_owner(state_machine)) : nullptr;
        if (BattleManager* driver = driver_of()) driver->SetEnable(true);
        co_return;
    }
    Routine Exit() override {
        if (BattleManager* driver = driver_of()) driver->SetEnable(false);
        co_return;
    }
    void Tick(float) override {}

private:
    // The state is handed only the machine, so the scene is looked up among the components of the
    // machine's game object; both must sit on the same object.
    static CSBehaviour* state_machine_owner(SingleStateMachine* machine) {
        for (const auto& component : machine->gameObject().Components())
            if (auto* scene = dynamic_cast<TarvaneBattleScene*>(component.get())) return scene;
        return nullptr;
    }
    BattleManager* driver_of() const { return _scene ? _scene->BattleManager() : nullptr; }
    TarvaneBattleScene* _scene = nullptr;
};

// The first parameter that holds exactly this type wins. The pointer form of any_cast gives null
// on another type instead of throwing, so parameters of other kinds are skipped.
BattleClientEnvironment given_environment(const ParamList& param_list, Framework* framework) {
    for (const std::any& param : param_list)
        if (const auto* given = std::any_cast<BattleClientEnvironment>(&param)) return *given;
    return BattleClientEnvironment::FromFramework(framework);
}

}  // namespace

DIDadezazev::BattleManager* TarvaneBattleScene::BattleManager() const {
    return submodule<DIDadezazev::BattleManager>();
}

SingleStateMachine* TarvaneBattleScene::StateMachine() const {
    return submodule<SingleStateMachine>();
}

Routine TarvaneBattleScene::on_init(ParamList param_list) {
    BattleClientEnvironment environment = given_environment(param_list, Framework());
    _data = environment.Data;
    _flow = environment.SceneFlow ? environment.SceneFlow : FindService<IBattleSceneFlow>(Framework());
    ParamList machine_params;
    machine_params.emplace_back(static_cast<CSBehaviour*>(this));
    co_await register_submodule<SingleStateMachine>(std::move(machine_params));
    ParamList driver_params;
    driver_params.emplace_back(environment);
    co_await silence_register_submodule<DIDadezazev::BattleManager>(std::move(driver_params));
    DIDadezazev::BattleManager* driver = BattleManager();
    if (driver != nullptr) {
        platform::engine::Handle<TarvaneBattleScene> self(this);
        driver->OnCheckDestroyBattle = [self](bool retry) {
            if (TarvaneBattleScene* live = self.Get()) live->CheckDestroyBattle(retry);
        };
        BattleWindows::OpenSceneWindows(*this, driver);
    }
    // Cleared before the flow starts, so a scene that is initialised again can ask for a result.
    _in_check_destroy_battle = false;
    if (SingleStateMachine* machine = StateMachine()) {
        if (_flow != nullptr)
            _flow->EnterPlayingState(*machine);
        else
            machine->SwitchState<BattleDrivePlayingState>();
    }
    SceneMusicName = "BattleScene";
    co_await platform::engine::NextFrame();
}

Routine TarvaneBattleScene::on_cleanup() {
    BattleWindows::CloseSceneWindows(*this);
    // Drops the stored result so that the shared record does not carry it beyond this scene.
    if (_data) _data->SetBattleResult(nullptr);
    co_return;
}

void TarvaneBattleScene::on_battle_result(std::int32_t result,
                                          const BattleShareData::BattleResultPtr& message) {
    if (result == 0 && _data) _data->SetBattleResult(message);
}

void TarvaneBattleScene::CheckDestroyBattle(bool retry) {
    if (_in_check_destroy_battle) return;
    if (_flow == nullptr) {
        Logger::Warning("TarvaneBattleScene CheckDestroyBattle: no result request installed");
        return;
    }
    // Set before the request goes out: a reply that arrives inside the call may clear the flag,
    // and setting it afterwards would undo that.
    _in_check_destroy_battle = true;
    platform::engine::Handle<TarvaneBattleScene> self(this);
    _flow->RequireBattleResult(
        [self](std::int32_t result, BattleShareData::BattleResultPtr message) {
            TarvaneBattleScene* live = self.Get();
            if (live == nullptr) return;
            if (result != 0) {
                live->_in_check_destroy_battle = false;
                return;
            }
            // The result is stored before the settle state is entered, so that state can already
            // read it. The flag stays set on this path, so later calls to CheckDestroyBattle are
            // ignored.
            live->on_battle_result(result, message);
            if (SingleStateMachine* machine = live->StateMachine(); machine && live->_flow != nullptr)
                live->_flow->EnterSettleState(*machine);
        },
        [self, retry] {
            TarvaneBattleScene* live = self.Get();
            if (live == nullptr) return;
            // Cleared before the retry, which would otherwise return at its first check.
            live->_in_check_destroy_battle = false;
            if (retry) live->CheckDestroyBattle(true);
        });
}

}  // namespace DIDadezazev
