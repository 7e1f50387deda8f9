#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::engine {

// Copies of saved files that could not be read, kept beside them before anything replaces them, so
// a damaged save is never the only copy thrown away. A copy of "prefs.json" made now is named
// "prefs.damaged-20261228T230512.345Z.json" (UTC), so names sort oldest first; only the newest
// MaxKept copies of one file stay.
class KeptCopies {
public:
    static constexpr std::size_t MaxKept = 5;

    // Moves the damaged file aside by renaming it: the copy is the very bytes that were on disk.
    static bool TryMoveAside(const std::filesystem::path& file, std::filesystem::path& kept,
                             std::string& error);
    // Writes `bytes` as a kept copy named after `file` (a document stored inside another file).
    static bool TryWriteAside(const std::filesystem::path& file, std::string_view bytes,
                              std::filesystem::path& kept, std::string& error);
    // The kept copies of `file`, oldest first.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& file);

private:
    static bool try_choose_name(const std::filesystem::path& file, std::filesystem::path& kept,
                                std::string& error);
    static void drop_oldest(const std::filesystem::path& file);
};

}  // namespace platform::engine
