// The one-stroke game's declaration to the hub.
#include "games/onestroke/OneStroke_Template.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(onestroke) {
  static const Quorvale::GameDeclaration d{
      .id = "Onestroke",
      .title = "One Stroke",
      .order = 8,
      .recentIndex = 0,
      .templ = "Game/ONESTROKE",
      .registerGame = &Quorvale::OneStroke::RegisterOneStroke,
      .levelKeys = {{"OneStroke Unlocked", 1, 758}},
  };
  return d;
}
