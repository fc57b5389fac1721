// The ball-sort game's declaration to the hub.
#include "games/ballsort/SortBallTemplate.hpp"
#include "hub/services/GameDeclaration.hpp"

// Its routes through its screens (SortBallTour.cpp).
namespace Quorvale::Tour {
// Declared by hand, so the namespace, name and empty parameter list must match the definition, or
// the link fails.
std::vector<Route> BallSortRoutes();
}

QUORVALE_GAME(ballsort) {
  // Built on the first call and kept until the program exits. The designated initializers must
  // follow the order in which GameDeclaration declares its fields. The registration and route
  // functions are only stored as pointers; nothing calls them here.
  static const Quorvale::GameDeclaration d{
      .id = "Sortball",
      .title = "Ball Sort",
      .order = 0,
      .recentIndex = 1,
      .templ = "Game/SORTBALL",
      .registerGame = &Quorvale::SortBall::RegisterBallSort,
      .skinKinds = {Quorvale::TypeItem::BALL_SB, Quorvale::TypeItem::BG_SB},
      .levelKeys = {{"Sortball level", 1, 301}},
      .tour = {.routes = &Quorvale::Tour::BallSortRoutes,
               .returning = {{"Sortball", "1"},
                             {"Sortball ball skin", "Candy"},
                             {"Sortball background skin", "Default"},
                             {"Sortball ball skin unlock Default", "1"},
                             {"Sortball ball skin unlock Candy", "1"},
                             {"Sortball background skin unlock Default", "1"}}},
  };
  return d;
}
