#pragma once

#include <cstdint>

#include "framework/core/Module.h"
#include "framework/root/Framework.h"
#include "platform/engine/scene/Component.h"

namespace tarvane_test_support {

// The root behaviour's stand-in for a test that starts the framework itself: drives the module tree
// from its per-frame call, the frame's seconds rounded to whole milliseconds.
class DrivingHost : public DIDadezazev::Module<platform::engine::Component> {
public:
    DIDadezazev::Framework* Driven = nullptr;
    void Update(float dt) override {
        if (Driven != nullptr) Driven->TickDrive(static_cast<std::int64_t>(dt * 1000.0f + 0.5f));
    }
};

}  // namespace tarvane_test_support
