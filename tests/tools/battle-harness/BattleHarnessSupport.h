#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/battle-harness/harness/HarnessWorld.h"

namespace DIDadezazev::BattleHarness::test_support {

// The shipped tables, loaded once for the whole program.
inline const HarnessWorld& ShippedWorld() {
    static const HarnessWorld* world = [] {
        auto* loaded = new HarnessWorld();
        std::string error;
        EXPECT_TRUE(loaded->TryLoad(std::string(TARVANE_SOURCE_DIR "/assets"), error)) << error;
        return loaded;
    }();
    return *world;
}

inline std::string FixturePath(const std::string& name) {
    return std::string(TARVANE_SOURCE_DIR "/tests/fixtures/battles/") + name;
}

}  // namespace DIDadezazev::BattleHarness::test_support
