#pragma once
// `hub --check-layout [DIR]`: walks the hub and every game to each of their screens (menus, level lists,
// play, pause, the end-of-level and offer popups) by the routes each game declares (GameTour), through
// the real taps where it can and by the game's own call that opens a popup where playing to it would
// take long, and inspects each screen at the frame size given (--size). Prints one line per slip and
// exits 1 when there is any or a screen could not be reached; with DIR, saves a picture of every screen
// there.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hub/services/GameDeclaration.hpp"
#include "tools/layoutcheck/LayoutInspector.hpp"

namespace Quorvale::Layout {

using Route = Tour::Route;

// Every route: the hub's, then each game's as it declares them, in the order of `games`.
std::vector<Route> Routes(const std::vector<const GameDeclaration*>& games);

// The late store: what a player near each game's last level holds. Every level key at its high end (a
// key without one, such as a best score, is left out), then what each game's tour says a returning
// player holds besides, which may name a level key's value too (the last level, where the high end is
// past it).
std::vector<std::pair<std::string, std::string>> LateStore(const std::vector<const GameDeclaration*>& games);
// Writes it into the open store, as the script's store-set would.
void WriteLateStore(const std::vector<const GameDeclaration*>& games);

// Why pictures could not be saved in `dir` ("" when they can): the nearest folder on its way that
// exists must be a folder the program can create files in. Tried with a file made and removed, since
// permission bits say nothing for root.
std::string PictureFolderProblem(const std::string& dir);

// Runs every route of `games` from the hub's menu; the exit code. `late` says the store was made late
// (WriteLateStore), for the summary line.
int Run(const std::vector<const GameDeclaration*>& games, bool late, const std::string& pictureDir,
        const std::function<bool(const std::string&)>& screenshot);

}  // namespace Quorvale::Layout
