#pragma once

#include "framework/subsystem/Subsystem.h"

namespace DIDadezazev {

// The analytics sender; registers the analytics hub during its start-up.
class BISendManager : public Subsystem {
protected:
    Routine on_init(ParamList param_list) override;
};

}  // namespace DIDadezazev
