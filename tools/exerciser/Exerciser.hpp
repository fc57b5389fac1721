#pragma once
// The random-touch exerciser: the real hub in this process, headless, driven by random taps, drags,
// holds and back keys that lean towards the buttons on screen, into every built game through its
// hub tile and out again, with stand-in advertisements that fail, succeed and are closed early.
// It leans towards the paths faults hide in: a button tapped twice at once, a second button tapped
// while the first one's popup is still moving, an advertisement's button followed at once by one that
// leaves the screen (Replay, Home, Back), and the back key straight after a tap.
//
// Every event is a line of the hub's script language and the run is the hub's own run of that
// script: the same start (a headless display, the clock following the frames, the seed), the same
// frames between lines, and each next line chosen from the state the replay reaches at that line.
// So `hub --headless --seed S --ads SPEC --script FILE` replays a failing run exactly, to the frame.
//
// What a run counts is what happened: a game entry is counted when the game's object or its own
// scene has opened (the hub's current game), not when its tile is tapped. A "screen" is what the
// player could press: the active scene's name and the set of panels that hold the active buttons on
// screen, a panel named by a button's parent and grandparent ("LoseGame/Panel"), so that a popup adds
// its own panel and a level list is one panel however many levels it shows. Screens are counted per
// game: the distinct screens seen while that game, or the hub ("hub"), was current.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hub/services/GameDeclaration.hpp"

namespace Quorvale::Exercise {

// A stored whole number and the values it may hold: the games' level keys and any the caller adds.
using KeyBound = GameLevelKey;

struct RunOptions {
  std::uint64_t seed = 1;
  int events = 500;
  std::filesystem::path dataDir;    // fresh and empty
  std::filesystem::path reproFile;  // the script so far, kept up to date after every event
  std::filesystem::path dumpFile;   // where the objects are dumped at the end; none when empty
  std::filesystem::path resourceDir;
  std::vector<std::string> gameTiles;  // the hub tile of every built game
  std::vector<KeyBound> bounds;        // the games' level keys, and any the caller adds
};

// What a run found; `failure` is empty when every invariant held.
struct RunResult {
  std::string failure;
  int events = 0;
  int backKeys = 0;  // of the events, back keys
  long long frames = 0;
  std::map<std::string, int> entries;                    // game id: entries its own scene confirmed
  std::map<std::string, std::set<std::string>> screens;  // game id ("hub" for the menu): screens seen

  int gameEntries() const;
  // One line of counts, then the failure, then a line per screen; read back by Parse.
  std::string Serialise() const;
  static bool Parse(const std::string& text, RunResult& out);
};

// The advertisement behaviour a seed plays with (its --ads value).
std::string AdsFor(std::uint64_t seed);

// One run in this process; expects a process of its own (the hub's statics start fresh).
RunResult Run(const RunOptions& options);

}  // namespace Quorvale::Exercise
