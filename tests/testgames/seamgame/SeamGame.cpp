// The smallest game: a tile of its own, a template with a home button and a row of lamps to light
// (Lamps.hpp), and the way back.
#include "engine/core/StaticResets.hpp"
#include "engine/core/Templates.hpp"
#include "hub/services/GameDeclaration.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/UiKit.hpp"
#include "tests/testgames/seamgame/Lamps.hpp"

namespace seamgame {

void Register() {
  engine::Templates::Register("Game/SEAMTEST", [](engine::SceneObject& root) {
    engine::SceneObject& canvas = Quorvale::UiKit::Canvas(root, "SeamCanvas", 5);
    Quorvale::UiKit::FillImage(canvas, "Board", "hub/background");
    Quorvale::UiKit::Button(canvas, "SeamHome", "hub/button_green", {0.5f, 0.5f}, {0, 0}, {400, 160},
                            [] { Quorvale::HubServices::ReturnToHub(); });
    AddLamps(canvas);
  });
  engine::StaticResets::Add("seamgame", ResetLamps);
}

}  // namespace seamgame

QUORVALE_GAME(seamgame) {
  static const Quorvale::GameDeclaration d{
      .id = "SeamTest",
      .title = "Seam Test",
      .order = 14,
      .templ = "Game/SEAMTEST",
      .tile = "hub/coin",  // any picture the hub ships
      .registerGame = &seamgame::Register,
      .levelKeys = {{"SeamTest level", 1, 3}},
  };
  return d;
}
