#include "tests/prototype/PrototypeWorld.h"

namespace {
// Registered before main: the package is written before any test starts a framework.
[[maybe_unused]] ::testing::Environment* const prototype_package =
    ::testing::AddGlobalTestEnvironment(new DIDadezazev::Prototype::testing::PrototypePackageEnvironment);
}  // namespace
