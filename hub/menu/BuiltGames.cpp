#include "hub/menu/BuiltGames.hpp"

#include <set>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/physics/LayerNames.hpp"
#include "engine/render/Sprite.hpp"
#include "hub/menu/GM_Controller.hpp"
#include "hub/menu/ShopComponent.hpp"
#include "hub/services/GameTable.hpp"

namespace Quorvale {

namespace {
// Errors in the rows of the games registered: a tile that would draw the missing-art checker, a
// physics game that would fall nowhere, and a place or recent index another game holds too (a
// stored recent list would then name the wrong game). Each clashing pair is named once.
int RowErrors(const std::vector<const GameDeclaration*>& games) {
  int errors = 0;
  std::set<std::string> seen;
  std::set<std::pair<std::string, std::string>> clashes;
  for (const GameDeclaration* game : games) {
    const GameRow* row = GameTable::Find(game->id);
    if (!row || !seen.insert(row->id).second) continue;
    const std::string name = "Game \"" + row->id + "\"";
    if (engine::Sprites::Load(row->tile)->placeholder) {
      engine::Log::Error(name + "'s tile picture \"" + row->tile + "\" is not a picture file");
      ++errors;
    }
    if (row->physics && row->gravityY == 0) {
      engine::Log::Error(name + " has physics but declares no gravity");
      ++errors;
    }
    for (const GameRow& other : GameTable::Rows()) {
      if (other.id == row->id) continue;
      const bool samePlace = row->order >= 0 && other.order == row->order;
      const bool sameIndex = row->index >= 0 && other.index == row->index;
      if (!samePlace && !sameIndex) continue;
      if (!clashes.insert(std::minmax(row->id, other.id)).second) continue;
      if (samePlace) {
        engine::Log::Error(name + " and \"" + other.id + "\" both declare the hub place " + std::to_string(row->order));
        ++errors;
      }
      if (sameIndex) {
        engine::Log::Error(name + " and \"" + other.id + "\" both declare the recent-games index " +
                           std::to_string(row->index));
        ++errors;
      }
    }
  }
  return errors;
}
}  // namespace

int RegisterGames(const std::vector<const GameDeclaration*>& games) {
  int errors = 0;
  // Layer names two games disagree on are logged by LayerNames as they are refused.
  const std::size_t layerConflicts = engine::LayerNames::Conflicts().size();
  for (const GameDeclaration* game : games) {
    GameTable::Declare(*game);
    if (game->registerGame) game->registerGame();
  }
  errors += static_cast<int>(engine::LayerNames::Conflicts().size() - layerConflicts);
  for (const GameDeclaration* game : games) {
    if (!GM_Controller::IsGameAvailable(game->id)) {
      const GameRow* row = GameTable::Find(game->id);
      const std::string opens = row && row->templ.empty() ? row->scene : GM_Controller::TemplateOf(game->id);
      engine::Log::Error("Game \"" + game->id + "\" is built but its tile opens nothing: \"" + opens +
                         "\" is not registered");
      ++errors;
    }
    for (TypeItem kind : game->skinKinds)
      if (!GM_Utils::HasSkinOwner(kind)) {
        engine::Log::Error("Game \"" + game->id + "\" declares the skins " + ShopCatalogue::KindName(kind) +
                           " but did not register their owner");
        ++errors;
      }
  }
  return errors + RowErrors(games);
}

}  // namespace Quorvale
