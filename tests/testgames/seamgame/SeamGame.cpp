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

// Its tour: in by its tile, a look at its one screen, and home by its button.
std::vector<Quorvale::Tour::Route> Routes() {
  Quorvale::Tour::Route r("seamtest");
  r.Run("tap Games/SeamTest\nwait 1").Check(Quorvale::Tour::Look("seamtest/play"));
  return {r};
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
      .tour = {.routes = &seamgame::Routes, .returning = {{"SeamTest run", "1"}}},
  };
  return d;
}
