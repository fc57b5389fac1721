// Frame costs of every built scene, measured through the real program: the hub app is run headless at
// 540 x 960 with the software renderer (`--render --timings`), one process a scene, driven by a script
// that reaches the scene and then runs the measured frames. Prints one table: update, physics and
// render medians and 99th percentiles of the measured frames, the largest frame after the scene's
// first, the slowest frames of entering it (from the tap that opens it: the frames that build it
// behind a cover, then the next slowest), and the process's peak memory. In the same run it measures
// the floor, one full-screen opaque copy of a frame with the same renderer, and gives each scene's
// render median as a multiple of it; the floor, the multiple, the worst frame and the entering frames
// are processor time of the drawing thread (what they cost one core, on a busy machine too); the render
// column before them is as it passed; and the start-up: a process that draws one frame and quits, from
// its start to its first drawn frame and to its exit; the hub's build (the pictures its build frame
// rasterises) and the hub menu's peak memory. Last, one whole session in one process (Session.cpp) and
// its peak memory. Peak memory is the hub's own, as its timings summary gives it.
//
// Then each game played to its win and lose popups (the scripts in tests/render/popups), drawn in part
// and drawn whole (HUB_RENDER_FULL=1), and back to the hub: the worst frame of the play, of the popup's
// opening and of the way back.
//
//   bench_frames [--frames N] [--only TEXT] [--hub PATH] [--session-seconds S] | --list | --list-test-games
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/SpawnLogged.hpp"
#include "bench/frames/SceneRows.hpp"
#include "bench/frames/Session.hpp"

namespace {

using framebench::AllGameRows;
using framebench::SceneRun;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The frame at which a script's tap comes (its waits before it, at the app's 60 frames a second), or 0;
// the first tap after a "# opens it" line where there is one.
std::size_t TapFrame(const std::string& script) {
  std::istringstream in(script);
  std::string line;
  double seconds = 0;
  bool reached = script.find("# opens it\n") == std::string::npos;
  while (std::getline(in, line)) {
    if (line == "# opens it") reached = true;
    if (reached && line.rfind("tap ", 0) == 0) return static_cast<std::size_t>(seconds * 60.0);
    if (line.rfind("wait ", 0) == 0) seconds += std::atof(line.c_str() + 5);
  }
  return 0;
}

// The hub's own scenes, then each game's rows from its own bench folder (bench/<name>, GameRows), by
// the names of their groups.
std::vector<SceneRun> Scenes() {
  std::vector<SceneRun> rows = {
      {"hub menu", "wait 5\n"},
      {"shop", "wait 5\ntap Shop\nwait 1\n"},
      {"spin wheel", "wait 5\ntap Spin\nwait 1\n"},
      {"settings", "wait 5\ntap Settings\nwait 1\n"},
      {"free coins offer", "wait 5\ntap FreeCoins\nwait 1\n"},
      {"shop after a game",
       "wait 5\ntap Sortball\nwait 3\ntap SortBall_Popup/Panel/OK\nwait 5\ntap TopBar/Home\nwait 1\n# opens it\ntap "
       "Shop\nwait 1\n"},
  };
  for (SceneRun& r : AllGameRows()) rows.push_back(std::move(r));
  return rows;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

struct Child {
  int status = -1;
  double peakMiB = 0;
  double wallMs = 0;
  double spawnedAtMs = 0;  // on the monotonic clock, as the hub's timings summary gives its first frame
};

// A value of the hub's timings summary in its log (`first_frame_monotonic=`, `peak_memory=`); -1 if none.
double SummaryValue(const fs::path& log, const std::string& key) {
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("timings: ", 0) == 0)
      if (auto at = line.find(key); at != std::string::npos) return std::atof(line.c_str() + at + key.size());
  return -1;
}

// Runs the hub with `--timings` (its summary goes to `log`). The peak memory is the one its summary
// gives, its own peak resident size as it ends its frames.
Child Run(const std::vector<std::string>& args, const fs::path& log) {
  Child c;
  auto t0 = Clock::now();
  c.spawnedAtMs = std::chrono::duration<double, std::milli>(t0.time_since_epoch()).count();
  const pid_t pid = bench::SpawnLogged(args, log);
  if (pid < 0) return c;
  waitpid(pid, &c.status, 0);
  c.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  c.peakMiB = SummaryValue(log, "peak_memory=");
  return c;
}

// A run drawn whole sets HUB_RENDER_FULL=1 for its process; what this bench was started with is put
// back after it, so that `HUB_RENDER_FULL=1 bench_frames` draws every run whole.
class DrawnWhole {
 public:
  explicit DrawnWhole(bool whole) {
    if (const char* v = std::getenv("HUB_RENDER_FULL")) before_ = v;
    had_ = std::getenv("HUB_RENDER_FULL") != nullptr;
    if (whole) setenv("HUB_RENDER_FULL", "1", 1);
  }
  ~DrawnWhole() {
    if (had_)
      setenv("HUB_RENDER_FULL", before_.c_str(), 1);
    else
      unsetenv("HUB_RENDER_FULL");
  }
  DrawnWhole(const DrawnWhole&) = delete;
  DrawnWhole& operator=(const DrawnWhole&) = delete;

 private:
  bool had_ = false;
  std::string before_;
};

struct Frame {
  double update, physics, render;
  double renderCpu = 0, frameCpu = 0;  // processor time: what the frame costs one core
  long rasterised = 0;
  int kept = 0;  // it showed the last frame again: covered, built behind a loading screen
};

std::vector<Frame> ReadTimings(const fs::path& csv) {
  std::vector<Frame> out;
  std::ifstream in(csv);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    Frame f{};
    int n = 0;
    if (std::sscanf(line.c_str(), "%d,%lf,%lf,%lf,%lf,%lf,%ld,%d", &n, &f.update, &f.physics, &f.render, &f.renderCpu,
                    &f.frameCpu, &f.rasterised, &f.kept) >= 6)
      out.push_back(f);
  }
  return out;
}

// A game played to one of its popups (a win, a lose, an offer): the scripts the render test plays too.
// Lines before "# play" enter the game; "# opens: NAME" names the popup the play ends in.
struct PopupRun {
  std::string name, popup, entry, play;
};

std::vector<PopupRun> PopupRuns() {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(HUB_POPUP_SCRIPTS))
    if (e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<PopupRun> out;
  for (const fs::path& f : files) {
    PopupRun r;
    r.name = f.stem().string();
    std::ifstream in(f);
    bool playing = false;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("# opens: ", 0) == 0) r.popup = line.substr(9);
      if (line == "# play") playing = true;
      (playing ? r.play : r.entry) += line + "\n";
    }
    out.push_back(r);
  }
  return out;
}

double Worst(const std::vector<Frame>& frames, std::size_t from, std::size_t to) {
  double worst = 0;
  for (std::size_t i = from; i < std::min(to, frames.size()); ++i) worst = std::max(worst, frames[i].frameCpu);
  return worst;
}
// The same of the frames the player sees drawn: not those that show the last frame again while a
// scene is built behind a loading screen.
double WorstShown(const std::vector<Frame>& frames, std::size_t from, std::size_t to) {
  double worst = 0;
  for (std::size_t i = from; i < std::min(to, frames.size()); ++i)
    if (!frames[i].kept) worst = std::max(worst, frames[i].frameCpu);
  return worst;
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The monotonic time of the first drawn frame from the hub's timings summary in its log; -1 if none.
double FirstFrameAt(const fs::path& log) { return SummaryValue(log, "first_frame_monotonic="); }

// One full-screen opaque texture copied onto a frame of the app's own layout, without blending.
double CopyFloorMs() {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 540, 960);
  std::vector<Uint32> pixels(540 * 960);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
  SDL_UpdateTexture(t, nullptr, pixels.data(), 540 * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  std::vector<double> ms;
  for (int i = 0; i < 300; ++i) {
    const double t0 = ThreadCpuMs();
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderFlush(r);
    ms.push_back(ThreadCpuMs() - t0);
  }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(frame);
  return Percentile(ms, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
  std::string hub = HUB_BENCH_APP;
  std::string only;
  int frames = 300;
  double sessionSeconds = 3;  // played in each scene of the whole session
  // --list: the scenes' names, one a line, and nothing measured; --list-test-games: those of the games
  // built only for the tests, which a program built with them would be measured in.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--list" || a == "--list-test-games") {
      const auto rows = a == "--list" ? Scenes() : AllGameRows(framebench::Built::TestOnly);
      for (const SceneRun& s : rows) std::printf("%s\n", s.name.c_str());
      return 0;
    }
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--frames")
      frames = std::max(10, std::atoi(argv[i + 1]));
    else if (a == "--only")
      only = argv[i + 1];
    else if (a == "--hub")
      hub = argv[i + 1];
    else if (a == "--session-seconds")
      sessionSeconds = std::max(0.0, std::atof(argv[i + 1]));
  }
  SDL_Init(0);
  const double floorMs = CopyFloorMs();
  const fs::path dir = fs::temp_directory_path() / ("bench-frames-" + std::to_string(getpid()));
  fs::create_directories(dir);

  // Start-up: a fresh data folder, one drawn frame, then exit.
  std::vector<double> starts, firsts;
  for (int i = 0; i < 5; ++i) {
    fs::remove_all(dir / "start");
    fs::create_directories(dir / "start");
    Child c = Run({hub, "--headless", "--render", "--frames", "1", "--data-dir", (dir / "start").string(), "--timings",
                   (dir / "start.csv").string()},
                  dir / "start.log");
    if (c.status != 0) continue;
    starts.push_back(c.wallMs);
    if (double at = FirstFrameAt(dir / "start.log"); at > 0) firsts.push_back(at - c.spawnedAtMs);
  }

  // The hub's build: the frame that builds the menu and makes it ready under the loading overlay, the
  // one of the run that rasterises most, and the menu's peak memory once it has shown.
  {
    const fs::path data = dir / "hub";
    fs::create_directories(data);
    std::ofstream(dir / "hub.txt") << "wait 5\nexpect-active HubMenu\n";
    const Child c = Run({hub, "--headless", "--render", "--seed", "1", "--data-dir", data.string(), "--script",
                         (dir / "hub.txt").string(), "--timings", (dir / "hub.csv").string()},
                        dir / "hub.log");
    const std::vector<Frame> all = ReadTimings(dir / "hub.csv");
    const auto build = std::max_element(all.begin(), all.end(),
                                        [](const Frame& a, const Frame& b) { return a.rasterised < b.rasterised; });
    if (c.status != 0 || build == all.end())
      std::printf("hub menu's build: failed (status %d, see %s)\n", c.status, (dir / "hub.log").c_str());
    else
      std::printf(
          "hub menu's build: %ld pictures rasterised in its build frame (%.1f ms processor time); "
          "hub menu's peak memory %.0f MiB\n",
          build->rasterised, build->frameCpu, c.peakMiB);
  }
  std::printf("floor (one full-screen opaque copy, 540 x 960, software): %.3f ms\n", floorMs);
  std::printf("start-up, process start to its first drawn frame (median of %zu): %.1f ms\n", firsts.size(),
              Percentile(firsts, 0.5));
  std::printf("start-up, process start to its exit after that frame (median of %zu): %.1f ms\n\n", starts.size(),
              Percentile(starts, 0.5));
  std::printf(
      "| scene | update | physics | render | render, processor time | x floor | worst frame | entering: the frames "
      "that build it (+), then the slowest other | peak memory |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  for (const SceneRun& s : Scenes()) {
    if (!only.empty() && s.name.find(only) == std::string::npos) continue;
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    const int measured = s.play.empty() ? frames : s.playFrames;
    if (s.play.empty())
      std::ofstream(dir / "scene.txt") << s.script << "frames " << frames << "\n";
    else
      std::ofstream(dir / "scene.txt") << s.script << s.play;
    Child c;
    {
      DrawnWhole drawn(s.whole);
      c = Run({hub, "--headless", "--render", "--seed", "1", "--data-dir", data.string(), "--script",
               (dir / "scene.txt").string(), "--timings", (dir / "t.csv").string()},
              dir / "scene.log");
    }
    std::vector<Frame> all = ReadTimings(dir / "t.csv");
    if (c.status != 0 || all.size() < static_cast<std::size_t>(measured)) {
      std::printf("| %s | failed (status %d, see %s) |\n", s.name.c_str(), c.status, (dir / "scene.log").c_str());
      std::fflush(stdout);
      continue;
    }
    std::vector<double> u, p, r, rc;
    double worst = 0;
    const std::size_t step = s.pairs ? 2 : 1;
    for (std::size_t i = all.size() - static_cast<std::size_t>(measured); i + step <= all.size(); i += step) {
      Frame f = all[i];
      if (s.pairs) {
        const Frame& g = all[i + 1];
        f = {std::max(f.update, g.update), std::max(f.physics, g.physics), std::max(f.render, g.render),
             std::max(f.renderCpu, g.renderCpu), std::max(f.frameCpu, g.frameCpu)};
      }
      u.push_back(f.update);
      p.push_back(f.physics);
      r.push_back(f.render);
      rc.push_back(f.renderCpu);
      worst = std::max(worst, f.frameCpu);
    }
    const double rm = Percentile(rc, 0.5);
    // Entering the scene, from the tap (or the start) to the measured frames: the slowest frames are the
    // ones that build it behind a cover (one, or two for a game with a loading screen of its own); the
    // slowest after them is what playing it in costs.
    std::vector<std::pair<double, std::size_t>> entering;
    for (std::size_t i = TapFrame(s.script); i + static_cast<std::size_t>(measured) < all.size(); ++i)
      entering.push_back({all[i].frameCpu, i + 1});
    std::sort(entering.rbegin(), entering.rend());
    std::string enter = "-";
    if (entering.size() > static_cast<std::size_t>(s.builds)) {
      enter.clear();
      char part[64];
      for (std::size_t i = 0; i <= static_cast<std::size_t>(s.builds); ++i) {
        std::snprintf(part, sizeof part, "%s%.1f ms (frame %zu)",
                      i == 0 ? "" : (i == static_cast<std::size_t>(s.builds) ? ", " : " + "), entering[i].first,
                      entering[i].second);
        enter += part;
      }
    }
    std::printf(
        "| %s | %.2f ms (%.2f) | %.2f ms (%.2f) | %.2f ms (%.2f) | %.2f ms (%.2f) | %.1f | %.1f ms | %s | %.0f MiB |\n",
        s.name.c_str(), Percentile(u, 0.5), Percentile(u, 0.99), Percentile(p, 0.5), Percentile(p, 0.99),
        Percentile(r, 0.5), Percentile(r, 0.99), rm, Percentile(rc, 0.99), floorMs > 0 ? rm / floorMs : 0, worst,
        enter.c_str(), c.peakMiB);
    std::fflush(stdout);
  }
  // Each game played to its popups, drawn in part and drawn whole: the worst frame of the play (from
  // the game shown to the last input) and of the popup's opening (the 8 s after the last input, which
  // hold the ball's or the monkeys' run and the popup growing in), and the pictures rasterised then;
  // then the way back to the hub from the popup, by the back key (as many presses as it takes: the
  // hub's menu ignores the key), its worst frame and the pictures rasterised on it.
  constexpr double kOpening = 8;
  const std::string back = [] {
    std::string b;
    for (int i = 0; i < 5; ++i) b += "key back\nwait 1.5\n";
    return b + "wait 2\nexpect-active HubMenu\n";
  }();
  std::printf(
      "\n| played to a popup | popup | worst frame of play, in part / whole | worst frame opening the popup, "
      "in part / whole | pictures rasterised opening it | worst frame back to the hub, in part / whole (frames "
      "built under a cover left out) | pictures rasterised on the way back |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const PopupRun& p : PopupRuns()) {
    if (!only.empty() && p.name.find(only) == std::string::npos) continue;
    auto play = [&](const std::string& script, bool whole) {
      const fs::path data = dir / "data";
      fs::remove_all(data);
      fs::create_directories(data);
      std::ofstream(dir / "popup.txt") << script;
      DrawnWhole drawn(whole);
      Child c = Run({hub, "--headless", "--render", "--seed", "1", "--data-dir", data.string(), "--script",
                     (dir / "popup.txt").string(), "--timings", (dir / "t.csv").string()},
                    dir / "popup.log");
      return c.status == 0 ? ReadTimings(dir / "t.csv") : std::vector<Frame>{};
    };
    std::ostringstream tail;
    tail << "wait " << kOpening << "\nexpect-active \"" << p.popup << "\"\n";
    const std::size_t shown = play(p.entry, false).size();
    const std::size_t opened = play(p.entry + p.play + tail.str(), false).size();
    const std::vector<Frame> part = play(p.entry + p.play + tail.str() + back, false);
    const std::vector<Frame> whole = play(p.entry + p.play + tail.str() + back, true);
    const auto opening = static_cast<std::size_t>(kOpening * 60.0) + 2;
    if (shown == 0 || opened < shown + opening || part.size() <= opened || whole.size() != part.size()) {
      std::printf("| %s | failed (see %s) |\n", p.name.c_str(), (dir / "popup.log").c_str());
      std::fflush(stdout);
      continue;
    }
    const std::size_t input = opened - opening;
    long rasterised = 0, rasterisedBack = 0;
    for (std::size_t i = input; i < opened; ++i) rasterised += part[i].rasterised;
    for (std::size_t i = opened; i < part.size(); ++i) rasterisedBack += part[i].rasterised;
    std::printf("| %s | %s | %.1f / %.1f ms | %.1f / %.1f ms | %ld | %.1f / %.1f ms | %ld |\n", p.name.c_str(),
                p.popup.c_str(), Worst(part, shown, input), Worst(whole, shown, input), Worst(part, input, opened),
                Worst(whole, input, opened), rasterised, WorstShown(part, opened, part.size()),
                WorstShown(whole, opened, whole.size()), rasterisedBack);
    std::fflush(stdout);
  }
  // The whole session: one process through the hub, the shop, the wheel and every game and back.
  const std::string sessionName = "whole session (hub, shop, spin wheel, every game and back, one process)";
  if (only.empty() || sessionName.find(only) != std::string::npos) {
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(dir / "session.txt") << bench::SessionScript(sessionSeconds);
    Child c = Run({hub, "--headless", "--render", "--seed", "1", "--data-dir", data.string(), "--script",
                   (dir / "session.txt").string(), "--timings", (dir / "t.csv").string()},
                  dir / "session.log");
    if (c.status != 0) {
      std::printf("\n%s: failed (status %d); its script and log are kept in %s\n", sessionName.c_str(), c.status,
                  dir.c_str());
      SDL_Quit();
      return 1;
    }
    std::printf("\n%s: %zu visits, %.1f s, peak memory %.0f MiB\n", sessionName.c_str(),
                bench::SessionVisits().size() + 1, c.wallMs / 1000.0, c.peakMiB);
  }
  fs::remove_all(dir);
  SDL_Quit();
  return 0;
}
