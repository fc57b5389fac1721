// The ball-sort game's declaration to the hub.
#include "games/ballsort/SortBallTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(ballsort) {
  static const Quorvale::GameDeclaration d{"Sortball",
                                           &Quorvale::SortBall::RegisterBallSort,
                                           {Quorvale::TypeItem::BALL_SB, Quorvale::TypeItem::BG_SB},
                                           {{"Sortball level", 1, 301}}};
  return d;
}
