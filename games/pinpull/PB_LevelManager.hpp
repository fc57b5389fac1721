#pragma once
// The root of every level template, in a header of its own: the interface finds the level in play
// by it without the level loader.
#include <string>

#include "games/pinpull/SingletonComponent.hpp"

namespace Quorvale::PinPull {

class PB_LevelManager : public SingletonComponent<PB_LevelManager> {
 public:
  std::string folder = "Pin/Level";
};

}  // namespace Quorvale::PinPull
