#include "hub/menu/BuiltGames.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/LayerNames.hpp"
#include "hub/menu/GM_Controller.hpp"
#include "hub/menu/ShopComponent.hpp"
#include "hub/services/GameTable.hpp"

namespace Quorvale {

int RegisterGames(const std::vector<const GameDeclaration*>& games) {
  int errors = 0;
  // Layer names two games disagree on are logged by LayerNames as they are refused.
  const std::size_t layerConflicts = engine::LayerNames::Conflicts().size();
  for (const GameDeclaration* game : games) {
    if (!GameTable::Find(game->id)) GameTable::AddExtra({game->id, -1, game->templ, false, 0, 0, game->label});
    if (game->registerGame) game->registerGame();
  }
  errors += static_cast<int>(engine::LayerNames::Conflicts().size() - layerConflicts);
  for (const GameDeclaration* game : games) {
    if (!GM_Controller::IsGameAvailable(game->id)) {
      engine::Log::Error("Game \"" + game->id + "\" is built but its tile opens nothing: \"" +
                         GM_Controller::TemplateOf(game->id) + "\" is not registered");
      ++errors;
    }
    for (TypeItem kind : game->skinKinds)
      if (!GM_Utils::HasSkinOwner(kind)) {
        engine::Log::Error("Game \"" + game->id + "\" declares the skins " + ShopCatalogue::KindName(kind) +
                           " but did not register their owner");
        ++errors;
      }
  }
  return errors;
}

}  // namespace Quorvale
