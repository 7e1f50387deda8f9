#pragma once

#include <memory>

#include "battle_client/display/IBattleDisplayServices.h"
#include "battle_client/driver/IBattleFrameChannel.h"
#include "framework/sharedata/BattleShareData.h"

namespace DIDadezazev {

// What the battle scene hands down to its driver and display: the shared battle record, the
// display services and, in a PVP battle, the frame channel. Taken from the framework when a
// module's start-up is given none (tests give their own).
struct BattleClientEnvironment {
    std::shared_ptr<BattleShareData> Data;
    std::shared_ptr<IBattleDisplayServices> Services;
    std::shared_ptr<IBattleFrameChannel> FrameChannel;

    static BattleClientEnvironment FromFramework();
};

}  // namespace DIDadezazev
