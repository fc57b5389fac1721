#include <strings.h>

#include <cstdio>
#include <cstring>

#include "engine/core/Math.hpp"

namespace engine {

namespace {
// The colour names rich text may use in place of "#rrggbb".
struct Named {
  const char* name;
  unsigned r, g, b;
};
constexpr Named kNamed[] = {{"black", 0, 0, 0},       {"blue", 0, 0, 255},     {"cyan", 0, 255, 255},
                            {"green", 0, 128, 0},     {"grey", 128, 128, 128}, {"gray", 128, 128, 128},
                            {"magenta", 255, 0, 255}, {"orange", 255, 165, 0}, {"red", 255, 0, 0},
                            {"white", 255, 255, 255}, {"yellow", 255, 235, 4}};
}  // namespace

Color Color::Hex(const char* text) {
  if (text && text[0] != '#')
    for (const Named& n : kNamed)
      if (strcasecmp(text, n.name) == 0) return RGBA8(n.r, n.g, n.b);
  if (!text || text[0] != '#') return White();
  unsigned r = 255, g = 255, b = 255, a = 255;
  std::size_t n = std::strlen(text + 1);
  if (n == 6 && std::sscanf(text + 1, "%2x%2x%2x", &r, &g, &b) == 3) return RGBA8(r, g, b);
  if (n == 8 && std::sscanf(text + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) return RGBA8(r, g, b, a);
  return White();
}

}  // namespace engine
