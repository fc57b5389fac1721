#pragma once
// A game's own way to each of its screens, declared beside the game (GameDeclaration::tour) and walked
// by the layout check (`hub --check-layout`) from a new player's store and from a late one: script
// lines, calls into the game where playing to a popup would take long, and a look at each screen
// reached. Points in script lines are given on the default 540 x 960 frame and scaled to the run's.
//
//   std::vector<Tour::Route> Routes() {
//     Tour::Route r{"ballsort"};
//     r.Run("tap Games/Sortball\nwait 3");
//     r.IfShown("SortBall_Popup", [](Tour::Route& help) {
//       help.Check(Tour::PopupLook("ballsort/first-help", "SortBall_Popup")).Run("tap OK\nwait 0.6");
//     });
//     r.Check(Tour::Look("ballsort/play", {"Interface/TopBar"}, {"Ball"}));
//     return {r};
//   }
//
// A route starts at the hub's menu from whatever the store holds: it may not count on a first run's
// help (a returning player never gets it), so such a help is looked at only when it shows (IfShown).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CallOn.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class SceneObject;
}

namespace Quorvale::Tour {

// What a screen is made of, beyond what the layout check finds by itself.
struct Screen {
  std::string name;                 // "dotpath/levels"
  std::vector<std::string> bars;    // objects (names or path suffixes) that cover the board's edges
  std::vector<std::string> cells;   // name prefixes of the board's cells
  std::vector<std::string> popups;  // popups (their roots) whose content is checked
  std::vector<std::string> hidden;  // what must not show here, by name or "tag:T" (the next piece on an end dialog)
  // Cells that are no objects of their own (a picture's pixels): names and screen rectangles.
  std::function<std::vector<std::pair<std::string, engine::Rect>>()> moreCells;
  // Name prefixes of what the board draws by itself, with no interface object for it: a number in a
  // cell, an arrow on a line. A text stays on the sprite it is drawn on; no two are drawn over each other.
  std::vector<std::string> marks;
};

class Route {
 public:
  struct Step {
    std::string script;          // lines of the hub's script language
    std::function<bool()> call;  // or a call into the game: false when what it calls is not there
    Screen screen;               // or, with a name, a look at what is on screen
    std::string ifShown;         // or, with `then`, steps taken only when this object is active
    std::shared_ptr<Route> then;
  };

  Route() = default;
  explicit Route(std::string routeName) : name(std::move(routeName)) {}

  Route& Run(std::string lines) {
    steps.push_back({std::move(lines), nullptr, {}, {}, nullptr});
    return *this;
  }
  Route& Call(std::function<bool()> fn) {
    steps.push_back({{}, std::move(fn), {}, {}, nullptr});
    return *this;
  }
  Route& Check(Screen screen) {
    steps.push_back({{}, nullptr, std::move(screen), {}, nullptr});
    return *this;
  }
  // Steps for something that shows only now and then (a first run's help, a rating request).
  Route& IfShown(std::string object, const std::function<void(Route&)>& build) {
    auto then = std::make_shared<Route>(name);
    build(*then);
    steps.push_back({{}, nullptr, {}, std::move(object), std::move(then)});
    return *this;
  }

  std::string name;
  std::vector<Step> steps;
};

// What a game declares of its tour: its routes, and what a player who has played it before holds in
// the store besides its level keys (its first run's marks, a level's name kept apart), so that the late
// store (every level key at its high end, then these) is a returning player's. A value that is a whole
// number is stored as an integer, anything else as text, as the script's store-set does.
struct GameTour {
  std::vector<Route> (*routes)() = nullptr;
  std::vector<std::pair<std::string, std::string>> returning{};
};

// Any object by name, active or not.
engine::SceneObject* Any(const std::string& name);
// The active object of that name, else any: popups of one kind share a name.
engine::SceneObject* Shown(const std::string& name);
// Puts a popup away after its look, so that the next one is seen alone.
std::function<bool()> Hide(const std::string& name);
// Shows an object that is made but hidden (a banner), as the game would.
std::function<bool()> Reveal(const std::string& name);

// A look at a screen: its bars and its board's cells; or at a popup on it, with what must not show.
Screen Look(std::string name, std::vector<std::string> bars = {}, std::vector<std::string> cells = {});
Screen PopupLook(std::string name, std::string popup, std::vector<std::string> hidden = {});

// Opens a popup by the game's own call, looks at it alone, and puts it away.
template <class T>
Route& Popup(Route& r, const std::string& game, const std::string& popup, std::function<void(T&)> open,
             float wait = 1.2f) {
  return r.Call(engine::CallOn<T>(std::move(open)))
      .Run("wait " + std::to_string(wait))
      .Check(PopupLook(game + "/" + popup, popup))
      .Call(Hide(popup));
}

}  // namespace Quorvale::Tour
