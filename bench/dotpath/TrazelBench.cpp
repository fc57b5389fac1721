// The dot-path game: the start-fixed solver over all 350 shipped levels, the generator per size
// band, and the frame cost of the 49-dot level 350 with a finger drawing over it (headless, no
// drawing: the game's own work per frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/TrazelTemplate.hpp"
#include "games/dotpath/rules/Generator.hpp"
#include "games/dotpath/rules/StartSolver.hpp"

namespace {

// Measures the solver, the generator and a running game separately, with no state passed between
// them. The solver benchmark loads the levels before its timed loop, and a level that fails to
// parse is left out, so its levels counter tells how many each pass covered. The frame benchmark
// builds an engine around a temporary store, lets the game run in, then times single frames under
// a moving finger and takes everything down again.
std::vector<Trazel::Level> Shipped() {
  std::vector<Trazel::Level> levels;
  for (int n = 1; n <= Trazel::kLevelCount; ++n) {
    std::ifstream f(std::string(HUB_BENCH_RESOURCES) + "/" + Trazel::LevelResourcePath(n) + ".json");
    std::stringstream text;
    text << f.rdbuf();
    Trazel::LevelReadResult r = Trazel::ReadLevel(text.str());
    if (r.ok) levels.push_back(r.level);
  }
  return levels;
}

void BM_SolveAllShipped(benchmark::State& state) {
  const std::vector<Trazel::Level> levels = Shipped();
  int64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    for (const Trazel::Level& level : levels) {
      Trazel::SolveResult r = Trazel::StartSolver::Solve(level);
      benchmark::DoNotOptimize(r.found);
      nodes += r.nodes;
    }
  }
  state.counters["levels"] = static_cast<double>(levels.size());
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolveAllShipped)->Unit(benchmark::kMillisecond);

// One level of the band that ends at the given level number (its candidates proven and measured).
void BM_GenerateLevel(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  const Trazel::GenSpec spec = Trazel::Generator::SpecFor(number);
  // Seeded with the level number, so a repeated run starts from the same random sequence for that
  // size.
  std::mt19937_64 rng(number);
  for (auto _ : state) benchmark::DoNotOptimize(Trazel::Generator::Make(spec, rng));
  state.SetLabel(std::to_string(spec.col) + "x" + std::to_string(spec.row) + ", " + std::to_string(spec.candidates) +
                 " candidates");
}
BENCHMARK(BM_GenerateLevel)->Arg(1)->Arg(60)->Arg(150)->Arg(250)->Arg(350)->Unit(benchmark::kMillisecond);

// A frame of level 350 (7 x 7, 49 dots) while a finger sweeps over the grid.
void BM_Frame49Dots(benchmark::State& state) {
  namespace fs = std::filesystem;
  // The process id keeps runs going on at the same time out of each other's store.
  const fs::path dir = fs::temp_directory_path() / ("trazel-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  engine::Paths::SetResourceDir(HUB_BENCH_RESOURCES);
  engine::Paths::SetDataDir(dir);
  engine::Store::Open(dir / "store.db");
  // Written before the game is instantiated below, so the values are there when it starts.
  engine::Store::SetInt("Trazel", 0);
  engine::Store::SetInt("C", 350);
  engine::Screen::SetSize(540, 960);
  engine::ResetEngineState();
  engine::InstallDefaultSystems(false);
  Trazel::ResetStatics();
  Trazel::RegisterTrazel();
  engine::SceneManager::Register("Bench", [](engine::Scene&) {
    engine::SceneObject& cam = engine::SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().orthographicSize = 9.6f;
    cam.transform().SetPosition({0, 0, -10});
  });
  engine::SceneManager::LoadSceneNow("Bench");
  engine::Instantiate(engine::Resources::Load(Trazel::kTemplatePath));
  // 200 frames of 1/60 s are about 3.3 s of game time, run here so the game's start stays out of
  // the measurement.
  for (int i = 0; i < 200; ++i) engine::FrameLoop::Frame(1.f / 60.f, false);
  // No release follows, so the moves in the timed loop come with the finger still down.
  engine::Input::InjectPress({270, 480});
  int frame = 0;
  for (auto _ : state) {
    // t goes from 0 to 239/240 and wraps: frame 120 gives 0.5 and the point (270, 460), frame 240
    // is back at (60, 220).
    const float t = static_cast<float>(frame++ % 240) / 240.f;
    engine::Input::InjectMove({60 + 420 * t, 220 + 480 * t});
    engine::FrameLoop::Frame(1.f / 60.f, false);
  }
  // Read before the reset below takes the game down; 0 means there was no board at the end of the
  // timed frames.
  state.counters["dots"] =
      Trazel::Board::Instance() ? Trazel::Board::Instance()->Row * Trazel::Board::Instance()->Col : 0;
  engine::ResetEngineState();
  Trazel::ResetStatics();
  engine::Store::Close();
  fs::remove_all(dir);
}
BENCHMARK(BM_Frame49Dots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
