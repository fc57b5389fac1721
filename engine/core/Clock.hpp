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

  // ISO 8601 in UTC, "2026-12-18T12:34:56Z".
  static std::string ToIso8601(TimePoint t);
  // Reads ISO 8601 (with Z or an offset) and, for data written by older builds,
  // "MM/DD/YYYY HH:MM:SS" with an optional AM/PM, taken as UTC.
  static std::optional<TimePoint> Parse(const std::string& text);
  static std::int64_t ToUnixSeconds(TimePoint t);
  static TimePoint FromUnixSeconds(std::int64_t s);
};

}  // namespace engine
