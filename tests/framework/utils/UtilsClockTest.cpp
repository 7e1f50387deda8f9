/*
 * Tests the adjustable clock, the duration and clone-name text helpers, and the conversion of
 * seconds to local time. The clock offset and the TZ variable are state of the whole process, so
 * two fixtures put them back after their tests. The clock cannot be stopped, so its readings are
 * checked against a window that starts at the time just set. The text helpers keep no state here
 * and are checked with plain tables.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "framework/utils/Utils.h"

namespace DIDadezazev {
namespace {

std::int64_t system_milliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The offset set by one test outlives it, so it is dropped after each test; otherwise later code
// in the same process would read a shifted clock.
class UtilsClockTest : public ::testing::Test {
protected:
    void TearDown() override { Utils::ResumeTimestamp(); }
};

// The clock keeps running between the two calls, so a reading is allowed to be a little later.
constexpr std::int64_t kSlack = 1000;

TEST_F(UtilsClockTest, SetCurrentTimestampStartsTheClockThere) {
    // The values go forward, then far back, then below zero, so a new time must replace the old
    // offset and not be added to it.
    for (std::int64_t timestamp :
         {std::int64_t{1'000'000'000'000}, std::int64_t{5}, std::int64_t{-86'400'000}}) {
        Utils::SetCurrentTimestamp(timestamp);  // also with the previous offset still in force
        const std::int64_t now = Utils::TotalMilliseconds();
        EXPECT_GE(now, timestamp);
        EXPECT_LT(now, timestamp + kSlack);
    }
}

// A time the clock cannot hold is refused and the clock goes on as it was; the first and last
// millisecond it holds are taken.
TEST_F(UtilsClockTest, ATimeTheClockCannotHoldChangesNothing) {
    ASSERT_TRUE(Utils::SetCurrentTimestamp(1'000'000'000'000));
    // The extreme int64 values would overflow a plain subtraction of the real time; the other two
    // lie just one millisecond outside the accepted range.
    for (std::int64_t timestamp :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
          Utils::MinTimestamp - 1, Utils::MaxTimestamp + 1}) {
        EXPECT_FALSE(Utils::SetCurrentTimestamp(timestamp)) << timestamp;
        // The reading still follows the time set before the loop, so a refused value neither moves
        // the clock nor returns it to real time.
        const std::int64_t now = Utils::TotalMilliseconds();
        EXPECT_GE(now, 1'000'000'000'000) << timestamp;
        EXPECT_LT(now, 1'000'000'000'000 + kSlack) << timestamp;
    }
    for (std::int64_t timestamp : {Utils::MinTimestamp, Utils::MaxTimestamp}) {
        EXPECT_TRUE(Utils::SetCurrentTimestamp(timestamp));
        EXPECT_GE(Utils::TotalMilliseconds(), timestamp);
        EXPECT_LT(Utils::TotalMilliseconds(), timestamp + kSlack);
    }
}

TEST_F(UtilsClockTest, ResumeTimestampBringsBackTheRealClock) {
    Utils::SetCurrentTimestamp(42);
    Utils::ResumeTimestamp();
    // The real time is read first, so the clock under test can only be level with it or later,
    // apart from rounding.
    const std::int64_t before = system_milliseconds();
    const std::int64_t now = Utils::TotalMilliseconds();
    EXPECT_GE(now, before - 1);  // rounding to the nearest millisecond
    EXPECT_LT(now, before + kSlack);
}

TEST_F(UtilsClockTest, TotalSecondsTruncatesTowardZero) {
    // Set half a second away from a whole second, so the running clock does not cross it.
    Utils::SetCurrentTimestamp(1500);
    EXPECT_EQ(Utils::TotalSeconds(), 1);
    // At -1500 the running clock moves toward -1499, still -1 when truncated; rounding down would
    // give -2. In the same way -500 gives 0 and not -1.
    Utils::SetCurrentTimestamp(-1500);
    EXPECT_EQ(Utils::TotalSeconds(), -1);
    Utils::SetCurrentTimestamp(-500);
    EXPECT_EQ(Utils::TotalSeconds(), 0);
}

// The flag matters from one day up: below that both forms are hh:mm:ss.
struct DurationCase {
    std::int64_t millisecond;
    bool full_format;
    const char* text;
};

TEST(UtilsDurationTest, FormatsDurationsByTheirSize) {
    // 93'784'000 ms is 1 day, 2 h, 3 min and 4 s: the full form shows hours and minutes, the short
    // one just hours. The short form rounds the hours: 5 minutes past two days gives "2d", 30
    // minutes gives "2d 1h". The last row stops at 2147483647 s, which is 24855 days and 11647 s,
    // or 03:14:07. A negative duration reads as zero.
    const DurationCase cases[] = {
        {-5, false, "00:00:00"},
        {0, true, "00:00:00"},
        {999, false, "00:00:00"},
        {59'999, true, "00:00:59"},
        {3'599'999, false, "00:59:59"},
        {3'723'000, false, "01:02:03"},
        {3'723'000, true, "01:02:03"},
        {86'399'999, false, "23:59:59"},
        {86'400'000, true, "1d 00:00"},
        {86'400'000, false, "1d"},
        {93'784'000, true, "1d 02:03"},
        {93'784'000, false, "1d 2h"},
        {173'100'000, false, "2d"},
        {174'600'000, false, "2d 1h"},
        {174'600'000, true, "2d 00:30"},
        {std::numeric_limits<std::int64_t>::max(), true, "24855d 03:14"},  // stops at 2^31 - 1 seconds
    };
    for (const DurationCase& c : cases)
        EXPECT_EQ(Utils::FormatMillisecondToTimeString(c.millisecond, c.full_format), c.text)
            << c.millisecond << (c.full_format ? " full" : " short");
}

TEST(UtilsCloneTest, RemovesEveryCloneMark) {
    // Removal is a single pass: taking the inner mark out of "((Clone)Clone)" leaves a new
    // "(Clone)", which stays. Incomplete marks are left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"Unit(Clone)(Clone)", "Unit"},
        {"(Clone)", ""},
        {"A(Clone)B", "AB"},
        {"Clone", "Clone"},
        {"(Clone", "(Clone"},
        {"((Clone)Clone)", "(Clone)"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Utils::RemoveClone(name), expected) << name;
}

// Saves the time zone of the process and restores it, telling an unset TZ from an empty one.
class UtilsLocalTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        _had_tz = tz != nullptr;
        // The text is copied because a later setenv may invalidate the pointer that getenv
        // returned.
        if (_had_tz) _tz = tz;
    }
    void TearDown() override {
        if (_had_tz)
            setenv("TZ", _tz.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes over a changed TZ here; without this call the old zone could stay in
        // force.
        tzset();
    }
    static void use_zone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool _had_tz = false;
    std::string _tz;
};

TEST_F(UtilsLocalTimeTest, ConvertsSecondsToTheLocalDateAndTime) {
    use_zone("UTC0");
    EXPECT_EQ(Utils::ConvertTimestamp(0).ToString(), "1970-01-01 00:00:00.000");
    EXPECT_EQ(Utils::ConvertTimestamp(86400.5).ToString(), "1970-01-02 00:00:00.500");
    EXPECT_EQ(Utils::ConvertTimestamp(1'700'000'000).ToString(), "2023-11-14 22:13:20.000");
    // In POSIX notation EST5 means five hours behind UTC with no daylight saving, so second 0
    // falls at 19:00 on the last day of 1969. Unlike a zone name, this needs no zone database.
    use_zone("EST5");
    const LocalDateTime eastern = Utils::ConvertTimestamp(0);
    EXPECT_EQ(eastern.Year, 1969);
    EXPECT_EQ(eastern.Month, 12);
    EXPECT_EQ(eastern.Day, 31);
    EXPECT_EQ(eastern.Hour, 19);
}

}  // namespace
}  // namespace DIDadezazev
