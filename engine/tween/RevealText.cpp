/*
 * Composes a partly revealed text by counting characters instead of bytes, so that a cut never
 * splits a well-formed UTF-8 sequence. Offset tables locate the cuts in the new text, the old text
 * and the scramble characters.
 */
#include "engine/tween/RevealText.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Byte offsets where each character begins, plus the end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so a two-byte letter adds one offset.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

std::string RevealText(std::string_view from, std::string_view to, float t, const std::function<int(int)>& randomIndex,
                       std::string_view scrambleChars) {
  if (t >= 1.f) return std::string(to);
  const std::vector<std::size_t> toStarts = CharacterStarts(to);
  const int toCount = static_cast<int>(toStarts.size()) - 1;
  const int shown = std::clamp(static_cast<int>(std::lround(std::max(0.f, t) * toCount)), 0, toCount);
  std::string text(to.substr(0, toStarts[shown]));
  if (randomIndex && !scrambleChars.empty()) {
    const std::vector<std::size_t> pool = CharacterStarts(scrambleChars);
    const int poolCount = static_cast<int>(pool.size()) - 1;
    for (int i = shown; i < toCount; ++i) {
      const int pick = std::clamp(randomIndex(poolCount), 0, poolCount - 1);
      text += scrambleChars.substr(pool[pick], pool[pick + 1] - pool[pick]);
    }
    return text;
  }
  const std::vector<std::size_t> fromStarts = CharacterStarts(from);
  const int fromCount = static_cast<int>(fromStarts.size()) - 1;
  // Going from "abcd" to "xy", t = 0.5 gives "xbcd"; an old text's surplus tail stays until t
  // reaches 1.
  if (shown < fromCount) text += from.substr(fromStarts[shown]);
  return text;
}

}  // namespace engine
