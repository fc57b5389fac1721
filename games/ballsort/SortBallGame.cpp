// The ball-sort game's declaration to the hub.
#include "games/ballsort/SortBallTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

QUORVALE_GAME(ballsort) {
  static const Quorvale::GameDeclaration d{
      .id = "Sortball",
      .title = "Ball Sort",
      .order = 0,
      .recentIndex = 1,
      .templ = "Game/SORTBALL",
      .registerGame = &Quorvale::SortBall::RegisterBallSort,
      .skinKinds = {Quorvale::TypeItem::BALL_SB, Quorvale::TypeItem::BG_SB},
      .levelKeys = {{"Sortball level", 1, 301}},
  };
  return d;
}
