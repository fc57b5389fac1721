// The monkey rope game's declaration to the hub.
#include "games/monkey/Monkey.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(monkey) {
  static const Quorvale::GameDeclaration d{
      "Monkey", &Quorvale::Monkey::RegisterMonkey, {}, {{"MONKEY LEVEL CURRENT", 0, 350}}};
  return d;
}
