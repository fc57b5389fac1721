// exerciser [--seeds FIRST:LAST] [--events N] [--keep]
// Runs the hub under random touches, one process per seed; a failing seed prints the script that
// replays it with the hub. Exits 1 when any seed failed.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tools/exerciser/Exerciser.hpp"
#include "tools/exerciser/ExerciserContent.hpp"

namespace {

namespace fs = std::filesystem;
using namespace Quorvale::Exercise;

constexpr int kWallSecondsPerSeed = 600;  // past this a run counts as hung

std::string Slurp(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ParseU64(const std::string& s, unsigned long long& out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 18) return false;
  out = std::stoull(s);
  return true;
}

// Waits for the child, killing it past the wall-clock limit; answers its status and whether it hung.
int WaitFor(pid_t child, bool& hung) {
  hung = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kWallSecondsPerSeed);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      hung = true;
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long first = 1, last = 10, events = 500;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--seeds" && hasValue) {
      const std::string v = argv[++i];
      const auto colon = v.find(':');
      if (colon == std::string::npos ? !ParseU64(v, first) || !ParseU64(v, last)
                                     : !ParseU64(v.substr(0, colon), first) || !ParseU64(v.substr(colon + 1), last)) {
        std::fprintf(stderr, "--seeds takes FIRST:LAST or one seed\n");
        return 2;
      }
      if (colon == std::string::npos) last = first;
    } else if (a == "--events" && hasValue) {
      if (!ParseU64(argv[++i], events) || events == 0 || events > 100'000'000) {
        std::fprintf(stderr, "--events takes a count from 1\n");
        return 2;
      }
    } else if (a == "--keep") {
      keep = true;
    } else {
      std::fprintf(stderr, "usage: %s [--seeds FIRST:LAST] [--events N] [--keep]\n", argv[0]);
      return 2;
    }
  }
  if (last < first) std::swap(first, last);

  std::string pattern = (fs::temp_directory_path() / "exerciser-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("exerciser: mkdtemp");
    return 2;
  }
  const fs::path base = pattern;
  int failures = 0;
  unsigned long long total = 0, frames = 0, entries = 0;
  const auto started = std::chrono::steady_clock::now();
  for (unsigned long long seed = first; seed <= last; ++seed) {
    const fs::path dir = base / ("seed-" + std::to_string(seed));
    RunOptions o;
    o.seed = seed;
    o.events = static_cast<int>(events);
    o.dataDir = dir / "data";
    o.reproFile = dir / ("exerciser-seed-" + std::to_string(seed) + ".txt");
    o.resourceDir = HUB_RESOURCE_DIR;
    o.gameTiles = GameTiles();
    fs::create_directories(o.dataDir);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
      std::perror("exerciser: fork");
      return 2;
    }
    if (child == 0) {
      const RunResult r = Run(o);
      std::ofstream(dir / "result.txt") << r.events << " " << r.frames << " " << r.gameEntries << "\n" << r.failure;
      _exit(r.failure.empty() ? 0 : 1);
    }
    bool hung = false;
    const int status = WaitFor(child, hung);
    std::string result = Slurp(dir / "result.txt");
    std::string why;
    if (hung)
      why = "hung (no end after " + std::to_string(kWallSecondsPerSeed) + " s)";
    else if (WIFSIGNALED(status))
      why = std::string("crashed: ") + strsignal(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
      why = result.find('\n') != std::string::npos && result.size() > result.find('\n') + 1
                ? result.substr(result.find('\n') + 1)
                : "ended with status " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer report above?)";
    if (!result.empty()) {
      unsigned long long e = 0, f = 0, g = 0;
      std::sscanf(result.c_str(), "%llu %llu %llu", &e, &f, &g);
      total += e;
      frames += f;
      entries += g;
    }
    if (!why.empty()) {
      ++failures;
      std::printf("FAILED seed %llu: %s\nThe script that replays it (%s):\n%s\n", seed, why.c_str(),
                  o.reproFile.c_str(), Slurp(o.reproFile).c_str());
    } else if (!keep) {
      fs::remove_all(dir);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "exerciser: seeds %llu to %llu, %llu events, %llu frames (%.0f s of game time), %llu game entries, %d failed, "
      "%.0f s\n",
      first, last, total, frames, static_cast<double>(frames) / 60.0, entries, failures, seconds);
  if (failures == 0 && !keep) fs::remove_all(base);
  return failures == 0 ? 0 : 1;
}
