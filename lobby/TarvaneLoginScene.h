#pragma once

#include "framework/scene/BaseScene.h"
#include "platform/engine/scene/Handle.h"

namespace DIDadezazev {

class TarvaneLoginUI;

// The first scene of every run, and the one error windows and the developer reset come back to:
// it opens the login window. It has no music.
class TarvaneLoginScene : public BaseScene {
public:
    TarvaneLoginUI* LoginUI() const;

protected:
    Routine on_init(ParamList param_list) override;
    Routine on_cleanup() override;

private:
    platform::engine::Handle<TarvaneLoginUI> _login_ui;
};

}  // namespace DIDadezazev
