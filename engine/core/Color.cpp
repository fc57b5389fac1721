/*
 * Turns text into a colour: either a name from a fixed table, in any letter case, or '#' with 3, 6
 * or 8 hex digits. TryParse writes its output only on success, and Hex relies on it to answer
 * white for text that is null or cannot be read.
 */
#include <strings.h>

#include <cstring>

#include "engine/core/Math.hpp"

namespace engine {

namespace {
// The colour names rich text may use in place of "#rrggbb".
struct Named {
  const char* name;
  unsigned r, g, b;
};
constexpr Named kNamed[] = {
    {"aqua", 0, 255, 255},    {"black", 0, 0, 0},       {"blue", 0, 0, 255},          {"brown", 165, 42, 42},
    {"cyan", 0, 255, 255},    {"darkblue", 0, 0, 160},  {"fuchsia", 255, 0, 255},     {"green", 0, 128, 0},
    {"grey", 128, 128, 128},  {"gray", 128, 128, 128},  {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},
    {"magenta", 255, 0, 255}, {"maroon", 128, 0, 0},    {"navy", 0, 0, 128},          {"olive", 128, 128, 0},
    {"orange", 255, 165, 0},  {"purple", 128, 0, 128},  {"red", 255, 0, 0},           {"silver", 192, 192, 192},
    {"teal", 0, 128, 128},    {"white", 255, 255, 255}, {"yellow", 255, 235, 4},
};

// The value 0 to 15 of one digit, or -1 for any other character, which TryParse takes as failure.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::TryParse(const char* text, Color& out) {
  if (!text) return false;
  if (text[0] != '#') {
    for (const Named& n : kNamed)
      if (strcasecmp(text, n.name) == 0) {
        out = RGBA8(static_cast<int>(n.r), static_cast<int>(n.g), static_cast<int>(n.b));
        return true;
      }
    return false;
  }
  const char* hex = text + 1;
  const std::size_t n = std::strlen(hex);
  // Checked before the digits are read, which keeps the loop within the eight places of v.
  if (n != 3 && n != 6 && n != 8) return false;
  int v[8] = {};
  for (std::size_t i = 0; i < n; ++i)
    if ((v[i] = HexDigit(hex[i])) < 0) return false;
  if (n == 3) {
    // For example, 'a' is 10, and 10 * 17 = 170 = 0xaa.
    out = RGBA8(v[0] * 17, v[1] * 17, v[2] * 17);  // #rgb is #rrggbb with each digit twice
    return true;
  }
  // Without a fourth pair the colour is opaque: "#ff8000" gives 255, 128, 0, 255.
  out = RGBA8(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], n == 8 ? v[6] * 16 + v[7] : 255);
  return true;
}

Color Color::Hex(const char* text) {
  Color c;
  return TryParse(text, c) ? c : White();
}

}  // namespace engine
