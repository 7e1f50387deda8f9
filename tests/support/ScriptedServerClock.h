#pragma once

#include <cstdint>
#include <memory>

#include "progression/ServerEnvironment.h"

namespace tarvane_test_support {

// The server clock of the in-process lobby, moved by hand; the real one again afterwards.
class ScriptedServerClock {
public:
    explicit ScriptedServerClock(std::int64_t start) : _now(std::make_shared<std::int64_t>(start)) {
        DIDadezazev::Progression::ServerEnvironment::SetClock([now = _now] { return *now; });
    }
    ~ScriptedServerClock() { DIDadezazev::Progression::ServerEnvironment::SetClock({}); }
    ScriptedServerClock(const ScriptedServerClock&) = delete;
    ScriptedServerClock& operator=(const ScriptedServerClock&) = delete;
    void Advance(std::int64_t ms) { *_now += ms; }

private:
    std::shared_ptr<std::int64_t> _now;
};

}  // namespace tarvane_test_support
