/*
 * Gives the battle tests one shared world, loaded from the shipped assets, and the paths of the
 * stored battles.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/BuildPaths.h"
#include "tools/battle-harness/harness/HarnessWorld.h"

namespace DIDadezazev::BattleHarness::test_support {

// The shipped tables, loaded once for the whole program.
inline const HarnessWorld& ShippedWorld() {
    // Never deleted, so it outlives every test. A failed load is reported once, in the test that
    // calls first.
    static const HarnessWorld* world = [] {
        auto* loaded = new HarnessWorld();
        std::string error;
        EXPECT_TRUE(loaded->TryLoad(tarvane_test_support::SourceDir() + "/assets", error)) << error;
        return loaded;
    }();
    return *world;
}

inline std::string FixturePath(const std::string& name) {
    return tarvane_test_support::SourceDir() + "/tests/fixtures/battles/" + name;
}

}  // namespace DIDadezazev::BattleHarness::test_support
