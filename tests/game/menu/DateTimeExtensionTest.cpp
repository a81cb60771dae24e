// The stored form of the reward's due time: one text on every machine, read
// back to the same moment in any time zone, and nothing else read as a date.
#include "game/menu/DateTimeExtension.h"

#include "engine/prefs/Prefs.h"
#include "game/state/Keys.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

const Clock::time_point kMoment = Clock::from_time_t(1741944413);  // 2025-03-14 09:26:53 UTC

// Runs the test in a time zone given as a POSIX rule, and puts the machine's back.
class InTimeZone {
public:
    explicit InTimeZone(const char* rule) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", rule, 1);
        ::tzset();
    }
    ~InTimeZone() {
        if (previous_) {
            ::setenv("TZ", previous_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(DateTimeExtension, WritesLocalTimeWithItsOffsetAndReadsTheSameMomentAnywhere) {
    struct Case {
        const char* zone;
        const char* text;
    };
    const Case cases[] = {{"UTC0", "2025-03-14T09:26:53+00:00"},
                          {"IST-5:30", "2025-03-14T14:56:53+05:30"},
                          {"PST8", "2025-03-14T01:26:53-08:00"},
                          {"NST3:30", "2025-03-14T05:56:53-03:30"}};
    for (const Case& c : cases) {
        std::string written;
        {
            InTimeZone zone(c.zone);
            written = DateTimeExtension::toText(kMoment + 900ms);
        }
        EXPECT_EQ(written, c.text) << c.zone << ": fractions of a second are dropped";
        InTimeZone elsewhere("JST-9");
        EXPECT_EQ(DateTimeExtension::fromText(written), kMoment) << c.zone;
    }
    EXPECT_EQ(DateTimeExtension::fromText("2025-03-14T09:26:53Z"), kMoment);
    EXPECT_EQ(DateTimeExtension::fromText("2024-02-29T00:00:00Z"), Clock::from_time_t(1709164800));
    EXPECT_EQ(DateTimeExtension::fromText("1969-12-31T23:59:59Z"), Clock::from_time_t(-1));
    EXPECT_EQ(DateTimeExtension::fromText("1678-01-01T00:00:00Z"), DateTimeExtension::earliest());
    EXPECT_EQ(DateTimeExtension::fromText("2261-12-31T23:59:59Z"), DateTimeExtension::latest());
    EXPECT_EQ(DateTimeExtension::fromText("2262-01-01T00:59:59+01:00"), DateTimeExtension::latest());
}

TEST(DateTimeExtension, ReadsNothingButTheStoredForm) {
    const char* refused[] = {
        "",
        "14/03/2025 09:26:53",          // a culture's date form
        "3/14/2025 9:26:53 AM",
        "2025-03-14 09:26:53+01:00",    // no T
        "2025-03-14T09:26:53",          // no offset
        "2025-03-14T09:26:53.5+01:00",  // fractions are never written
        "2025-03-14T09:26:53+1:00",
        "2025-03-14T09:26:53+01:00 ",
        "2025-13-01T00:00:00Z",
        "2025-02-29T00:00:00Z",         // not a leap year
        "2025-03-14T24:00:00Z",
        "2025-03-14T09:60:00Z",
        "2025-03-14T09:26:60Z",
        "2025-03-14T09:26:53+24:00",
        "+025-03-14T09:26:53Z",
        // Beyond what the clock's nanoseconds can hold.
        "1600-01-01T00:00:00Z",
        "9999-12-31T23:59:59Z",
        "1677-12-31T23:59:59Z",
        "2262-01-01T00:00:00Z",
        "2261-12-31T23:59:59-01:00",
    };
    for (const char* text : refused) EXPECT_FALSE(DateTimeExtension::fromText(text)) << "'" << text << "'";
}

TEST(DateTimeExtension, AnAbsentOrUnreadableStoredDateIsNow) {
    auto prefs = sl::Prefs::inMemory();
    const Clock::time_point now = kMoment + 3h;
    EXPECT_EQ(DateTimeExtension::GetSavedDate(*prefs, keys::SavedDate, now), now);
    prefs->setString("SavedDate", "vendredi 14 mars 2025");
    EXPECT_EQ(DateTimeExtension::GetSavedDate(*prefs, keys::SavedDate, now), now);
    DateTimeExtension::SaveDate(*prefs, kMoment + 24h, keys::SavedDate);
    EXPECT_EQ(DateTimeExtension::GetSavedDate(*prefs, keys::SavedDate, now), kMoment + 24h);
}

// A stored text of any size or content gives one short line with nothing a
// terminal would obey.
TEST(DateTimeExtension, AnUnreadableStoredDateIsLoggedShortAndEscaped) {
    auto prefs = sl::Prefs::inMemory();
    prefs->setString("SavedDate", "\x1b[2J\x1b]0;owned\x07" + std::string(1 << 20, 'x'));
    sl::test::LogCapture log;
    DateTimeExtension::GetSavedDate(*prefs, keys::SavedDate, kMoment);
    const std::vector<std::string> lines = log.problems();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(lines[0].size(), 300u);
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
    EXPECT_NE(lines[0].find("\\x1b[2J\\x1b]0;owned\\x07xxx"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("(1048590 bytes)"), std::string::npos) << lines[0];
}

}  // namespace
