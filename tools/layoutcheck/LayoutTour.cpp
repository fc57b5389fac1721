// The routes to every screen: the hub's own, and each game's as the game declares them beside its
// declaration (GameDeclaration::tour), so that a game is toured by being built; and the late store
// the tour also walks from, made from the same declarations.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/Store.hpp"
#include "tools/layoutcheck/LayoutCheck.hpp"

namespace Quorvale::Layout {

namespace {

Route Hub() {
  Route r("hub");
  r.Check(Tour::Look("hub/menu"));
  return r;
}

}  // namespace

std::vector<Route> Routes(const std::vector<const GameDeclaration*>& games) {
  std::vector<Route> routes = {Hub()};
  for (const GameDeclaration* game : games) {
    if (!game->tour.routes) {
      // A route of no steps: the walk counts it as not walked and says so.
      routes.emplace_back(game->id);
      continue;
    }
    for (Route& r : game->tour.routes()) routes.push_back(std::move(r));
  }
  return routes;
}

std::vector<std::pair<std::string, std::string>> LateStore(const std::vector<const GameDeclaration*>& games) {
  std::vector<std::pair<std::string, std::string>> values;
  for (const GameDeclaration* game : games) {
    for (const GameLevelKey& k : game->levelKeys)
      if (k.max != INT_MAX) values.emplace_back(k.key, std::to_string(k.max));
    for (const auto& v : game->tour.returning) values.push_back(v);
  }
  return values;
}

void WriteLateStore(const std::vector<const GameDeclaration*>& games) {
  for (const auto& [key, value] : LateStore(games)) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(value.c_str(), &end, 10);
    const bool whole = !value.empty() && *end == '\0' && errno == 0 && n >= INT_MIN && n <= INT_MAX;
    if (whole)
      engine::Store::SetInt(key, static_cast<int>(n));
    else
      engine::Store::SetString(key, value);
  }
  engine::Log::Info("layout check: the late store holds " + std::to_string(LateStore(games).size()) + " values");
}

}  // namespace Quorvale::Layout
