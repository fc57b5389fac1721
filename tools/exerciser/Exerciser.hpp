#pragma once
// The random-touch exerciser: the real hub in this process, headless, driven by random taps, drags,
// holds and back keys that lean towards the buttons on screen, into every built game through its
// hub tile and out again, with stand-in advertisements that fail, succeed and are closed early.
// Every event is a line of the hub's script language, so a failing run is replayed exactly by
// `hub --headless --seed S --ads SPEC --script FILE`.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Quorvale::Exercise {

struct RunOptions {
  std::uint64_t seed = 1;
  int events = 500;
  std::filesystem::path dataDir;    // fresh and empty
  std::filesystem::path reproFile;  // the script so far, rewritten after every event
  std::filesystem::path resourceDir;
  std::vector<std::string> gameTiles;  // the hub tile of every built game
};

// What a run found; empty when every invariant held.
struct RunResult {
  std::string failure;
  int events = 0;
  long long frames = 0;
  int gameEntries = 0;  // taps on a game's hub tile
};

// The advertisement behaviour a seed plays with (its --ads value).
std::string AdsFor(std::uint64_t seed);

// One run in this process; expects a process of its own (the hub's statics start fresh).
RunResult Run(const RunOptions& options);

}  // namespace Quorvale::Exercise
