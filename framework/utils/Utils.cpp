/*
 * Keeps a process-wide clock as the system time plus one offset, and turns times, durations and
 * names into other forms. Readings take real_milliseconds and add _timestamp_offset; setting the
 * clock stores only the difference to the real time, so it keeps running from the new value. The
 * conversions use no shared state, so the offset does not affect them.
 */
#include "framework/utils/Utils.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/text/Format.h"

namespace DIDadezazev {

using platform::text::Format;

std::int64_t Utils::_timestamp_offset = 0;

std::string LocalDateTime::ToString() const {
    return Format("{0:D4}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}.{6:D3}", Year, Month, Day, Hour, Minute, Second,
                  Millisecond);
}

std::int64_t Utils::real_milliseconds() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    constexpr std::int64_t kPerMs = 1'000'000;
    std::int64_t ms = ns / kPerMs;
    std::int64_t rest = ns % kPerMs;
    // For example, -1 ns divides to 0 with rest -1; this makes it -1 ms with rest 999,999, which
    // then rounds up to 0.
    if (rest < 0) {  // floor division before the epoch
        rest += kPerMs;
        --ms;
    }
    // An exact half moves only an odd count: 2.5 ms stays 2, 3.5 ms becomes 4.
    if (rest > kPerMs / 2 || (rest == kPerMs / 2 && ms % 2 != 0)) ++ms;  // half to even
    return ms;
}

std::int64_t Utils::TotalMilliseconds() {
    return real_milliseconds() + _timestamp_offset;
}

std::int64_t Utils::TotalSeconds() {
    return TotalMilliseconds() / 1000;
}

bool Utils::SetCurrentTimestamp(std::int64_t timestamp) {
    if (!CanHoldTimestamp(timestamp)) return false;
    _timestamp_offset = timestamp - real_milliseconds();
    return true;
}

void Utils::ResumeTimestamp() {
    _timestamp_offset = 0;
}

LocalDateTime Utils::ConvertTimestamp(double timestamp) {
    // Rounding down keeps the fraction from going negative: -0.5 is second -1 plus 500 ms.
    const double whole = std::floor(timestamp);
    const std::time_t seconds = static_cast<std::time_t>(whole);
    std::tm local{};
    localtime_r(&seconds, &local);
    LocalDateTime result;
    result.Year = local.tm_year + 1900;
    result.Month = local.tm_mon + 1;
    result.Day = local.tm_mday;
    result.Hour = local.tm_hour;
    result.Minute = local.tm_min;
    result.Second = local.tm_sec;
    result.Millisecond = static_cast<int>((timestamp - whole) * 1000.0);
    return result;
}

std::string Utils::FormatMillisecondToTimeString(std::int64_t millisecond, bool full_format) {
    // Whole seconds in 32 bits; durations beyond 68 years stop at the largest.
    const std::int64_t whole_seconds = millisecond <= 0 ? 0 : millisecond / 1000;
    const std::int32_t s = whole_seconds > std::numeric_limits<std::int32_t>::max()
                               ? std::numeric_limits<std::int32_t>::max()
                               : static_cast<std::int32_t>(whole_seconds);
    const std::int32_t seconds = s % 60;
    const std::int32_t minutes = (s / 60) % 60;
    const std::int32_t days = s / 86400;
    const std::int32_t hours = s >= 86400 ? (s / 3600) % 24 : s / 3600;
    if (days == 0) return Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
    if (full_format) return Format("{0}{1} {2:D2}:{3:D2}", days, "d", hours, minutes);
    if (hours > 0) return Format("{0}{1} {2}{3}", days, "d", hours, "h");
    // Here less than an hour is left beyond the whole days, and from 30 minutes on it is shown as
    // one hour: 88,200,000 ms (1 day and 30 minutes) gives "1d 1h", one minute less gives "1d".
    if (minutes < 30) return Format("{0}{1}", days, "d");
    return Format("{0}{1} 1{2}", days, "d", "h");
}

std::string Utils::RemoveClone(std::string_view name) {
    constexpr std::string_view kClone = "(Clone)";
    std::string result;
    result.reserve(name.size());
    // One pass over the source, so text that a removal joins together is not examined again:
    // "(Clo(Clone)ne)" gives "(Clone)".
    for (std::size_t i = 0; i < name.size();) {
        if (name.substr(i, kClone.size()) == kClone) {
            i += kClone.size();
        } else {
            result.push_back(name[i++]);
        }
    }
    return result;
}

}  // namespace DIDadezazev
