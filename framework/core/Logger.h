#pragma once

#include <string>
#include <string_view>

namespace DIDadezazev {

// The one logging facade: a level filter and three prefixed entry points. Callers format their
// message first (platform::text::Format); nothing else is added to the line.
class Logger {
public:
    enum class LogLevel { None = 0, Error = 1, Warning = 2, Log = 3 };

    static LogLevel Level;

    static void Log(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    // An absent message is written as "NULL".
    static void Log(const char* message) { Log(text_of(message)); }
    static void Warning(const char* message) { Warning(text_of(message)); }
    static void Error(const char* message) { Error(text_of(message)); }
    static void Log(const std::string& message) { Log(std::string_view(message)); }
    static void Warning(const std::string& message) { Warning(std::string_view(message)); }
    static void Error(const std::string& message) { Error(std::string_view(message)); }

private:
    static std::string_view text_of(const char* message) { return message ? message : "NULL"; }
};

}  // namespace DIDadezazev
