#pragma once
// `hub --check-layout [DIR]`: walks the hub and every game to each of their screens (menus, level lists,
// play, pause, the end-of-level and offer popups) by script lines, through the real taps where it can
// and by the game's own call that opens a popup where playing to it would take long, and inspects each
// screen at the frame size given (--size). Prints one line per slip and exits 1 when there is any or a
// screen could not be reached; with DIR, saves a picture of every screen there.
#include <functional>
#include <string>
#include <vector>

#include "tools/layoutcheck/LayoutInspector.hpp"

namespace Quorvale::Layout {

// The way to one game's screens: script lines, calls into the game, and a look at each screen reached.
class Route {
 public:
  struct Step {
    std::string script;          // lines of the hub's script language
    std::function<bool()> call;  // or a call into the game: false when what it calls is not there
    ScreenSpec screen;           // or, with a name, a look at what is on screen
  };
  Route& Run(std::string lines) {
    steps.push_back({std::move(lines), nullptr, {}});
    return *this;
  }
  Route& Call(std::function<bool()> fn) {
    steps.push_back({{}, std::move(fn), {}});
    return *this;
  }
  Route& Check(ScreenSpec screen) {
    steps.push_back({{}, nullptr, std::move(screen)});
    return *this;
  }
  std::string name;
  std::vector<Step> steps;
};

// Every route: the hub's and each built game's.
std::vector<Route> Routes();

// Why pictures could not be saved in `dir` ("" when they can): the nearest folder on its way that
// exists must be a folder the program can create files in. Tried with a file made and removed, since
// permission bits say nothing for root.
std::string PictureFolderProblem(const std::string& dir);

// Runs every route from the hub's menu; the exit code.
int Run(const std::string& pictureDir, const std::function<bool(const std::string&)>& screenshot);

}  // namespace Quorvale::Layout
