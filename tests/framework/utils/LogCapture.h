/*
 * Swaps the platform log sink for one that appends lines to a vector, and puts the former sink
 * back on destruction, so nested captures must end in reverse order of creation.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/system/Log.h"

namespace DIDadezazev::testing {

// Collects the platform log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        _previous = platform::engine::Log::SetSink(
            [this](platform::engine::LogChannel, std::string_view line) { _lines.emplace_back(line); });
    }
    ~LogCapture() { platform::engine::Log::SetSink(_previous); }
    // The installed sink holds this object's address, so the object must not be copied or moved.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
    platform::engine::Log::Sink _previous;
};

}  // namespace DIDadezazev::testing
