/*
 * Filters each message by the global level, puts a severity tag in front and passes the line to
 * the platform log on the matching channel.
 */
#include "framework/core/Logger.h"

#include <string>

#include "platform/engine/system/Log.h"

namespace DIDadezazev {

using platform::engine::LogChannel;

// Starts with everything let through. At Warning (2), warnings and errors pass, while Log needs 3
// and is dropped.
Logger::LogLevel Logger::Level = Logger::LogLevel::Log;

namespace {
void write(LogChannel channel, std::string_view prefix, std::string_view message) {
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    platform::engine::Log::Write(channel, line);
}
}  // namespace

void Logger::Log(std::string_view message) {
    if (Level >= LogLevel::Log) write(LogChannel::Info, "[I]> ", message);
}

void Logger::Warning(std::string_view message) {
    if (Level >= LogLevel::Warning) write(LogChannel::Warning, "[W]> ", message);
}

void Logger::Error(std::string_view message) {
    if (Level >= LogLevel::Error) write(LogChannel::Error, "[E]> ", message);
}

}  // namespace DIDadezazev
