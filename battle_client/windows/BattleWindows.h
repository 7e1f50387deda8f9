#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/context/BattleContext.h"
#include "battle_client/windows/SettleReplies.h"

namespace DIDadezazev {

class BaseScene;
class BattleManager;
class TarvaneBattleMainSettlePVE;
class TarvaneBattleMainSettlePVP;
class UIManager;

// The battle windows in the flow of a battle scene: which open when the scene starts, what each
// batch of logic frames refreshes, and the openers that the driver's link and the battle flow use.
namespace BattleWindows {

// Opens the main window (and the ready banner in PVP), the centre window and the build controller
// the map's template asks for, and has the driver refresh them after every batch. Called by the
// scene once its driver has started.
void OpenSceneWindows(BaseScene& scene, BattleManager* driver);
// Destroys the scene-anchored widgets (windows close with the scene's clean-up).
void CloseSceneWindows(BaseScene& scene);

// The waiting window for another player, for the driver's frame channel.
void SyncWaitingWindow(UIManager& ui_manager, std::int32_t wait_times, std::int32_t max_wait_times,
                       std::int64_t waiting_seconds);
void CloseWaitingWindow(UIManager& ui_manager);

// The result windows, for the battle flow's settle state.
TarvaneBattleMainSettlePVE* OpenPveSettle(UIManager& ui_manager,
                                          const std::shared_ptr<Battle::BattleContext>& context,
                                          const SettlePveReply& s2c, std::function<void()> exit_callback);
TarvaneBattleMainSettlePVP* OpenPvpSettle(UIManager& ui_manager, std::shared_ptr<SettlePvpResult> s2c,
                                          std::shared_ptr<Common::PlayerData> origin_player,
                                          std::function<void()> exit_callback);

}  // namespace BattleWindows

}  // namespace DIDadezazev
