/*
 * Converts moments to and from text with a UTC offset, and stores them under a key. Reading goes
 * in strict stages: fixed-width fields, then the offset, then the end of the text, then the
 * calendar and range checks, with any failure giving no date. The arithmetic stays in whole
 * seconds until the range is known to fit the clock's finer ticks. GetSavedDate turns both a
 * missing and an unreadable text into the caller's now.
 */
#include "game/menu/DateTimeExtension.h"

#include "engine/core/Log.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace {

using std::chrono::seconds;

// Computed in seconds, which hold any four-digit year without overflow.
std::chrono::sys_seconds utcSeconds(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    return sys_days(year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)}) +
           hours(hour) + minutes(minute) + seconds(second);
}

const std::chrono::sys_seconds kEarliest = utcSeconds(1678, 1, 1, 0, 0, 0);
const std::chrono::sys_seconds kLatest = utcSeconds(2261, 12, 31, 23, 59, 59);

// Reads exactly `width` decimal digits at `at`, moving past them.
bool readDigits(std::string_view text, size_t& at, size_t width, int& value) {
    if (at + width > text.size()) return false;
    for (size_t i = at; i < at + width; ++i) {
        // Checking every character first also keeps out a minus sign, which from_chars would
        // accept for an int. With widths of 2 and 4 the value cannot overflow.
        if (text[i] < '0' || text[i] > '9') return false;
    }
    std::from_chars(text.data() + at, text.data() + at + width, value);
    at += width;
    return true;
}

bool expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

std::string DateTimeExtension::toText(TimePoint moment) {
    // floor rounds towards the past on both sides of 1970: half a second before it becomes -1,
    // where truncation would give 0, a later moment.
    const std::time_t whole = std::chrono::system_clock::to_time_t(std::chrono::floor<seconds>(moment));
    std::tm local{};
    localtime_r(&whole, &local);
    const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    // The sign is written apart from the digits, because an offset of -30 minutes has 0 whole
    // hours and would lose it. It comes out as -00:30, and -210 as -03:30.
    const int absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offsetMinutes < 0 ? '-' : '+', absolute / 60,
                  absolute % 60);
    return text;
}

std::optional<DateTimeExtension::TimePoint> DateTimeExtension::fromText(std::string_view text) {
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Each step moves `at` only when it succeeds, and the chain stops at the first mismatch, so
    // the fields must stay in the order of the text.
    const bool fields = readDigits(text, at, 4, year) && expect(text, at, '-') && readDigits(text, at, 2, month) &&
                        expect(text, at, '-') && readDigits(text, at, 2, day) && expect(text, at, 'T') &&
                        readDigits(text, at, 2, hour) && expect(text, at, ':') && readDigits(text, at, 2, minute) &&
                        expect(text, at, ':') && readDigits(text, at, 2, second);
    if (!fields) return std::nullopt;
    int offsetMinutes = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else {
        if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
        const int sign = text[at++] == '-' ? -1 : 1;
        int offsetHours = 0, offsetRest = 0;
        if (!readDigits(text, at, 2, offsetHours) || !expect(text, at, ':') || !readDigits(text, at, 2, offsetRest)) {
            return std::nullopt;
        }
        if (offsetHours > 23 || offsetRest > 59) return std::nullopt;
        offsetMinutes = sign * (offsetHours * 60 + offsetRest);
    }
    // Anything left after the offset, even a space, makes the whole text unreadable.
    if (at != text.size()) return std::nullopt;

    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // The two-digit fields still allow values such as month 13 or February 30; ok() rejects those
    // before the date is converted to days. A leap second written as 60 is refused as well.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    // The offset is subtracted to get from local time to UTC: 09:26:53+01:00 becomes 08:26:53.
    const sys_seconds utc = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) - minutes(offsetMinutes);
    // This must come before the cast below, which would overflow for a year such as 9999.
    if (utc < kEarliest || utc > kLatest) return std::nullopt;  // beyond what the clock can hold
    return time_point_cast<system_clock::duration>(utc);
}

DateTimeExtension::TimePoint DateTimeExtension::earliest() {
    return std::chrono::time_point_cast<TimePoint::duration>(kEarliest);
}

DateTimeExtension::TimePoint DateTimeExtension::latest() {
    return std::chrono::time_point_cast<TimePoint::duration>(kLatest);
}

void DateTimeExtension::SaveDate(sl::Prefs& prefs, TimePoint _date, const StringKey& Key) { Key.set(prefs, toText(_date)); }

DateTimeExtension::TimePoint DateTimeExtension::GetSavedDate(const sl::Prefs& prefs, const StringKey& key, TimePoint now) {
    // A key never stored returns now without a warning; only text that fails to parse is logged.
    if (!key.has(prefs)) return now;
    const std::string text = key.get(prefs);
    if (const auto moment = fromText(text)) return *moment;
    sl::logWarn("the stored \"{}\" '{}' is not a date and time from 1678 to 2261 (2025-03-14T09:26:53+01:00); the "
                "reward counts as due",
                key.name(), sl::forLog(text));
    return now;
}
