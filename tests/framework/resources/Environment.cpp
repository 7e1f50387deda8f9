#include "tests/framework/resources/PackagedFolders.h"

namespace {
// Registered before main: the folders are set before any test reads the framework's paths.
[[maybe_unused]] ::testing::Environment* const packaged_folders =
    ::testing::AddGlobalTestEnvironment(new tarvane_test_support::PackagedFoldersEnvironment);
}  // namespace
