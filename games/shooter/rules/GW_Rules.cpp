/*
 * Stateless arithmetic for the shooter: results depend on the arguments alone, except that
 * NextRealIndex may also ask the caller's draw function.
 */
#include "games/shooter/rules/GW_Rules.hpp"

#include <charconv>
#include <cmath>

namespace Quorvale::Gunwick::Rules {

Aim AimAt(V2 pivot, V2 touch) {
  Aim r;
  float dx = touch.x - pivot.x, dy = touch.y - pivot.y;
  r.angle = std::atan2(dy, dx) * 57.29578f + 90.f - 3.f;
  // With the pivot at the origin, a touch at (1, 0) gives angle and ez 87; one at (-1, 0) gives
  // angle 267, and the turned body takes ez 180 - 267 - 6 = -93.
  if (touch.x < pivot.x) {
    r.bodyY = 180;
    r.ex = 180;
    r.ez = 180.f - r.angle - 6.f;
  } else {
    r.ez = r.angle;
  }
  return r;
}

V2 Reflect(V2 v, V2 n) {
  float d = v.x * n.x + v.y * n.y;
  return {v.x - 2 * d * n.x, v.y - 2 * d * n.y};
}

Blood BloodFor(int shot) {
  if (shot <= 3) return Blood::Silent;
  if (shot <= 6) return Blood::WithSound;
  return Blood::None;
}

int BulletsFor(int levelNumber, int shots) {
  // For 5 shots, level 30 gives 7 bullets, level 31 gives 6 and level 101 gives 5.
  int margin = levelNumber <= 30 ? 2 : levelNumber <= 100 ? 1 : 0;
  return shots + margin;
}

int NextRealIndex(int newLevelIndex, int recordCount, const std::function<int(int)>& draw) {
  if (recordCount <= 0) return 0;
  if (newLevelIndex < recordCount) return newLevelIndex;
  int d = draw ? draw(recordCount) : 0;
  return d < 0 || d >= recordCount ? 0 : d;
}

std::optional<int> ParseGunId(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  auto b = text.find_first_not_of(blanks);
  if (b == std::string::npos) return std::nullopt;
  auto e = text.find_last_not_of(blanks);
  std::string t = text.substr(b, e - b + 1);
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The end check refuses trailing text such as "7 8".
  if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
  return value;
}

}  // namespace Quorvale::Gunwick::Rules
