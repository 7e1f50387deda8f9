#pragma once

#include <functional>
#include <string_view>

namespace platform::engine {

enum class LogChannel { Info, Warning, Error };

// The platform log: one line per call. Lines go to stdout (info) or stderr (warning, error)
// unless a sink is installed (tests capture lines this way).
class Log {
public:
    using Sink = std::function<void(LogChannel, std::string_view)>;

    static void Write(LogChannel channel, std::string_view line);
    // Replaces the sink; an empty sink restores the standard streams. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

}  // namespace platform::engine
