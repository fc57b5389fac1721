// Frame costs of the colouring game's largest picture, in this process with the real game, the real
// hub and the software renderer at 540 x 960: at the opening zoom, zoomed to where the numbers first
// show, and while a fill-all paints it row by row. Medians and worst frames of update and render.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/ScriptRunner.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/GameController.hpp"
#include "games/pixel/PictureScrollArea.hpp"
#include "hub/menu/BuiltGames.hpp"
#include "hub/menu/HubMenu.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"

namespace fs = std::filesystem;
using Quorvale::PixelArt::GameController;

namespace {

constexpr float kDt = 1.f / 60.f;

struct Stats {
  std::vector<double> update, render;
};

void Frames(int n, Stats* stats = nullptr) {
  for (int i = 0; i < n; ++i) {
    const engine::FrameTimings t = engine::FrameLoop::Frame(kDt, true);
    if (stats) {
      stats->update.push_back(t.updateMs);
      stats->render.push_back(t.renderMs);
    }
  }
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void Print(const char* what, const Stats& s) {
  std::printf("| %s | %zu | %.2f | %.2f | %.2f | %.2f |\n", what, s.render.size(), Median(s.update), Max(s.update),
              Median(s.render), Max(s.render));
}

void Tap(engine::Vec2 p) {
  engine::Input::InjectPress(p);
  Frames(1);
  engine::Input::InjectRelease(p);
  Frames(1);
}

}  // namespace

int main() {
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  const fs::path dir = fs::temp_directory_path() / "bench-paint-frames";
  fs::remove_all(dir);
  fs::create_directories(dir);
  engine::Paths::SetResourceDir(HUB_BENCH_RESOURCES);
  engine::Paths::SetDataDir(dir);
  engine::Store::Open(dir / "store.db");
  engine::Screen::SetSize(540, 960);
  engine::ResetEngineState();
  engine::StaticResets::RunAll();
  engine::Templates::Reset();
  engine::InstallDefaultSystems(false);
  Quorvale::HubServices::Reset();
  Quorvale::HubMenu::RegisterAll();
  Quorvale::RegisterBuiltGames();

  SDL_Init(0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  engine::Renderer::Bind(renderer, 540, 960);

  engine::SceneManager::LoadSceneNow("Splash");
  Frames(300);
  engine::SceneObject* tile = engine::ScriptRunner::FindActive("Paint");
  if (!tile) {
    std::fprintf(stderr, "no Paint tile\n");
    return 1;
  }
  Tap(*engine::ScriptRunner::ScreenCenter(*tile));
  Frames(330);
  if (!GameController::Exists()) {
    std::fprintf(stderr, "the colouring game did not open\n");
    return 1;
  }
  GameController& gc = *GameController::Instance();
  Quorvale::PixelArt::PictureInformation* largest = nullptr;
  for (auto* p : gc.PictureInfos)
    if (p->Load() && (!largest || p->XCells() * p->YCells() > largest->XCells() * largest->YCells())) largest = p;
  gc.StartLevel(largest);
  Frames(10);
  std::printf("largest picture: %s, %d x %d cells, %zu colours\n\n", largest->Id().c_str(), largest->XCells(),
              largest->YCells(), largest->File().colors.size());
  std::printf("| view | frames | update median ms | update worst | render median ms | render worst |\n");
  std::printf("|---|---|---|---|---|---|\n");
  Stats opening;
  Frames(120, &opening);
  Print("opening zoom (1)", opening);

  const auto ac = gc.pictureScrollArea->RectT().GetWorldCorners();
  const engine::Vec2 centre{(ac[0].x + ac[2].x) / 2, (ac[0].y + ac[2].y) / 2};
  gc.ZoomAt(centre, gc.minCellSizeForNumbers * 1.25f / gc.CellOnScreen());
  Frames(5);
  Stats numbers;
  Frames(120, &numbers);
  char label[96];
  std::snprintf(label, sizeof label, "numbers showing (cells %.0f units, zoom %.2f)", gc.CellOnScreen(),
                gc.pictureScrollArea->CurrentZoom().x);
  Print(label, numbers);

  gc.ZoomAt(centre, 0.001f);
  gc.FillFullColor();
  Stats fill;
  for (int i = 0; i < 60 * 20 && !gc.win; ++i) Frames(1, &fill);
  Print(gc.win ? "fill-all, to the last row" : "fill-all (not finished in 20 s)", fill);

  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf("\npeak memory: %.1f MiB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
  engine::SceneManager::UnloadAll();
  engine::Store::Close();
  engine::Renderer::Unbind();
  fs::remove_all(dir);
  return 0;
}
