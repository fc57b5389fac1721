#pragma once
// The wall clock, injectable so that countdowns across restarts and clock changes can be tested.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  // Replaces the clock (tests, --clock); an empty function restores the system clock.
  static void Set(std::function<TimePoint()> source);
  static void SetFixed(TimePoint t);
  static void Advance(std::chrono::seconds s);
  static void Reset();

  // Milliseconds since 1970-01-01 00:00 UTC, with fractions: the time of animations that run on the wall
  // clock, unscaled and still running while the game is paused. While following frames (headless runs)
  // it is the whole second of Now() when following began plus the frame loop's unscaled time, so that
  // such animations advance by the fixed step and repeat exactly from run to run.
  static double Milliseconds();
  static void FollowFrames(bool follow);
  static bool followsFrames();

  // ISO 8601 in UTC, "2026-12-18T12:34:56Z".
  static std::string ToIso8601(TimePoint t);
  // Reads ISO 8601 (with Z or an offset) and, for data written by older builds,
  // "MM/DD/YYYY HH:MM:SS" with an optional AM/PM, taken as UTC.
  static std::optional<TimePoint> Parse(const std::string& text);
  static std::int64_t ToUnixSeconds(TimePoint t);
  static TimePoint FromUnixSeconds(std::int64_t s);
};

}  // namespace engine
