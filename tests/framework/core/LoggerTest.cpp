/*
 * Writes through Logger while a LogCapture collects the output, then compares prefixes, channels
 * and the effect of the level. Logger::Level is shared static state, so a test that changes it has
 * to put it back for those that follow.
 */
#include "framework/core/Logger.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace DIDadezazev {
namespace {

using platform::engine::LogChannel;
using tarvane_test_support::LogCapture;

TEST(LoggerTest, PrefixesChannelsAndLevelFilter) {
    const struct {
        Logger::LogLevel level;
        std::vector<std::string> lines;
    } cases[] = {
        {Logger::LogLevel::Log, {"[I]> a", "[W]> b", "[E]> c"}},
        {Logger::LogLevel::Warning, {"[W]> b", "[E]> c"}},
        {Logger::LogLevel::Error, {"[E]> c"}},
        {Logger::LogLevel::None, {}},
    };
    for (const auto& c : cases) {
        Logger::Level = c.level;
        // A capture per case starts with no lines, so the output of the previous level is not
        // counted again.
        LogCapture capture;
        Logger::Log("a");
        Logger::Warning("b");
        Logger::Error("c");
        EXPECT_EQ(capture.Texts(), c.lines);
        // All three lines exist only at the Log level. At the other levels these indexes would run
        // past the end of the list.
        if (c.level == Logger::LogLevel::Log) {
            EXPECT_EQ(capture.lines[0].channel, LogChannel::Info);
            EXPECT_EQ(capture.lines[1].channel, LogChannel::Warning);
            EXPECT_EQ(capture.lines[2].channel, LogChannel::Error);
        }
    }
    Logger::Level = Logger::LogLevel::Log;
}

TEST(LoggerTest, AbsentMessageIsWrittenAsNull) {
    LogCapture capture;
    // The cast gives the null argument the type of a C string. The message is replaced by the text
    // NULL and the prefix stays.
    Logger::Log(static_cast<const char*>(nullptr));
    Logger::Error(static_cast<const char*>(nullptr));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"[I]> NULL", "[E]> NULL"}));
}

}  // namespace
}  // namespace DIDadezazev
