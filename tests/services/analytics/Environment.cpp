#include "tests/support/GameWorld.h"

namespace {
[[maybe_unused]] ::testing::Environment* const game_package =
    ::testing::AddGlobalTestEnvironment(new tarvane_test_support::GamePackageEnvironment);
}  // namespace
