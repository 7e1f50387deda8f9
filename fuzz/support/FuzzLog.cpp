/*
 * Puts its own sink in the platform log on construction and gives the previous one back on
 * destruction. Lines may come from several threads, so the kept errors are touched only under the
 * lock.
 */
#include "fuzz/support/FuzzLog.h"

#include <cstdio>
#include <cstdlib>

namespace DIDadezazev::Fuzz {

namespace {
bool echo() {
    // Read once, at the first logged line; a value that is empty or begins with 0 leaves the echo
    // off.
    static const bool on = [] {
        const char* value = std::getenv("TARVANE_FUZZ_LOG");
        return value != nullptr && *value != '\0' && *value != '0';
    }();
    return on;
}
}  // namespace

FuzzLog::FuzzLog() {
    _previous =
        platform::engine::Log::SetSink([this](platform::engine::LogChannel channel, std::string_view line) {
            if (echo()) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            if (channel != platform::engine::LogChannel::Error) return;
            std::lock_guard lock(_lock);
            // A run that logs without end keeps only its first lines.
            if (_errors.size() < 1000) _errors.emplace_back(line);
        });
}

FuzzLog::~FuzzLog() {
    // The sink holds this object's address, so it must go before the members do. Nested logs must
    // end in reverse order.
    platform::engine::Log::SetSink(std::move(_previous));
}

std::vector<std::string> FuzzLog::Errors() const {
    std::lock_guard lock(_lock);
    return _errors;
}

std::size_t FuzzLog::ErrorCount() const {
    std::lock_guard lock(_lock);
    return _errors.size();
}

bool FuzzLog::HasErrorContaining(const std::string& part) const {
    std::lock_guard lock(_lock);
    for (const std::string& line : _errors)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace DIDadezazev::Fuzz
