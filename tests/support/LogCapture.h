/*
 * Swaps the log's sink for one that appends each channel and text to a list, and puts the earlier
 * sink back on destruction. Tests query the list by exact text, substring or channel. Nested
 * captures must end in reverse order, or an ended one's sink is installed again.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/system/Log.h"

namespace tarvane_test_support {

// Captures the platform log for the life of the object.
class LogCapture {
public:
    struct Line {
        platform::engine::LogChannel channel;
        std::string text;
    };

    LogCapture() {
        // The sink holds `this`, so the object must stay at its address while capturing. The
        // replaced sink is not called meanwhile.
        _previous = platform::engine::Log::SetSink(
            [this](platform::engine::LogChannel channel, std::string_view text) {
                lines.push_back({channel, std::string(text)});
            });
    }
    ~LogCapture() { platform::engine::Log::SetSink(std::move(_previous)); }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : lines)
            texts.push_back(line.text);
        return texts;
    }
    bool Contains(const std::string& text) const {
        for (const Line& line : lines)
            if (line.text == text) return true;
        return false;
    }
    bool AnyContaining(const std::string& part) const {
        for (const Line& line : lines)
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Counts by channel alone, whatever the text.
    std::size_t CountOf(platform::engine::LogChannel channel) const {
        std::size_t n = 0;
        for (const Line& line : lines)
            n += line.channel == channel ? 1 : 0;
        return n;
    }

    std::vector<Line> lines;

private:
    platform::engine::Log::Sink _previous;
};

}  // namespace tarvane_test_support
