#include "tests/support/GameWorld.h"

namespace {
// Registered before main: the package is written before any test starts a framework.
[[maybe_unused]] ::testing::Environment* const game_package =
    ::testing::AddGlobalTestEnvironment(new tarvane_test_support::GamePackageEnvironment);
}  // namespace
