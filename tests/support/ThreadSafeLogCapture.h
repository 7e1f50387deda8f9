/*
 * Records log text under a mutex, so several threads can log at once. Every line goes to one list,
 * and error-channel lines also go to a second. Readers get copies, and destruction puts the
 * earlier sink back.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/system/Log.h"

namespace tarvane_test_support {

// Captures the log from every thread; read it after the threads that log have settled.
class ThreadSafeLogCapture {
public:
    ThreadSafeLogCapture() {
        _previous = platform::engine::Log::SetSink(
            [this](platform::engine::LogChannel channel, std::string_view text) {
                std::lock_guard lock(_lock);
                _lines.emplace_back(text);
                if (channel == platform::engine::LogChannel::Error) _errors.emplace_back(text);
            });
    }
    ~ThreadSafeLogCapture() { platform::engine::Log::SetSink(std::move(_previous)); }

    std::vector<std::string> Lines() const {
        std::lock_guard lock(_lock);
        return _lines;
    }
    bool Contains(const std::string& text) const {
        // Lines() releases the lock before the loop starts; holding it here as well would
        // deadlock, as std::mutex is not recursive.
        for (const std::string& line : Lines())
            if (line == text) return true;
        return false;
    }
    // Counts lines, not occurrences: "a a" adds 1 for "a".
    std::size_t CountContaining(const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& line : Lines())
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> Errors() const {
        std::lock_guard lock(_lock);
        return _errors;
    }

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex _lock;
    std::vector<std::string> _lines;
    std::vector<std::string> _errors;
    platform::engine::Log::Sink _previous;
};

}  // namespace tarvane_test_support
