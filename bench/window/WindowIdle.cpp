// What a window at rest costs: the real program in a real window (the display in $DISPLAY, an X server
// such as Xvfb), left idle on the hub menu and on a level, measured as the processor time of the whole
// process (every thread: a renderer's own included) over the idle seconds, as a share of one core, with
// the renderer the program chose and its peak memory. Each scene is run with the renderer the program
// picks for the machine and with its accelerated renderer forced (HUB_WINDOW_RENDERER=accelerated), which
// is what it drew with before it looked at what rasterises. Without a display it says it skipped.
//
//   bench_window [--seconds S] [--hub PATH]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/SpawnLogged.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Scene {
  std::string name;
  std::string reach;  // from the start to the scene at rest
};

struct Choice {
  std::string name;
  const char* value;  // HUB_WINDOW_RENDERER, or none: the program's own choice
};

// User and system time of a process and all its threads, in seconds; -1 once it is gone.
double ProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  // After the name: state (3) ... utime (14), stime (15).
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The value after `key` on the line of the hub's timings summary that holds it; empty if none.
std::string SummaryValue(const fs::path& log, const std::string& key) {
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("timings: ", 0) == 0)
      if (auto at = line.find(key); at != std::string::npos) {
        std::string rest = line.substr(at + key.size());
        // The renderer's text runs to the end of its line; other values end at a space.
        return key == "renderer=" ? rest : rest.substr(0, rest.find(' '));
      }
  return "";
}

struct Result {
  bool ok = false;
  double percent = 0;
  std::string renderer, peak;
};

Result Measure(const std::string& hub, const Scene& s, const Choice& c, double seconds, const fs::path& dir) {
  Result r;
  const fs::path data = dir / "data", marker = dir / "idle.png", log = dir / "window.log";
  fs::remove_all(data);
  fs::create_directories(data);
  fs::remove(marker);
  // The screenshot marks the start of the idle seconds; the script ends a second after they do.
  std::ofstream(dir / "idle.txt") << s.reach << "screenshot " << marker.string() << "\nwait " << seconds + 1 << "\n";
  if (c.value)
    setenv("HUB_WINDOW_RENDERER", c.value, 1);
  else
    unsetenv("HUB_WINDOW_RENDERER");
  const pid_t pid = bench::SpawnLogged({hub, "--window", "--seed", "1", "--data-dir", data.string(), "--script",
                                        (dir / "idle.txt").string(), "--timings", (dir / "t.csv").string()},
                                       log);
  unsetenv("HUB_WINDOW_RENDERER");
  if (pid < 0) return r;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!fs::exists(marker) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The screenshot's own frame passes first.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const double cpu0 = ProcessCpuSeconds(pid);
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds - 0.3));
  const double cpu1 = ProcessCpuSeconds(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  int status = -1;
  if (waitpid(pid, &status, 0) != pid) return r;
  r.ok = fs::exists(marker) && cpu0 >= 0 && cpu1 >= cpu0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  r.percent = 100.0 * (cpu1 - cpu0) / wall;
  r.renderer = SummaryValue(log, "renderer=");
  r.peak = SummaryValue(log, "peak_memory=");
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::string hub = HUB_BENCH_APP;
  double seconds = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seconds")
      seconds = std::max(2.0, std::atof(argv[i + 1]));
    else if (a == "--hub")
      hub = argv[i + 1];
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    std::printf("bench_window: skipped, no display (set DISPLAY, e.g. under xvfb-run)\n");
    return 0;
  }
  const char* video = std::getenv("SDL_VIDEODRIVER");
  if (video && (std::string(video) == "dummy" || std::string(video) == "offscreen")) {
    std::printf("bench_window: skipped, SDL_VIDEODRIVER=%s has no real window\n", video);
    return 0;
  }
  const fs::path dir = fs::temp_directory_path() / ("bench-window-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::vector<Scene> scenes = {
      {"hub menu, idle", "wait 5\n"},
      {"Ball Sort, level 1, idle", "wait 5\ntap Sortball\nwait 3\n"},
      {"Light, level 1, idle", "wait 5\ntap Light\nwait 3\n"},
  };
  const std::vector<Choice> choices = {{"the program's choice", nullptr},
                                       {"accelerated renderer forced", "accelerated"}};
  std::printf("%.0f idle seconds each, the whole process's processor time as a share of one core\n\n", seconds);
  std::printf("| scene | renderer | processor, %% of a core | peak memory |\n|---|---|---|---|\n");
  int failed = 0;
  for (const Scene& s : scenes)
    for (const Choice& c : choices) {
      const Result r = Measure(hub, s, c, seconds, dir);
      if (!r.ok) {
        std::printf("| %s | %s: failed (see %s) |\n", s.name.c_str(), c.name.c_str(), (dir / "window.log").c_str());
        ++failed;
        std::fflush(stdout);
        continue;
      }
      std::printf("| %s | %s: %s | %.1f %% | %s |\n", s.name.c_str(), c.name.c_str(), r.renderer.c_str(), r.percent,
                  r.peak.c_str());
      std::fflush(stdout);
    }
  if (failed == 0) fs::remove_all(dir);
  return failed == 0 ? 0 : 1;
}
