#pragma once
// A monkey level as its two files hold it: the record (monkeys and targets) and the layout of the
// level template (MonkeyLayout.hpp). Reading and checking are pure functions, so the game, the tools
// and the fuzzers share them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/monkey/rules/MonkeyLayout.hpp"

namespace Quorvale::Monkey {

struct Level {
  int level = 0;
  int rescueOrigin = 0;
  int rescue2 = 0;
  int rescueTarget = 0;
  int background = 1;
};

template <class T>
struct ReadResult {
  std::optional<T> value;
  std::string error;  // why there is none
};

ReadResult<Level> ReadLevel(std::string_view text);
ReadResult<Layout> ReadLayout(std::string_view text);
// Empty when the record can be played with `backgrounds` backgrounds listed; else the reason.
std::string Validate(const Level& level, int backgrounds);
// Empty when the layout fits its record; else the reason.
std::string Validate(const Layout& layout, const Level& level);

std::string WriteLevel(const Level& level);
std::string WriteLayout(const Layout& layout);

}  // namespace Quorvale::Monkey
