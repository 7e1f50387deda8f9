#pragma once

#include "framework/scene/BaseScene.h"

namespace DIDadezazev {

// The login scene, loaded by the root behaviour from the empty scene template. It has no music.
// For now it only starts up; the login window it opens belongs to the lobby client.
class TarvaneLoginScene : public BaseScene {
protected:
    Routine on_init(ParamList param_list) override;
};

}  // namespace DIDadezazev
