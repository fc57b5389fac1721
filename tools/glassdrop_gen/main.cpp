// glassdrop_gen solve RESOURCES FIRST LAST   finds drops that win each layout, writes "_solution"
// glassdrop_gen verify RESOURCES [FIRST LAST] replays each stored solution; exit 1 naming a failure
//
// Every candidate is played from the level's set-up through the game's own components.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "games/glassdrop/SD_LevelPlayer.hpp"
#include "games/glassdrop/Shardrop.hpp"
#include "games/glassdrop/rules/LevelRecord.hpp"

namespace fs = std::filesystem;
using namespace Quorvale::Shardrop;
using Json = nlohmann::ordered_json;

namespace {

// Called once by main, before any level runs. The store sits in the scratch data folder, which
// main removes at the end.
void Boot(const fs::path& resources, const fs::path& data) {
  engine::Paths::SetResourceDir(resources);
  engine::Paths::SetDataDir(data);
  engine::Store::Open(data / "store.db");
  engine::Screen::SetSize(540, 960);
  // Only the presence of GLASSDROP_LOG counts, so even an empty value turns on debug output.
  engine::Log::SetPrintLevel(std::getenv("GLASSDROP_LOG") ? engine::LogLevel::Debug : engine::LogLevel::Error);
}

// Runs before each play, so one candidate does not start from what the last one left behind. The
// fixed seed gives every candidate the same random start, which keeps their scores comparable. The
// resets come first, then the systems, loader and game are put in place again.
void Fresh() {
  engine::ResetEngineState();
  engine::StaticResets::RunAll();
  engine::Templates::Reset();
  engine::Random::InitState(7);
  engine::InstallDefaultSystems(false);
  engine::TemplateLoader::Install();
  engine::TemplateLoader::ClearCache();
  RegisterShardrop();
}

// A level that cannot be set up comes back as a result with `error` filled in, so callers have to
// look at that as well as at `won`.
PlayResult Run(int level, const std::vector<Drop>& drops, float timeout) {
  Fresh();
  if (!SD_LevelPlayer::StartLevel(level)) {
    PlayResult r;
    r.error = "level " + std::to_string(level) + " does not set up";
    return r;
  }
  return SD_LevelPlayer::Play(drops, timeout);
}

// Gives 0 both for a record that does not parse and for one without balls; Solve gives up on
// either.
int BallsOf(const fs::path& resources, int level) {
  std::ifstream in(resources / "Shardrop" / ("lvl" + std::to_string(level) + ".json"));
  std::stringstream ss;
  ss << in.rdbuf();
  std::string err;
  auto l = ParseLevel(ss.str(), &err);
  return l ? static_cast<int>(l->balls.size()) : 0;
}

// Not the file BallsOf reads: the ball count comes from the record in Shardrop, while the solution
// is kept in the layout under Shardrop/Levels.
fs::path LayoutOf(const fs::path& resources, int level) {
  return resources / "Shardrop" / "Levels" / ("lvl" + std::to_string(level) + ".json");
}

// Greedy: each next drop is the column that leaves the fewest glasses standing.
bool Solve(const fs::path& resources, int level) {
  int balls = BallsOf(resources, level);
  if (balls == 0) {
    std::fprintf(stderr, "level %d: no balls\n", level);
    return false;
  }
  std::vector<Drop> drops;
  for (int k = 0; k < balls; ++k) {
    // Drops are 2.5 s apart: 0.6, 3.1, 5.6 and so on.
    float at = k == 0 ? 0.6f : drops.back().at + 2.5f;
    Drop best{};
    // Higher than any real count of glasses, so the first column tried always replaces the empty
    // `best`.
    int bestLeft = 1 << 20;
    bool bestWon = false;
    // 89 columns from -4.4 to 4.4. The bound is slightly past 4.4 because adding 0.1f repeatedly
    // drifts, and the last column could otherwise be lost.
    for (float x = -4.4f; x <= 4.41f; x += 0.1f) {
      std::vector<Drop> trial = drops;
      // Rounding to hundredths removes that drift from the stored x.
      trial.push_back({std::round(x * 100) / 100, at});
      // Scored by its worst neighbour: a drop that only works at one exact x or moment is not kept.
      PlayResult r;
      // Starts true because the runs below are combined with "and": one losing neighbour makes the
      // whole column a loss.
      r.won = true;
      // Three positions times two moments, the second one frame later, make six runs per column.
      // Only the newest drop is nudged; the earlier ones stay as chosen.
      for (float dx : {0.f, -0.03f, 0.03f})
        for (float dt : {0.f, 1.f / 60.f}) {
          std::vector<Drop> nudged = trial;
          nudged.back().x += dx;
          nudged.back().at += dt;
          // Stops 0.1 s before the next drop would be due, so the score shows what this drop
          // leaves for the next one.
          PlayResult n = Run(level, nudged, at + 2.4f);
          if (!n.error.empty()) {
            std::fprintf(stderr, "level %d: %s\n", level, n.error.c_str());
            return false;
          }
          r.won = r.won && n.won;
          r.glassesLeft = std::max(r.glassesLeft, n.glassesLeft);
        }
      // A win beats any loss, then fewer glasses left, then the column nearer the centre. With
      // equal wins and glasses, x 0.5 replaces -1.2.
      bool better = (r.won && !bestWon) || (r.won == bestWon && r.glassesLeft < bestLeft) ||
                    (r.won == bestWon && r.glassesLeft == bestLeft && std::fabs(trial.back().x) < std::fabs(best.x));
      if (better) {
        best = trial.back();
        bestLeft = r.glassesLeft;
        bestWon = r.won;
      }
    }
    drops.push_back(best);
    std::printf("level %d drop %d: x %.2f at %.2f, glasses left %d\n", level, k + 1, best.x, best.at, bestLeft);
    // Replays the chosen drops without nudges and with 8 s to settle. This run, not the column
    // score, decides whether the level is solved, so the search can end with balls to spare.
    PlayResult full = Run(level, drops, drops.back().at + 8.f);
    if (full.won) {
      std::ifstream in(LayoutOf(resources, level));
      Json layout = Json::parse(in);
      Json sol;
      sol["balls"] = balls;
      sol["ballsLeft"] = full.ballsLeft;
      sol["drops"] = Json::array();
      for (const Drop& d : drops) sol["drops"].push_back({{"x", d.x}, {"at", d.at}});
      sol["replay"] = SD_LevelPlayer::ReplayLines(drops, level == 1);
      // Replaces an earlier solution; the ordered JSON type keeps the layout's other keys in their
      // order.
      layout["_solution"] = sol;
      std::ofstream(LayoutOf(resources, level)) << layout.dump(2) << "\n";
      std::printf("level %d: won with %zu drops, %d balls left\n", level, drops.size(), full.ballsLeft);
      return true;
    }
  }
  std::fprintf(stderr, "level %d: no winning drops found\n", level);
  return false;
}

bool Verify(const fs::path& resources, int level) {
  std::ifstream in(LayoutOf(resources, level));
  if (!in) {
    std::fprintf(stderr, "%s: missing\n", LayoutOf(resources, level).c_str());
    return false;
  }
  // With exceptions off, a malformed file yields a discarded value, which is reported below like a
  // missing solution.
  Json layout = Json::parse(in, nullptr, false);
  if (layout.is_discarded() || !layout.contains("_solution")) {
    std::fprintf(stderr, "%s: no solution stored\n", LayoutOf(resources, level).c_str());
    return false;
  }
  std::vector<Drop> drops;
  for (auto& d : layout["_solution"]["drops"]) drops.push_back({d["x"].get<float>(), d["at"].get<float>()});
  // Same 8 s margin as the final run in Solve. The empty case is split off because back() needs at
  // least one drop.
  PlayResult r = Run(level, drops, drops.empty() ? 10.f : drops.back().at + 8.f);
  // Winning is not enough: the balls left must also match the stored number, so a change in how
  // the level plays out shows up here.
  bool ok = r.won && r.ballsLeft == layout["_solution"]["ballsLeft"].get<int>();
  std::printf("level %d: %s (balls left %d)%s\n", level, ok ? "wins" : "FAILS", r.ballsLeft, r.error.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  // Five arguments guarantee at least one X, which drops.back() below relies on.
  if (argc >= 5 && std::string(argv[1]) == "play") {
    // play RESOURCES LEVEL X [X ...]: one drop every 2.5 s, for trying a layout by hand.
    fs::path data = fs::temp_directory_path() / ("glassdrop_gen_" + std::to_string(::getpid()));
    fs::create_directories(data);
    Boot(argv[2], data);
    std::vector<Drop> drops;
    for (int i = 4; i < argc; ++i)
      drops.push_back({std::strtof(argv[i], nullptr), 0.6f + 2.5f * static_cast<float>(i - 4)});
    PlayResult r = Run(std::atoi(argv[3]), drops, drops.back().at + 8.f);
    std::printf("won %d lost %d balls left %d glasses left %d after %.1f s %s\n", r.won, r.lost, r.ballsLeft,
                r.glassesLeft, r.seconds, r.error.c_str());
    engine::ResetEngineState();
    engine::Store::Close();
    fs::remove_all(data);
    return r.won ? 0 : 1;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: glassdrop_gen solve|verify RESOURCES [FIRST LAST]\n");
    return 2;
  }
  std::string cmd = argv[1];
  fs::path resources = argv[2];
  int first = argc > 3 ? std::atoi(argv[3]) : 1, last = argc > 4 ? std::atoi(argv[4]) : 8;
  // The process id in the name keeps runs going at the same time out of each other's store.
  fs::path data = fs::temp_directory_path() / ("glassdrop_gen_" + std::to_string(::getpid()));
  fs::create_directories(data);
  Boot(resources, data);
  bool ok = true;
  // The call stands left of `&& ok`, so the remaining levels still run after one has failed.
  for (int level = first; level <= last; ++level)
    ok = (cmd == "solve" ? Solve(resources, level) : Verify(resources, level)) && ok;
  engine::ResetEngineState();
  // The store is closed before the folder holding its file is deleted.
  engine::Store::Close();
  fs::remove_all(data);
  return ok ? 0 : 1;
}
