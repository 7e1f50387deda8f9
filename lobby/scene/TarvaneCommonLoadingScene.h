#pragma once

#include "framework/scene/BaseLoadingScene.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

class TarvaneCommonLoadingMask;

// The loading scene of the game flow: the old scene goes and the new one is built behind a black
// mask, which fades away once the new scene's windows are open.
class TarvaneCommonLoadingScene : public BaseLoadingScene {
protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;

private:
    platform::engine::Handle<TarvaneCommonLoadingMask> _loading_mask;
};

}  // namespace DIDadezazev
