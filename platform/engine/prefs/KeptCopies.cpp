/*
 * Sets damaged files aside under time-stamped names in the same folder and limits how many stay.
 * Both public writers choose a free name first, then move or write the bytes, and only after that
 * succeeded drop the oldest copies, so a failed attempt deletes nothing. No index is kept: List
 * finds the copies again from their names, which makes the name format the only record of age.
 */
#include "platform/engine/prefs/KeptCopies.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/engine/system/Files.h"

namespace platform::engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kMark = ".damaged-";
constexpr int kMaxSameName = 99;

// The fields are zero-padded to fixed width, so comparing the texts as strings compares the times:
// 9 ms is written "009" and sorts before "010".
std::string utc_now_text() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Only the part below one second: a count ending in 12345 ms gives 345.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

std::string copy_prefix(const fs::path& file) {
    return file.stem().string() + kMark;
}
}  // namespace

bool KeptCopies::try_choose_name(const fs::path& file, fs::path& kept, std::string& error) {
    const std::string base = copy_prefix(file) + utc_now_text();
    const std::string extension = file.extension().string();
    // Two digits, so that names of one millisecond still sort in the order they were made.
    const auto name_of = [&](int n) {
        // The first name of a millisecond has no suffix; later ones get "-02", "-09", "-10" and so
        // on up to "-99".
        const std::string suffix = n == 1 ? "" : (n < 10 ? "-0" : "-") + std::to_string(n);
        return file.parent_path() / (base + suffix + extension);
    };
    // Past the highest name of this millisecond, never into a gap an older copy left when dropped.
    int last = 0;
    for (int n = 1; n <= kMaxSameName; ++n) {
        std::error_code status;
        // The loop does not stop at the first free name: with copies 1 and 3 present, last ends as
        // 3 and the new copy becomes "-04", keeping it the newest in sort order.
        if (fs::exists(name_of(n), status)) last = n;
    }
    if (last == kMaxSameName) {
        error = "no free name for a copy of " + file.string();
        return false;
    }
    kept = name_of(last + 1);
    return true;
}

bool KeptCopies::TryMoveAside(const fs::path& file, fs::path& kept, std::string& error) {
    if (!try_choose_name(file, kept, error)) return false;
    std::error_code status;
    // The new name is in the same folder, so this is a plain rename within one directory. On
    // failure the file stays where it was, though kept already holds the chosen name; read kept
    // only after true.
    fs::rename(file, kept, status);
    if (status) {
        error = "cannot move " + file.string() + " aside: " + status.message();
        return false;
    }
    drop_oldest(file);
    return true;
}

bool KeptCopies::TryWriteAside(const fs::path& file, std::string_view bytes, fs::path& kept,
                               std::string& error) {
    if (!try_choose_name(file, kept, error)) return false;
    if (!Files::TryWriteAtomically(kept, bytes, error)) return false;
    drop_oldest(file);
    return true;
}

std::vector<fs::path> KeptCopies::List(const fs::path& file) {
    std::vector<fs::path> copies;
    const std::string prefix = copy_prefix(file);
    const std::string extension = file.extension().string();
    std::error_code status;
    // A bare file name has an empty parent path, which cannot be iterated. A folder that cannot be
    // opened sets status, and the list comes back empty.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (fs::directory_iterator it(folder, status), end; !status && it != end; it.increment(status)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(extension) && it->is_regular_file(status))
            copies.push_back(it->path());
    }
    // By name without the extension: "...868Z" before "...868Z-02".
    std::sort(copies.begin(), copies.end(),
              [](const fs::path& a, const fs::path& b) { return a.stem().string() < b.stem().string(); });
    return copies;
}

void KeptCopies::drop_oldest(const fs::path& file) {
    std::vector<fs::path> copies = List(file);
    // Adding on the left avoids unsigned wrap-around when there are fewer than MaxKept copies.
    // With 7 copies, indexes 0 and 1 are removed.
    for (std::size_t i = 0; i + MaxKept < copies.size(); ++i) {
        std::error_code status;
        fs::remove(copies[i], status);
    }
}

}  // namespace platform::engine
