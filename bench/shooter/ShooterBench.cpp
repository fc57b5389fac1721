// The shooter's level replays: every shipped level won again by its stored shots (what the
// verifier does), and the frame cost of the busiest level (the most bodies and props).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonText.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_LevelPlayer.hpp"
#include "games/shooter/Gunwick.hpp"

namespace {

using namespace Quorvale::Gunwick;
using Json = nlohmann::json;

struct Level {
  // Counts from 1, as in the file's name; Play takes n - 1, so "Level 5.json" is played as index
  // 4.
  int n = 0;
  // Only the direct children of the level's root are counted, not what is nested in them.
  std::size_t parts = 0;
  std::vector<Shot> shots;
};

const std::vector<Level>& Levels() {
  // Runs once, on the first call from either benchmark. The engine's paths, store and loader and
  // the game's registration come before the level table is read for its size.
  static const std::vector<Level> levels = [] {
    static const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench-shooter";
    std::filesystem::create_directories(data);
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    engine::Paths::SetResourceDir(HUB_BENCH_RESOURCES);
    engine::Paths::SetDataDir(data);
    engine::Store::Open(data / "store.db");
    engine::TemplateLoader::Install();
    RegisterGunwick();
    std::vector<Level> out;
    int count = static_cast<int>(DATABASE::Get().levelData().size());
    for (int n = 1; n <= count; ++n) {
      std::ifstream in(std::string(HUB_BENCH_RESOURCES) + "/Gunwick/Level " + std::to_string(n) + ".json");
      Json j = engine::ParseJsonOrDiscarded<Json>(in);
      // A missing or malformed file is skipped. The others keep their own n, so a gap does not
      // shift the levels after it.
      if (!j.is_object()) continue;
      Level l{n, j["children"].size(), {}};
      for (const auto& s : j["_solution"]["shots"]) l.shots.push_back({s["x"], s["y"], s["at"]});
      out.push_back(l);
    }
    return out;
  }();
  return levels;
}

void ReplayAll(benchmark::State& state) {
  int won = 0;
  for (auto _ : state) {
    won = 0;
    for (const Level& l : Levels()) {
      GW_LevelPlayer::ResetWorld(static_cast<unsigned>(l.n));
      won += GW_LevelPlayer::Play(l.n - 1, l.shots).won;
    }
  }
  state.counters["levels"] = static_cast<double>(Levels().size());
  state.counters["won"] = won;
}
BENCHMARK(ReplayAll)->Unit(benchmark::kSecond)->Iterations(1);

void BusiestLevelFrame(benchmark::State& state) {
  const Level* busiest = nullptr;
  for (const Level& l : Levels())
    if (!busiest || l.parts > busiest->parts) busiest = &l;
  if (!busiest) {
    state.SkipWithError("no shipped levels");
    return;
  }
  double frames = 0;
  for (auto _ : state) {
    GW_LevelPlayer::ResetWorld(static_cast<unsigned>(busiest->n));
    PlayResult r = GW_LevelPlayer::Play(busiest->n - 1, busiest->shots);
    // Simulated time over the fixed step gives the frames of one replay, added up over the
    // iterations.
    frames += r.seconds / GW_LevelPlayer::kDt;
  }
  state.counters["level"] = busiest->n;
  // The inverted rate is time divided by frames, in seconds: 1,000 frames in 0.5 s give 0.0005,
  // which the console shows as 500u, hence the counter's name.
  state.counters["frame_us"] = benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BusiestLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
