// Frame costs of the block-fit game, headless at 540 x 960 with the software renderer: a nearly full
// board while a shape is dragged over it, and the frames while two lines clear (their walks, the
// tiles' spin and shrink and the interface particles).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "games/blockfit/BlockFitTemplate.hpp"
#include "games/blockfit/BoardManager.hpp"
#include "games/blockfit/InventoryStored.hpp"
#include "games/blockfit/Shape.hpp"
#include "games/blockfit/ShapeTile.hpp"
#include "games/blockfit/SquareBoard.hpp"

namespace {

using namespace Quorvale::BlockFit;
constexpr float kDt = 1.f / 60.f;

class Game {
 public:
  Game() {
    dir_ = std::filesystem::temp_directory_path() / "blockfit-bench";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Paths::SetResourceDir(HUB_BENCH_RESOURCES);
    engine::Paths::SetDataDir(dir_);
    engine::Store::Open(dir_ / "store.db");
    engine::Screen::SetSize(540, 960);
    engine::ResetEngineState();
    engine::InstallDefaultSystems(false);
    engine::Random::InitState(7);
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    engine::Renderer::Bind(renderer_, 540, 960);
    RegisterBlockFit();
    engine::SceneManager::Register("Bench", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow("Bench");
    engine::Store::SetInt(BoardManager::GAME, 0);
    engine::Instantiate(engine::Resources::Load(kTemplatePath));
    Frames(30);
  }
  ~Game() {
    engine::Renderer::Unbind();
    engine::ResetEngineState();
    engine::Store::Close();
    std::filesystem::remove_all(dir_);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(kDt, true);
  }
  static BoardManager& Board() { return *BoardManager::Instance(); }

  // Tiles on every square but the given rows' first squares and the given free squares.
  static void Fill(int count, const std::vector<Square>& keepFree) {
    BoardManager& bm = Board();
    int n = 0;
    for (int y = 0; y < 10 && n < count; ++y)
      for (int x = 0; x < 10 && n < count; ++x) {
        bool free = false;
        for (Square s : keepFree) free = free || (s.x == x && s.y == y);
        if (free || bm.board.Taken({x, y})) continue;
        bm.board.SetTaken({x, y}, true);
        ++n;
      }
    bm.OnGenerateTutorial(0);
  }
  static Shape* FirstWaiting() {
    for (auto& s : Board().inventoryStored->listShapesCurrent)
      if (s && s->object().activeInHierarchy()) return s.get();
    return nullptr;
  }

 private:
  std::filesystem::path dir_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// 85 of the 100 squares taken, a shape held and moved over them every frame.
void BM_DragOverNearlyFullBoard(benchmark::State& state) {
  Game game;
  std::vector<Square> free;
  for (int x = 0; x < 10; ++x) free.push_back({x, 9});
  for (int x = 0; x < 5; ++x) free.push_back({x, 8});
  Game::Fill(85, free);
  Shape* s = Game::FirstWaiting();
  engine::Vec3 c = s->transform().position();
  engine::Input::InjectPress({c.x, c.y});
  Game::Frames(1);
  int i = 0;
  for (auto _ : state) {
    float t = static_cast<float>(i++ % 120) / 120.f;
    engine::Input::InjectMove({100.f + 340.f * t, 500.f + 200.f * t});
    Game::Frames(1);
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DragOverNearlyFullBoard)->Unit(benchmark::kMillisecond)->Iterations(600);

// Two full rows cleared by one bar, then the 40 frames of their walks, breaks and particles; the time
// is per frame.
void BM_TwoLinesClearing(benchmark::State& state) {
  Game game;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BoardManager& bm = Game::Board();
    bm.ReplayGame();
    Game::Frames(2);
    Game::Fill(60, {{0, 0}, {0, 1}});
    Shape* s = Game::FirstWaiting();
    s->object().SetActive(false);
    s->object().SetActive(true);
    s->CreateShape(*s->parent, s->slot, ShapeFromRows({"X", "X"}), true);
    Game::Frames(15);
    for (auto& t : s->shapeTiles) t->currentSquare = bm.SquareAt({0, t->Y == 0 ? 1 : 0});
    s->tiles = 0;
    engine::PointerEventData e;
    s->OnBeginDrag(e);
    s->OnEndDrag(e);
    state.ResumeTiming();
    Game::Frames(40);
    frames += 40;
  }
  state.counters["ms/frame"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TwoLinesClearing)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
