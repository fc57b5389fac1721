// exerciser [--seeds FIRST:LAST] [--events N] [--jobs N] [--keep] [--out DIR] [--dump] [--bound KEY=MIN:MAX]...
// Runs the hub under random touches, one process per seed, up to --jobs of them side by side; a
// failing seed prints the script that replays it with the hub. Exits 1 when any seed failed.
//   --out DIR   the seeds' folders go there (kept), instead of a temporary folder
//   --keep      keeps every seed's folder (data, script, result), not only the failing ones'
//   --dump      each seed's folder gets final.json, the objects as its run ended (`dump` of a script)
//   --bound     holds one more stored whole number to a range, as the games' level keys are held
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
#include <map>
#include <set>
#include <string>
#include <thread>

#include "tools/exerciser/Exerciser.hpp"
#include "tools/exerciser/ExerciserContent.hpp"
#include "tools/exerciser/SeedOutcome.hpp"

namespace {

namespace fs = std::filesystem;
using namespace Quorvale::Exercise;
using Clock = std::chrono::steady_clock;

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

bool ParseInt(const std::string& s, int& out) {
  const bool negative = !s.empty() && s[0] == '-';
  unsigned long long v = 0;
  if (!ParseU64(negative ? s.substr(1) : s, v) || v > 2147483647ull) return false;
  out = negative ? -static_cast<int>(v) : static_cast<int>(v);
  return true;
}

// KEY=MIN:MAX, split at the last '=' so that a key may hold one.
bool ParseBound(const std::string& s, KeyBound& out) {
  const auto eq = s.rfind('='), colon = s.rfind(':');
  if (eq == std::string::npos || eq == 0 || colon == std::string::npos || colon < eq) return false;
  out.key = s.substr(0, eq);
  return ParseInt(s.substr(eq + 1, colon - eq - 1), out.min) && ParseInt(s.substr(colon + 1), out.max) &&
         out.min <= out.max;
}

struct Seed {
  unsigned long long seed = 0;
  fs::path dir;
  RunOptions options;
  Clock::time_point until;
};

}  // namespace

int main(int argc, char** argv) {
  unsigned long long first = 1, last = 10, events = 500, jobs = 1;
  bool keep = false, dump = false;
  fs::path out;
  std::vector<KeyBound> bounds = LevelKeys();
  auto usage = [&] {
    std::fprintf(stderr,
                 "usage: %s [--seeds FIRST:LAST] [--events N] [--jobs N] [--keep] [--out DIR] [--dump] "
                 "[--bound KEY=MIN:MAX]...\n",
                 argv[0]);
    return 2;
  };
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
    } else if (a == "--jobs" && hasValue) {
      if (!ParseU64(argv[++i], jobs) || jobs == 0 || jobs > 256) {
        std::fprintf(stderr, "--jobs takes a count from 1 to 256\n");
        return 2;
      }
    } else if (a == "--bound" && hasValue) {
      KeyBound b;
      if (!ParseBound(argv[++i], b)) {
        std::fprintf(stderr, "--bound takes KEY=MIN:MAX with MIN at most MAX, not %s\n", argv[i]);
        return 2;
      }
      bounds.push_back(b);
    } else if (a == "--out" && hasValue) {
      out = argv[++i];
    } else if (a == "--keep") {
      keep = true;
    } else if (a == "--dump") {
      dump = true;
    } else {
      return usage();
    }
  }
  if (last < first) std::swap(first, last);

  fs::path base = out;
  if (base.empty()) {
    std::string pattern = (fs::temp_directory_path() / "exerciser-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("exerciser: mkdtemp");
      return 2;
    }
    base = pattern;
  } else {
    std::error_code ec;
    fs::create_directories(base, ec);
    if (ec) {
      std::fprintf(stderr, "exerciser: cannot make %s: %s\n", base.c_str(), ec.message().c_str());
      return 2;
    }
    keep = true;
  }
  const std::vector<std::string> tiles = GameTiles();

  int failures = 0;
  unsigned long long seeds = 0, total = 0, frames = 0;
  std::map<std::string, unsigned long long> entries;
  std::map<std::string, std::set<std::string>> screens;
  const auto started = Clock::now();
  std::map<pid_t, Seed> running;
  unsigned long long next = first;
  bool spawnFailed = false;

  // Judges one ended seed and adds what it did to the totals.
  auto finish = [&](const Seed& s, int status, bool hung) {
    RunResult r;
    const std::string why =
        JudgeSeed(status, hung, kWallSecondsPerSeed, Slurp(s.dir / "result.txt"), static_cast<int>(events), r);
    ++seeds;
    total += static_cast<unsigned long long>(std::max(r.events, 0));
    frames += static_cast<unsigned long long>(std::max(r.frames, 0LL));
    for (const auto& [game, n] : r.entries) entries[game] += static_cast<unsigned long long>(n);
    for (const auto& [game, seen] : r.screens) screens[game].insert(seen.begin(), seen.end());
    if (!why.empty()) {
      ++failures;
      std::printf("FAILED seed %llu: %s\nThe script that replays it (%s):\n%s\n", s.seed, why.c_str(),
                  s.options.reproFile.c_str(), Slurp(s.options.reproFile).c_str());
      std::fflush(stdout);
    } else if (!keep) {
      fs::remove_all(s.dir);
    }
  };

  while ((next <= last && !spawnFailed) || !running.empty()) {
    while (next <= last && !spawnFailed && running.size() < jobs) {
      Seed s;
      s.seed = next++;
      s.dir = base / ("seed-" + std::to_string(s.seed));
      s.options.seed = s.seed;
      s.options.events = static_cast<int>(events);
      s.options.dataDir = s.dir / "data";
      s.options.reproFile = s.dir / ("exerciser-seed-" + std::to_string(s.seed) + ".txt");
      if (dump) s.options.dumpFile = s.dir / "final.json";
      s.options.resourceDir = HUB_RESOURCE_DIR;
      s.options.gameTiles = tiles;
      s.options.bounds = bounds;
      fs::remove_all(s.dir);
      fs::create_directories(s.options.dataDir);
      std::fflush(nullptr);
      const pid_t child = fork();
      if (child < 0) {
        std::perror("exerciser: fork");
        spawnFailed = true;
        break;
      }
      if (child == 0) {
        const RunResult r = Run(s.options);
        std::ofstream(s.dir / "result.txt") << r.Serialise();
        std::fflush(nullptr);
        _exit(r.failure.empty() ? 0 : 1);
      }
      s.until = Clock::now() + std::chrono::seconds(kWallSecondsPerSeed);
      running.emplace(child, std::move(s));
    }
    int status = 0;
    const pid_t done = waitpid(-1, &status, WNOHANG);
    if (done > 0) {
      auto it = running.find(done);
      if (it != running.end()) {
        finish(it->second, status, false);
        running.erase(it);
      }
      continue;
    }
    const auto now = Clock::now();
    for (auto it = running.begin(); it != running.end();) {
      if (now <= it->second.until) {
        ++it;
        continue;
      }
      kill(it->first, SIGKILL);
      waitpid(it->first, &status, 0);
      finish(it->second, status, true);
      it = running.erase(it);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
  unsigned long long entered = 0;
  std::string perGame;
  for (const auto& [game, n] : entries) {
    entered += n;
    perGame += " " + game + " " + std::to_string(n);
  }
  std::string perScreen;
  for (const auto& [game, seen] : screens) perScreen += " " + game + " " + std::to_string(seen.size());
  std::printf("exerciser: game entries by game:%s\n", perGame.empty() ? " none" : perGame.c_str());
  std::printf(
      "exerciser: seeds %llu to %llu (%llu run, %llu at a time), %llu events, %llu frames (%.0f s of game time), "
      "%llu game entries, %d failed, %.0f s (%.3f h), %.0f events/s; screens per game:%s\n",
      first, last, seeds, jobs, total, frames, static_cast<double>(frames) / 60.0, entered, failures, seconds,
      seconds / 3600.0, seconds > 0 ? static_cast<double>(total) / seconds : 0.0, perScreen.c_str());
  if (failures == 0 && !keep) fs::remove_all(base);
  return failures == 0 && !spawnFailed && seeds == last - first + 1 ? 0 : 1;
}
