/*
 * Sends each line to the installed sink, or else to stdout or stderr, holding one mutex so that
 * lines from several threads do not mix.
 */
#include "platform/engine/system/Log.h"

#include <cstdio>
#include <mutex>

namespace platform::engine {

namespace {
std::mutex& sink_mutex() {
    static std::mutex mutex;
    return mutex;
}
Log::Sink& current_sink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::Write(LogChannel channel, std::string_view line) {
    std::lock_guard lock(sink_mutex());
    if (current_sink()) {
        // Runs with the lock held, and the mutex is not recursive: a sink must not call Write or
        // SetSink.
        current_sink()(channel, line);
        return;
    }
    std::FILE* stream = channel == LogChannel::Info ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(sink_mutex());
    Sink previous = std::move(current_sink());
    current_sink() = std::move(sink);
    return previous;
}

}  // namespace platform::engine
