/*
 * Gives tests the folders compiled into the build and the running program's own.
 */
#include "tests/support/BuildPaths.h"

#include <system_error>

namespace tarvane_test_support {

std::string SourceDir() {
    return TARVANE_SOURCE_DIR;
}

std::filesystem::path PackagedDir() {
    return TARVANE_PACKAGED_DIR;
}

std::filesystem::path ProgramDir() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the current folder is used and nothing is thrown.
    return error ? std::filesystem::current_path() : program.parent_path();
}

}  // namespace tarvane_test_support
