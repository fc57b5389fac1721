// Reading and writing wall-clock times as stored by current and older builds.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/Time.hpp"

namespace {

using engine::Clock;

// Checks Clock by feeding it texts, second counts and substitute time sources and comparing what
// comes back. Each parameterised row pairs a text with the UTC form it must parse to, or null for
// a refusal, so Parse and ToIso8601 are exercised together. The tests after it change the clock's
// shared static state, and those that do so end with Reset so that the next test starts from the
// ordinary clock.
struct ParseCase {
  const char* text;
  const char* utc;  // the same instant as ISO 8601 in UTC, or null when it must not parse
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ClockParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ClockParseTest, ReadsTheInstantOrRefuses) {
  const ParseCase c = GetParam();
  std::optional<Clock::TimePoint> t = Clock::Parse(c.text);
  if (!c.utc) {
    // The streamed text is evaluated only when the expectation fails, which is exactly when t
    // holds a value, so the dereference never meets an empty optional.
    EXPECT_FALSE(t.has_value()) << Clock::ToIso8601(*t);
    return;
  }
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(Clock::ToIso8601(*t), c.utc);
}

// A zone offset is taken away to reach UTC: 12:34:56+02:00 gives 10:34:56, and 01:04:05-05:30
// gives 06:34:05. Without a zone the text counts as UTC, and fractions of a second are dropped.
// Slashed dates put the month first, so 18/12/2026 is refused as month 18. With AM or PM, 12 AM is
// hour 0 and 12 PM is hour 12.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClockParseTest,
    ::testing::Values(ParseCase{"2026-12-18T12:34:56Z", "2026-12-18T12:34:56Z"},
                      ParseCase{"2026-12-18T12:34:56.250Z", "2026-12-18T12:34:56Z"},
                      ParseCase{"2026-12-18T12:34:56", "2026-12-18T12:34:56Z"},
                      ParseCase{"2026-12-18T12:34:56+02:00", "2026-12-18T10:34:56Z"},
                      ParseCase{"2026-12-18T01:04:05-05:30", "2026-12-18T06:34:05Z"},
                      ParseCase{"2026-12-18T01:04:05+0530", "2026-12-17T19:34:05Z"},
                      ParseCase{"2026-12-31T23:30:00-01:00", "2027-01-01T00:30:00Z"},
                      ParseCase{"2028-02-29T00:00:00Z", "2028-02-29T00:00:00Z"},
                      ParseCase{"12/18/2026 13:05:09", "2026-12-18T13:05:09Z"},
                      ParseCase{"12/18/2026 1:05:09 PM", "2026-12-18T13:05:09Z"},
                      ParseCase{"12/18/2026 12:05:09 PM", "2026-12-18T12:05:09Z"},
                      ParseCase{"12/18/2026 12:05:09 AM", "2026-12-18T00:05:09Z"},
                      ParseCase{"1/2/2027 9:00:00 am", "2027-01-02T09:00:00Z"}, ParseCase{"", nullptr},
                      ParseCase{"garbage", nullptr}, ParseCase{"2026-12-18", nullptr},
                      ParseCase{"2026-13-18T00:00:00Z", nullptr}, ParseCase{"2026-02-30T00:00:00Z", nullptr},
                      ParseCase{"2027-02-29T00:00:00Z", nullptr}, ParseCase{"2026-12-18T24:00:00Z", nullptr},
                      ParseCase{"2026-12-18T12:34:56Q", nullptr}, ParseCase{"2026-12-18T12:34:56+25:00", nullptr},
                      ParseCase{"18/12/2026 10:00:00", nullptr}, ParseCase{"12/18/2026", nullptr}));

TEST(ClockTest, Iso8601RoundTrips) {
  for (std::int64_t s : {0LL, 951782400LL /* 2000-02-29 */, 1797510896LL, 4102444799LL /* 2099-12-31 */}) {
    Clock::TimePoint t = Clock::FromUnixSeconds(s);
    std::string text = Clock::ToIso8601(t);
    std::optional<Clock::TimePoint> back = Clock::Parse(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(Clock::ToUnixSeconds(*back), s) << text;
  }
  // A round trip alone would also pass if both directions shared the same error, so one instant is
  // pinned to its known text.
  EXPECT_EQ(Clock::ToIso8601(Clock::FromUnixSeconds(951782400)), "2000-02-29T00:00:00Z");
}

TEST(ClockTest, FixedClockAdvancesOnlyWhenTold) {
  Clock::SetFixed(Clock::FromUnixSeconds(1000));
  EXPECT_EQ(Clock::ToUnixSeconds(Clock::Now()), 1000);
  Clock::Advance(std::chrono::hours(25));
  // 25 hours are 90000 s, so the fixed clock must read 91000, having moved past a whole day.
  EXPECT_EQ(Clock::ToUnixSeconds(Clock::Now()), 1000 + 25 * 3600);
  Clock::Reset();
  EXPECT_GT(Clock::ToUnixSeconds(Clock::Now()), 1700000000);
}

// The millisecond clock: the wall clock with fractions, or, while following frames, the whole second it
// began at plus the frames' unscaled time (not scaled, not the wall clock's moves).
TEST(ClockTest, MillisecondsFollowTheWallClockOrTheFrames) {
  engine::Time::Reset();
  Clock::Set([] { return Clock::FromUnixSeconds(1000) + std::chrono::microseconds(2500); });
  Clock::FollowFrames(false);
  EXPECT_DOUBLE_EQ(Clock::Milliseconds(), 1'000'002.5);

  Clock::FollowFrames(true);
  EXPECT_TRUE(Clock::followsFrames());
  EXPECT_DOUBLE_EQ(Clock::Milliseconds(), 1'000'000.0);
  engine::Time::SetTimeScale(0);  // a paused game: the clock still runs
  for (int i = 0; i < 3; ++i) engine::Time::BeginFrame(0.25f);
  // This hour moves only the wall clock. The three frames of 0.25 s account for the 750 ms
  // expected next, and the hour shows up once following ends.
  Clock::Advance(std::chrono::hours(1));
  EXPECT_DOUBLE_EQ(Clock::Milliseconds(), 1'000'750.0);

  Clock::FollowFrames(false);
  EXPECT_DOUBLE_EQ(Clock::Milliseconds(), (1000.0 + 3600) * 1000 + 2.5);
  Clock::Reset();
  engine::Time::Reset();
}

}  // namespace
