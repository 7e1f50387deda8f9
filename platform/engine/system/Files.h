#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform::engine {

// Whole-file reads and writes. Failures come back as false with a readable `error`.
class Files {
public:
    static bool TryReadAllBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes,
                                std::string& error);
    static bool TryReadAllText(const std::filesystem::path& file, std::string& text, std::string& error);

    // Creates the missing folders, writes a temporary file beside the target, flushes it to the
    // device and renames it over the target: a crash leaves the old file or the new one, never half.
    static bool TryWriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                   std::string& error);
    static bool TryWriteAtomically(const std::filesystem::path& file, std::string_view text,
                                   std::string& error);

    // Removes, in `folder` (and its sub-folders when recursive), the temporary files that writers
    // killed before their rename left behind: those of processes that are gone, and any older than
    // an hour. Returns how many were removed.
    static std::size_t RemoveStaleTemporaries(const std::filesystem::path& folder, bool recursive = true);
    // Whether a file name is that of a temporary file of TryWriteAtomically; `pid` is its writer's.
    static bool IsTemporaryName(std::string_view file_name, std::int64_t& pid);
};

}  // namespace platform::engine
