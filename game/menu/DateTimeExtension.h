// The daily reward's due time as stored text. A moment is written as the local
// date and time with its offset from UTC, in ISO 8601 to the whole second
// ("2025-03-14T09:26:53+01:00"), the same on every machine whatever its
// language or region, and read back to the same moment in any time zone.
// Fractions of a second are dropped when written: a stored moment is never
// later than the one given.
//
// Only moments the clock can hold are read: the years 1678 to 2261 (the
// clock counts nanoseconds in 64 bits, about 292 years either side of 1970).
// A stored or given date outside them would overflow it; it reads as no date.
#pragma once

#include "game/state/KeyTypes.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sl {
class Prefs;
}

class DateTimeExtension {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The first and the last moment a stored date may name.
    static TimePoint earliest();  // 1678-01-01T00:00:00Z
    static TimePoint latest();    // 2261-12-31T23:59:59Z

    // The stored form of `moment`, in the machine's local time zone.
    static std::string toText(TimePoint moment);
    // The moment a stored text names; nullopt unless it is exactly the stored
    // form (an offset of "Z" is read as UTC too), a real date and time, and
    // within earliest() .. latest().
    static std::optional<TimePoint> fromText(std::string_view text);

    // Stores `_date` under `Key` in the stored form.
    static void SaveDate(sl::Prefs& prefs, TimePoint _date, const StringKey& Key);
    // The moment stored under `key`; `now` when nothing is stored, or when the
    // text cannot be read (said once in the log): an unreadable due time counts
    // as due.
    static TimePoint GetSavedDate(const sl::Prefs& prefs, const StringKey& key, TimePoint now);
};
