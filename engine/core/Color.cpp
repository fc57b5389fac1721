#include <cstdio>
#include <cstring>

#include "engine/core/Math.hpp"

namespace engine {

Color Color::Hex(const char* text) {
  if (!text || text[0] != '#') return White();
  unsigned r = 255, g = 255, b = 255, a = 255;
  std::size_t n = std::strlen(text + 1);
  if (n == 6 && std::sscanf(text + 1, "%2x%2x%2x", &r, &g, &b) == 3) return RGBA8(r, g, b);
  if (n == 8 && std::sscanf(text + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) return RGBA8(r, g, b, a);
  return White();
}

}  // namespace engine
