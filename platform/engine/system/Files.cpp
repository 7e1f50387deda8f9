/*
 * Reads whole files into memory and replaces files by writing a uniquely named temporary, syncing
 * it and renaming it over the target. A separate sweep deletes temporaries whose writer never
 * reached the rename. Writer and sweep are tied together by the name format alone:
 * temporary_beside builds it and IsTemporaryName takes it apart, so the two must change together.
 * The text versions forward to the byte versions.
 */
#include "platform/engine/system/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace platform::engine {

namespace {
// Takes the reason from errno, so it has to be called before another system call, such as close or
// unlink, can overwrite it.
std::string describe(const std::string& what, const std::filesystem::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

// Unique per process and call, so two writers of one target never share a temporary file.
std::filesystem::path temporary_beside(const std::filesystem::path& file) {
    static std::atomic<std::uint64_t> counter = 0;
    // The first call in process 4711 for save.json gives save.json.tmp4711_1. Staying in the
    // target's folder lets the later rename work within one file system.
    return file.string() + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // An interrupted call wrote nothing and is simply repeated. A short write is normal too:
        // the loop goes on from the first byte not yet written. An empty span succeeds without any
        // call.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

bool Files::TryReadAllBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes,
                            std::string& error) {
    std::error_code status;
    // On POSIX systems opening a folder for reading can succeed and fail only at the first read,
    // so folders are refused up front with a clear message.
    if (std::filesystem::is_directory(file, status)) {
        error = "cannot read " + file.string() + ": it is a folder";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = describe("cannot open", file);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = describe("cannot read", file);
        return false;
    }
    return true;
}

bool Files::TryReadAllText(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::vector<std::uint8_t> bytes;
    // The bytes are taken over unchanged, with no newline or encoding conversion; on failure text
    // keeps its old content.
    if (!TryReadAllBytes(file, bytes, error)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool Files::TryWriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                               std::string& error) {
    std::error_code status;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), status);
    // Folders that already exist are not an error, and for a bare file name without a parent the
    // status stays clear.
    if (status) {
        error = "cannot create folder " + file.parent_path().string() + ": " + status.message();
        return false;
    }
    const std::filesystem::path temporary = temporary_beside(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = describe("cannot open", temporary);
        return false;
    }
    // The sync must come before the rename; otherwise a crash could leave the target's name on a
    // file whose data never reached the disk. The message is built before the cleanup calls, which
    // may change errno.
    if (!write_all(fd, bytes) || ::fsync(fd) != 0) {
        error = describe("cannot write", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    ::close(fd);
    // The rename swaps the file in one step, so readers see the old content or the new. If it
    // fails, the target stays as it was.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = describe("cannot replace", file);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool Files::IsTemporaryName(std::string_view file_name, std::int64_t& pid) {
    // "<name>.tmp<pid>_<n>"
    const std::size_t mark = file_name.rfind(".tmp");
    // The last mark counts, so a target whose own name contains ".tmp" still works:
    // "a.tmp1_1.tmp7_2" yields 7. A mark at position 0 would leave no target name.
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view rest = file_name.substr(mark + 4);
    const std::size_t underscore = rest.find('_');
    if (underscore == std::string_view::npos || underscore == 0 || underscore + 1 == rest.size())
        return false;
    const auto all_digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view pid_text = rest.substr(0, underscore);
    // Eighteen digits fit in 64 bits, so stoll cannot overflow. On every false return pid is left
    // unchanged.
    if (!all_digits(pid_text) || !all_digits(rest.substr(underscore + 1)) || pid_text.size() > 18)
        return false;
    pid = std::stoll(std::string(pid_text));
    return true;
}

std::size_t Files::RemoveStaleTemporaries(const std::filesystem::path& folder, bool recursive) {
    namespace fs = std::filesystem;
    constexpr auto kOld = std::chrono::hours(1);
    std::size_t removed = 0;
    const auto now = fs::file_time_type::clock::now();
    const auto consider = [&](const fs::directory_entry& entry) {
        std::int64_t pid = 0;
        std::error_code status;
        if (!entry.is_regular_file(status) || !IsTemporaryName(entry.path().filename().string(), pid)) return;
        // Signal 0 delivers nothing and merely tests whether the process exists. A failure other
        // than ESRCH, such as lacking permission, means it does exist. Values outside pid_t are
        // sorted out before the cast, and 0 because kill would take it as the caller's own process
        // group.
        const bool writer_gone = pid <= 0 || pid > std::numeric_limits<pid_t>::max() ||
                                 (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        const auto written = fs::last_write_time(entry.path(), status);
        // Age covers the case where the dead writer's pid now belongs to another process. If the
        // time cannot be read, the file does not count as old.
        const bool old = !status && now - written > kOld;
        if ((writer_gone || old) && fs::remove(entry.path(), status)) ++removed;
    };
    std::error_code status;
    if (!fs::is_directory(folder, status)) return 0;
    // The error codes keep the walk from throwing; an iteration error ends it, and the count so
    // far is returned.
    if (recursive) {
        for (fs::recursive_directory_iterator it(folder, status), end; !status && it != end;
             it.increment(status))
            consider(*it);
    } else {
        for (fs::directory_iterator it(folder, status), end; !status && it != end; it.increment(status))
            consider(*it);
    }
    return removed;
}

bool Files::TryWriteAtomically(const std::filesystem::path& file, std::string_view text, std::string& error) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return TryWriteAtomically(file, std::span<const std::uint8_t>(data, text.size()), error);
}

}  // namespace platform::engine
