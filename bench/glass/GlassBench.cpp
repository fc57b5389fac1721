// The glass levels' tool and the busiest level, measured through the real programs:
//  - `glass_gen generate` on a copy of the resources for a range of levels (the shipped files are never
//    written), its time and the bot's simulations per level as the tool reports them;
//  - `glass_gen verify` on the shipped resources for the whole set (or the range);
//  - the busiest shipped level (the most objects in its layout) played by its stored replay in the hub app
//    run headless with the software renderer (`--render --timings`): update, physics and render medians
//    and 99th percentiles of the frames from the first drop to the win.
//
//   bench_glass [--first N] [--last N] [--verify-all 0|1] [--level N] [--jobs N]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/SpawnLogged.hpp"
#include "engine/json/JsonText.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

constexpr int kLevels = 50;

// Runs a program to its end with its output in `log`; answers its exit status and wall time in seconds.
std::pair<int, double> Run(const std::vector<std::string>& args, const fs::path& log) {
  auto t0 = Clock::now();
  int status = -1;
  if (const pid_t pid = bench::SpawnLogged(args, log); pid >= 0) waitpid(pid, &status, 0);
  double s = std::chrono::duration<double>(Clock::now() - t0).count();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, s};
}

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return engine::ParseJsonOrDiscarded<Json>(in);
}

fs::path LayoutOf(const fs::path& resources, int level) {
  return resources / "Shardrop" / "Levels" / ("lvl" + std::to_string(level) + ".json");
}

int CountObjects(const Json& node) {
  int n = 1;
  if (node.contains("children"))
    for (const auto& c : node["children"]) n += CountObjects(c);
  return n;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Levels [first, last] generated on a copy of the resources, `jobs` processes sharing them.
void Generate(const fs::path& dir, int first, int last, int jobs) {
  const fs::path copy = dir / "resources";
  fs::remove_all(copy);
  fs::copy(HUB_BENCH_RESOURCES, copy, fs::copy_options::recursive);
  std::vector<int> levels;
  for (int level = last; level >= first; --level) levels.push_back(level);  // the slowest first
  std::map<int, std::pair<int, double>> runs;
  auto t0 = Clock::now();
  std::vector<std::thread> workers;
  std::size_t nextLevel = 0;
  std::mutex m;
  for (int j = 0; j < std::max(1, jobs); ++j)
    workers.emplace_back([&] {
      for (;;) {
        int level = 0;
        {
          std::lock_guard<std::mutex> lock(m);
          if (nextLevel >= levels.size()) return;
          level = levels[nextLevel++];
        }
        auto r = Run({GLASS_GEN_APP, "generate", copy.string(), std::to_string(level), std::to_string(level)},
                     dir / ("gen" + std::to_string(level) + ".log"));
        std::lock_guard<std::mutex> lock(m);
        runs[level] = r;
      }
    });
  for (auto& w : workers) w.join();
  double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("glass_gen generate %d–%d on %d processes: %.1f s\n\n", first, last, std::max(1, jobs), wall);
  std::printf("| level | glasses | drops | window | draws | simulations | time |\n|---|---|---|---|---|---|---|\n");
  long total = 0;
  int proven = 0;
  for (auto& [level, r] : runs) {
    Json j = ReadJson(LayoutOf(copy, level));
    if (r.first != 0 || !j.is_object() || !j.contains("_generator")) {
      std::printf("| %d | not proven (exit %d, see %s) | | | | | %.1f s |\n", level, r.first,
                  (dir / ("gen" + std::to_string(level) + ".log")).c_str(), r.second);
      continue;
    }
    int glasses = 0;
    for (const auto& c : j["children"]) glasses += c.value("template", "") == "Shardrop/Glass";
    long sims = j["_generator"].value("simulations", 0L);
    total += sims;
    ++proven;
    std::printf("| %d | %d | %zu | %.2f | %d | %ld | %.1f s |\n", level, glasses, j["_solution"]["drops"].size(),
                j["_generator"].value("window", 0.0), j["_generator"].value("attempt", 0) + 1, sims, r.second);
  }
  if (proven > 0)
    std::printf("\n%d levels proven, %ld simulations, %.0f a level\n\n", proven, total,
                static_cast<double>(total) / proven);
}

void Verify(const fs::path& dir, int first, int last) {
  auto r = Run({GLASS_GEN_APP, "verify", HUB_BENCH_RESOURCES, std::to_string(first), std::to_string(last)},
               dir / "verify.log");
  std::printf("glass_gen verify %d–%d (shipped levels): %.2f s, exit %d\n\n", first, last, r.second, r.first);
}

struct Frame {
  double update, physics, render;
};

// The level played by its stored replay through the hub app; the frames from its first drop to the end.
void Frames(const fs::path& dir, int level) {
  Json layout = ReadJson(LayoutOf(HUB_BENCH_RESOURCES, level));
  if (!layout.is_object() || !layout.contains("_solution")) {
    std::printf("level %d: no stored solution\n", level);
    return;
  }
  std::ofstream script(dir / "play.txt");
  script << "store-set Shardrop 0\nstore-set SD/LEVEL " << level - 1 << "\nstore-set SD/UNLOCKED " << level - 1
         << "\nstore-set SD/LEVELREAL " << level << "\nwait 5\ntap SD\n";
  int before = 0;  // frames of the script before the level is in play: skipped when measuring
  for (const auto& line : layout["_solution"]["replay"]) {
    std::string l = line.get<std::string>();
    if (before == 0 && l.rfind("frames ", 0) == 0) before = std::atoi(l.c_str() + 7);
    script << l << "\n";
  }
  script << "wait 4\n";
  script.close();
  fs::path data = dir / "data";
  fs::remove_all(data);
  fs::create_directories(data);
  auto r = Run({HUB_BENCH_APP, "--headless", "--render", "--seed", "1", "--data-dir", data.string(), "--script",
                (dir / "play.txt").string(), "--timings", (dir / "t.csv").string()},
               dir / "play.log");
  std::vector<Frame> all;
  std::ifstream in(dir / "t.csv");
  std::string row;
  std::getline(in, row);
  while (std::getline(in, row)) {
    Frame f{};
    int n = 0;
    if (std::sscanf(row.c_str(), "%d,%lf,%lf,%lf", &n, &f.update, &f.physics, &f.render) == 4) all.push_back(f);
  }
  // The hub's 5 s and the game's entry: the level's own frames follow.
  std::size_t from = std::min(all.size(), static_cast<std::size_t>(5 * 60 + 1 + before));
  std::vector<double> u, p, rr;
  for (std::size_t i = from; i < all.size(); ++i) {
    u.push_back(all[i].update);
    p.push_back(all[i].physics);
    rr.push_back(all[i].render);
  }
  std::printf("level %d (%d objects), %zu frames of play, exit %d:\n", level, CountObjects(layout), u.size(), r.first);
  std::printf("| update | physics | render |\n|---|---|---|\n");
  std::printf("| %.2f ms (p99 %.2f) | %.2f ms (p99 %.2f) | %.2f ms (p99 %.2f) |\n", Percentile(u, 0.5),
              Percentile(u, 0.99), Percentile(p, 0.5), Percentile(p, 0.99), Percentile(rr, 0.5), Percentile(rr, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1, last = 5, level = 0, jobs = 1;
  bool verifyAll = true;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    int v = std::atoi(argv[i + 1]);
    if (a == "--first") first = std::clamp(v, 1, kLevels);
    if (a == "--last") last = std::clamp(v, 1, kLevels);
    if (a == "--level") level = std::clamp(v, 1, kLevels);
    if (a == "--jobs") jobs = std::clamp(v, 1, 16);
    if (a == "--verify-all") verifyAll = v != 0;
  }
  if (last < first) std::swap(first, last);
  const fs::path dir = fs::temp_directory_path() / ("bench-glass-" + std::to_string(getpid()));
  fs::create_directories(dir);
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);

  Generate(dir, first, last, jobs);
  Verify(dir, verifyAll ? 1 : first, verifyAll ? kLevels : last);
  if (level == 0) {
    // The busiest: the most objects in its layout.
    int most = -1;
    for (int n = 1; n <= kLevels; ++n) {
      Json j = ReadJson(LayoutOf(HUB_BENCH_RESOURCES, n));
      if (!j.is_object()) continue;
      int c = CountObjects(j);
      if (c > most) most = c, level = n;
    }
  }
  if (level > 0) Frames(dir, level);
  fs::remove_all(dir);
  return 0;
}
