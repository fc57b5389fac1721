/*
 * Formats a count of seconds: 75 reads 01:15 as MM:SS but 75 as SS, where minutes are not split
 * off.
 */
#include "games/light/rules/LightClockText.hpp"

#include <cstdio>

namespace Quorvale::Brenlow::Puzzle {

namespace {
std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}
}  // namespace

std::optional<std::string> ClockText(int timeCount, const std::string& format) {
  if (format == "MM:SS") {
    std::string t = TwoDigits(timeCount / 60) + ":" + TwoDigits(timeCount % 60);
    // 29 is already red; 30 is still plain.
    if (timeCount < 30) t = "<color=red>" + t + "</color>";
    return t;
  }
  if (format == "SS") return TwoDigits(timeCount);
  return std::nullopt;
}

}  // namespace Quorvale::Brenlow::Puzzle
