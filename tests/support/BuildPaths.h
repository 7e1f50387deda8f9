#pragma once

#include <filesystem>
#include <string>

namespace tarvane_test_support {

// Where this build's inputs and outputs are. The absolute paths are compiled into one source of
// their own, so every other test source compiles to the same object whatever folder the clone is in.
std::string SourceDir();              // the clone's root
std::filesystem::path PackagedDir();  // the build's packed assets; empty when it packs none
std::filesystem::path ProgramDir();   // the folder of the running test program

}  // namespace tarvane_test_support
