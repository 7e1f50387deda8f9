#pragma once

#include <memory>

#include "battle_client/view/IBattleDisplayServices.h"
#include "framework/sharedata/BattleShareData.h"

namespace DIDadezazev {

class Framework;
class IBattleFrameChannel;
class IBattleSceneFlow;

// What the battle scene hands down to its driver and display: the shared battle record, the
// display services and, in a PVP battle, the frame channel; the scene itself keeps the lobby's
// battle flow (none: the scene runs the driver on its own). Taken from the framework when a
// module's start-up is given none (tests give their own).
struct BattleClientEnvironment {
    std::shared_ptr<BattleShareData> Data;
    std::shared_ptr<IBattleDisplayServices> Services;
    std::shared_ptr<IBattleFrameChannel> FrameChannel;
    // Given by tests; otherwise the scene takes the one registered in the framework's subsystem
    // container, which outlives the scene.
    IBattleSceneFlow* SceneFlow = nullptr;

    // The shared data and services of the framework; empty without one.
    static BattleClientEnvironment FromFramework(Framework* framework);
};

}  // namespace DIDadezazev
