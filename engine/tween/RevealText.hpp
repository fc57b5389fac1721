#pragma once
// The text a text tween shows part way: the characters of the new text are revealed from the
// left, and the rest shows the old text or, scrambling, random characters.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// At progress t (0..1) the first round(t × n) characters of `to` (n characters, UTF-8 aware),
// followed by: with `randomIndex`, random characters of `scrambleChars` up to n in all; without,
// what `from` holds beyond them. t = 1 gives `to` exactly. randomIndex(k) answers 0 .. k-1.
std::string RevealText(std::string_view from, std::string_view to, float t,
                       const std::function<int(int)>& randomIndex = {}, std::string_view scrambleChars = "0123456789");

}  // namespace engine
