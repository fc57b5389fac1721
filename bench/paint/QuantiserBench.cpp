// One run: each photo cropped to its centred square and sampled at 50, 75 and 100 cells a side as the
// picture creator does, quantised by the game's worker on its thread (50 colours, 0.1 apart), and the
// same sample given to pngquant as a PNG with our colour count (no dithering, one thread); times, the
// mean RGB distance per cell to the colour it got, and their ratios. Then the worst case: 64 × 64 cells
// of 4,096 distinct colours, with the peak memory. pngquant's process cost is a 1 × 1 run.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Texture2D.hpp"
#include "games/pixel/rules/CreatePictureWorker.hpp"

using Quorvale::PixelArt::CreatePictureWorker;
using Quorvale::PixelArt::PaletteItem;
using Quorvale::PixelArt::Rgb;
namespace fs = std::filesystem;

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Entry i + j × n is source texel (floor(step / 2 + step × i), floor(step / 2 + step × j)) of the centred square.
std::vector<Rgb> Sample(const engine::Texture2D& photo, int n) {
  const int s = std::min(photo.width(), photo.height());
  const int x0 = (photo.width() - s) / 2, y0 = (photo.height() - s) / 2;
  const double step = static_cast<double>(s) / n;
  std::vector<Rgb> out(static_cast<size_t>(n) * n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const engine::Color c = photo.GetPixel(x0 + static_cast<int>(std::floor(step / 2 + step * i)),
                                             y0 + static_cast<int>(std::floor(step / 2 + step * j)));
      out[static_cast<size_t>(i + j * n)] = {c.r, c.g, c.b};
    }
  return out;
}

float Distance(const Rgb& a, const Rgb& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

struct Ours {
  double seconds = 0;
  int colours = 0;
  double meanError = 0;
};

Ours RunOurs(const std::vector<Rgb>& cells, int n, int maxColours) {
  CreatePictureWorker w;
  w.InTexture = cells;
  w.InTextureWidth = w.InTextureHeight = n;
  w.MaxPaletteSize = maxColours;
  w.MinPaletteDiff = 0.1f;
  const double t0 = Now();
  w.Start();
  w.Join();
  Ours o;
  o.seconds = Now() - t0;
  o.colours = static_cast<int>(w.OutPaletteItems.size());
  double sum = 0;
  size_t count = 0;
  for (const PaletteItem& p : w.OutPaletteItems)
    for (size_t k = 0; k < p.xCoords.size(); ++k) {
      sum += Distance(cells[static_cast<size_t>(p.xCoords[k] + p.yCoords[k] * n)], p.color);
      ++count;
    }
  o.meanError = count ? sum / static_cast<double>(count) : 0;
  return o;
}

bool HavePngquant() { return std::system("pngquant --version > /dev/null 2>&1") == 0; }

// Seconds of one pngquant run on `in` with `colours`; the result in `out`. Negative when it failed.
double RunPngquant(const fs::path& in, const fs::path& out, int colours) {
  const std::string cmd = "OMP_NUM_THREADS=1 pngquant --nofs --force --output '" + out.string() + "' " +
                          std::to_string(std::clamp(colours, 2, 256)) + " -- '" + in.string() + "'";
  const double t0 = Now();
  const int rc = std::system(cmd.c_str());
  const double t = Now() - t0;
  return rc == 0 ? t : -1;
}

std::shared_ptr<engine::Texture2D> ToTexture(const std::vector<Rgb>& cells, int n) {
  auto t = std::make_shared<engine::Texture2D>(n, n);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const Rgb& c = cells[static_cast<size_t>(i + j * n)];
      t->SetPixel(i, j, engine::Color(c.r, c.g, c.b, 1));
    }
  return t;
}

double PeakMiB() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  const fs::path photos = argc > 1 ? fs::path(argv[1]) : fs::path(HUB_BENCH_PHOTOS);
  const fs::path tmp = fs::temp_directory_path() / ("bench-paint-" + std::to_string(::getpid()));
  fs::create_directories(tmp);
  const bool pq = HavePngquant();
  double process = 0;
  if (pq) {
    ToTexture({{0.5f, 0.5f, 0.5f}}, 1)->SavePng((tmp / "one.png").string());
    process = RunPngquant(tmp / "one.png", tmp / "one-out.png", 2);
    std::printf("pngquant process cost (1 x 1): %.1f ms\n", process * 1000);
  } else {
    std::printf("pngquant not found: its columns are left out\n");
  }
  std::printf("%-13s %5s %7s %9s %9s %7s %9s %9s %7s\n", "photo", "cells", "colours", "ours_ms", "pq_ms", "time_x",
              "ours_err", "pq_err", "err_x");
  for (const char* name : {"astronaut.png", "chelsea.png", "coffee.png", "rocket.jpg"}) {
    auto photo = engine::Texture2D::LoadFile((photos / name).string());
    if (!photo) {
      std::printf("%s: cannot be read\n", name);
      continue;
    }
    for (int n : {50, 75, 100}) {
      const std::vector<Rgb> cells = Sample(*photo, n);
      const Ours o = RunOurs(cells, n, 50);
      double pqMs = -1, pqErr = -1;
      if (pq) {
        const fs::path in = tmp / "in.png", out = tmp / "out.png";
        ToTexture(cells, n)->SavePng(in.string());
        const double t = RunPngquant(in, out, o.colours);
        if (t >= 0) {
          pqMs = std::max(0.0, t - process) * 1000;
          if (auto q = engine::Texture2D::LoadFile(out.string())) {
            double sum = 0;
            for (int j = 0; j < n; ++j)
              for (int i = 0; i < n; ++i) {
                const engine::Color c = q->GetPixel(i, j);
                sum += Distance(cells[static_cast<size_t>(i + j * n)], {c.r, c.g, c.b});
              }
            pqErr = sum / (n * n);
          }
        }
      }
      std::printf("%-13s %5d %7d %9.2f %9.2f %7.2f %9.4f %9.4f %7.2f\n", name, n, o.colours, o.seconds * 1000, pqMs,
                  pqMs > 0 ? o.seconds * 1000 / pqMs : 0.0, o.meanError, pqErr, pqErr > 0 ? o.meanError / pqErr : 0.0);
    }
  }
  // Every colour of the 16-step grid once: 4,096 entries to merge down to 50.
  std::vector<Rgb> all;
  for (int r = 0; r < 16; ++r)
    for (int g = 0; g < 16; ++g)
      for (int b = 0; b < 16; ++b) all.push_back({r / 15.f, g / 15.f, b / 15.f});
  const double before = PeakMiB();
  const Ours worst = RunOurs(all, 64, 50);
  std::printf(
      "worst case: 4096 colours in 64 x 64 cells -> %d colours in %.1f ms, peak memory %.1f MiB (%.1f before)\n",
      worst.colours, worst.seconds * 1000, PeakMiB(), before);
  std::error_code ec;
  fs::remove_all(tmp, ec);
  return 0;
}
