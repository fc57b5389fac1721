// Frame costs of the colouring game's largest picture, in this process with the real game, the real
// hub and the software renderer at 540 x 960: drawn whole at the opening zoom, zoomed to where the
// numbers first show, and while a fill-all paints it row by row; and through the retained renderer
// (only what changed is drawn again, as headless and software windows draw) while a player colours
// every cell in by taps. Medians, 99th percentiles and worst frames of update and render.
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
#include "games/pixel/ScreenTransitionController.hpp"
#include "games/pixel/UIController.hpp"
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
double P99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(0.99 * static_cast<double>(v.size() - 1))];
}

void Print(const char* what, const Stats& s) {
  std::printf("| %s | %zu | %.2f / %.2f / %.2f | %.2f / %.2f / %.2f |\n", what, s.render.size(), Median(s.update),
              P99(s.update), Max(s.update), Median(s.render), P99(s.render), Max(s.render));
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
  // As the headless app draws: an off-screen frame of its layout that copies and fills write directly.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  engine::Renderer::Bind(renderer, 540, 960);
  engine::Renderer::SetDirectTarget(surface);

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
  // As a tap on its list item opens it: the colouring screen slides in over the main screen.
  auto open = [&] {
    Quorvale::PixelArt::UIController::Instance()->StartLevel(largest);
    Frames(60);
  };
  open();
  if (Quorvale::PixelArt::ScreenTransitionController::Instance()->CurrentScreenId() != "game") {
    std::fprintf(stderr, "the colouring screen is not showing\n");
    return 1;
  }
  std::printf("largest picture: %s, %d x %d cells, %zu colours\n\n", largest->Id().c_str(), largest->XCells(),
              largest->YCells(), largest->File().colors.size());
  std::printf("| view | frames | update ms, median / 99th / worst | render ms, median / 99th / worst |\n");
  std::printf("|---|---|---|---|\n");
  Stats opening;
  Frames(120, &opening);
  Print("opening zoom (1)", opening);

  const auto ac = gc.pictureScrollArea->RectT().GetWorldCorners();
  const engine::Vec2 centre{(ac[0].x + ac[2].x) / 2, (ac[0].y + ac[2].y) / 2};
  gc.ZoomAt(centre, gc.minCellSizeForNumbers * 1.25f / gc.CellOnScreen());
  Frames(5);
  Stats numbers;
  Frames(120, &numbers);
  char label[160];
  std::snprintf(label, sizeof label, "numbers showing (cells %.0f units, zoom %.2f)", gc.CellOnScreen(),
                gc.pictureScrollArea->CurrentZoom().x);
  Print(label, numbers);

  // The colour-in by taps through the retained renderer: each colour chosen, then every one of its
  // cells tapped (a press and a release, a frame each) at the opening zoom, to the last cell. The
  // picture opened again: zooming out keeps the numbers' view off to one side.
  open();
  engine::Renderer::SetRetained(true);
  Frames(2);
  // A press changes nothing on screen; the release paints the cell.
  Stats pressing, painting;
  std::vector<double> drawnPressing, drawnPainting;  // share of the screen drawn again
  auto drawn = [] { return static_cast<double>(engine::Renderer::lastDrawnArea()) / (540.0 * 960.0); };
  auto tapCell = [&](int x, int y) {
    const auto c = gc.pictureContentArea->GetWorldCorners();
    const engine::Vec2 p{c[0].x + (x + 0.5f) / largest->XCells() * (c[2].x - c[0].x),
                         c[0].y + (y + 0.5f) / largest->YCells() * (c[2].y - c[0].y)};
    engine::Input::InjectPress(p);
    Frames(1, &pressing);
    drawnPressing.push_back(drawn());
    engine::Input::InjectRelease(p);
    Frames(1, &painting);
    drawnPainting.push_back(drawn());
  };
  int taps = 0;
  for (std::size_t c = 0; c < largest->File().colors.size() && !gc.win; ++c) {
    gc.SelectColor(static_cast<int>(c));
    Frames(1);
    for (int y = 0; y < largest->YCells() && !gc.win; ++y)
      for (int x = 0; x < largest->XCells() && !gc.win; ++x)
        if (largest->NumberAt(x, y) == static_cast<int>(c) && !largest->IsPainted(x, y)) {
          tapCell(x, y);
          ++taps;
        }
  }
  std::snprintf(label, sizeof label, "colour-in by %d taps, retained, %s: the presses (drawn again: median %.1f %%)",
                taps, gc.win ? "to the win" : "NOT FINISHED", 100 * Median(drawnPressing));
  Print(label, pressing);
  std::snprintf(label, sizeof label,
                "colour-in, retained: the releases that paint (drawn again: median %.1f %%, least %.1f %%)",
                100 * Median(drawnPainting),
                100 * (drawnPainting.empty() ? 0 : *std::min_element(drawnPainting.begin(), drawnPainting.end())));
  Print(label, painting);
  engine::Renderer::SetRetained(false);
  // Again from the start for the fill-all (a finished picture keeps no progress).
  open();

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
