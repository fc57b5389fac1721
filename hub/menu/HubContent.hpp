#pragma once
// Everything the hub program registers before its first frame: the stand-in advertisements, the
// crash log, the engine's systems, the hub's scenes and templates, and every built game.
#include <vector>

#include "hub/services/AdService.hpp"
#include "hub/services/GameDeclaration.hpp"

namespace Quorvale {

struct HubContentOptions {
  bool headless = false;
  AdBehaviour ads;  // how the stand-in advertisements behave
  // The games to register: the program's built-game list (Quorvale::BuiltGames()), given by the
  // executable that links one.
  const std::vector<const GameDeclaration*>* games = nullptr;
};

void RegisterHubContent(HubContentOptions options);

}  // namespace Quorvale
