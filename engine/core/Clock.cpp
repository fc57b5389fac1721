/*
 * Supplies the current time, from the system clock or a replacement, and converts between time
 * points, Unix seconds and text. The setters all end in Set, and Now() reads what it stored under
 * the same mutex. Milliseconds() adds frame time to a stored base while following frames, and
 * otherwise reads Now(). Parsed dates become seconds by plain arithmetic, so the machine's time
 * zone plays no part.
 */
#include "engine/core/Clock.hpp"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "engine/core/Time.hpp"

namespace engine {
namespace {
std::mutex gMutex;
std::function<Clock::TimePoint()> gSource;
std::atomic<bool> gFollowFrames{false};
std::atomic<double> gFrameBaseMs{0};

// Days since 1970-01-01 for a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the end; January and February belong
  // to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Worked for 1970-01-01: the year becomes 1969, era 4, year of era 369, day of year 306, day of
  // era 135080, and 4 * 146097 + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

int DaysInMonth(int y, int mo) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return mo == 2 && leap ? 29 : days[mo - 1];
}

// The month is tested before DaysInMonth indexes its table with it. A leap second, 60, passes and
// later counts as second 0 of the next minute.
bool ValidDate(int y, int mo, int d, int h, int mi, int s) {
  return y >= 1970 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo) && h >= 0 && h <= 23 &&
         mi >= 0 && mi <= 59 && s >= 0 && s <= 60;
}

// "+hh", "+hh:mm" or "+hhmm" (or with '-') to seconds east of UTC; false for anything else.
bool ParseOffset(const std::string& tz, std::int64_t& seconds) {
  if (tz.size() < 3 || (tz[0] != '+' && tz[0] != '-')) return false;
  std::string digits;
  for (std::size_t i = 1; i < tz.size(); ++i) {
    // A colon is accepted only after the two hour digits: "+05:30" leaves "0530" and yields 19800.
    if (tz[i] == ':' && i == 3) continue;
    if (tz[i] < '0' || tz[i] > '9') return false;
    digits += tz[i];
  }
  if (digits.size() != 2 && digits.size() != 4) return false;
  int oh = std::stoi(digits.substr(0, 2));
  int om = digits.size() == 4 ? std::stoi(digits.substr(2, 2)) : 0;
  if (oh > 23 || om > 59) return false;
  seconds = (tz[0] == '+' ? 1 : -1) * static_cast<std::int64_t>(oh * 3600 + om * 60);
  return true;
}
}  // namespace

Clock::TimePoint Clock::Now() {
  std::lock_guard lock(gMutex);
  // Runs with the lock held, so a source must not call Now() or Set() itself.
  if (gSource) return gSource();
  return std::chrono::system_clock::now();
}

void Clock::Set(std::function<TimePoint()> source) {
  std::lock_guard lock(gMutex);
  gSource = std::move(source);
}

void Clock::SetFixed(TimePoint t) {
  Set([t] { return t; });
}

void Clock::Advance(std::chrono::seconds s) {
  // Leaves the clock standing still at the new time, even if it was running before.
  TimePoint t = Now() + s;
  SetFixed(t);
}

void Clock::Reset() { Set({}); }

double Clock::Milliseconds() {
  if (gFollowFrames) return gFrameBaseMs + Time::unscaledTimeAsDouble() * 1000.0;
  return std::chrono::duration<double, std::milli>(Now().time_since_epoch()).count();
}

void Clock::FollowFrames(bool follow) {
  // Stored before the flag, so a thread that sees following switched on also sees its base.
  if (follow) gFrameBaseMs = static_cast<double>(ToUnixSeconds(Now())) * 1000.0;
  gFollowFrames = follow;
}

bool Clock::followsFrames() { return gFollowFrames; }

std::int64_t Clock::ToUnixSeconds(TimePoint t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

Clock::TimePoint Clock::FromUnixSeconds(std::int64_t s) { return TimePoint(std::chrono::seconds(s)); }

std::string Clock::ToIso8601(TimePoint t) {
  std::time_t tt = static_cast<std::time_t>(ToUnixSeconds(t));
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::optional<Clock::TimePoint> Clock::Parse(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail[16] = {0};
  // ISO 8601.
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%15s", &y, &mo, &d, &h, &mi, &s, tail);
  if (n >= 6 && ValidDate(y, mo, d, h, mi, s)) {
    std::int64_t secs =
        DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
    std::string tz = tail;
    // Skip fractional seconds.
    std::size_t pos = 0;
    if (!tz.empty() && tz[0] == '.') {
      pos = 1;
      while (pos < tz.size() && tz[pos] >= '0' && tz[pos] <= '9') ++pos;
    }
    tz = tz.substr(pos);
    if (!tz.empty() && tz != "Z") {
      std::int64_t off = 0;
      if (!ParseOffset(tz, off)) return std::nullopt;
      // A positive offset is ahead of UTC: 12:00+02:00 is 10:00 UTC.
      secs -= off;
    }
    return FromUnixSeconds(secs);
  }
  // The older month-first form.
  char ampm[3] = {0};
  n = std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2s", &mo, &d, &y, &h, &mi, &s, ampm);
  if (n >= 6) {
    std::string ap = ampm;
    // 12 PM stays 12 and 12 AM becomes 0; the range check below needs the hour in 24-hour form.
    if (ap == "PM" || ap == "pm") {
      if (h < 12) h += 12;
    } else if ((ap == "AM" || ap == "am") && h == 12) {
      h = 0;
    }
    if (!ValidDate(y, mo, d, h, mi, s)) return std::nullopt;
    std::int64_t secs =
        DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
    return FromUnixSeconds(secs);
  }
  return std::nullopt;
}

}  // namespace engine
