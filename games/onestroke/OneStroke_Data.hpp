#pragma once
// The three backgrounds of a level button.
#include <string>

namespace Quorvale::OneStroke {

struct OneStroke_Data {
  std::string btnLockedSprite = "onestroke/art/level_locked";
  std::string btnPassedSprite = "onestroke/art/level_passed";
  std::string btnCurrentSprite = "onestroke/art/level_current";
};

}  // namespace Quorvale::OneStroke
