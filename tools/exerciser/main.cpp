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
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/common/Args.hpp"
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

// KEY=MIN:MAX, split at the last '=' so that a key may hold one.
bool ParseBound(const std::string& s, KeyBound& out) {
  const auto eq = s.rfind('='), colon = s.rfind(':');
  if (eq == std::string::npos || eq == 0 || colon == std::string::npos || colon < eq) return false;
  out.key = s.substr(0, eq);
  const auto min = toolargs::ParseNumber<int>(s.substr(eq + 1, colon - eq - 1));
  const auto max = toolargs::ParseNumber<int>(s.substr(colon + 1));
  if (!min || !max || *min > *max) return false;
  out.min = *min;
  out.max = *max;
  return true;
}

struct Options {
  unsigned long long first = 1, last = 10, events = 500, jobs = 1;
  bool keep = false, dump = false;
  std::string out;
  std::vector<KeyBound> bounds = LevelKeys();
};

std::optional<int> ReadOptions(int argc, char** argv, Options& o) {
  constexpr unsigned long long kMaxSeed = 999'999'999'999'999'999ull;
  toolargs::Parser p("exerciser", "Runs the hub under random touches, one process per seed.");
  p.Value("--seeds", "FIRST:LAST", "the seeds to run (or one seed)",
          [&o](const std::string& v) -> std::string {
            const auto colon = v.find(':');
            const auto a = toolargs::ParseNumber<unsigned long long>(v.substr(0, colon), 0, kMaxSeed);
            const auto b = colon == std::string::npos
                               ? a
                               : toolargs::ParseNumber<unsigned long long>(v.substr(colon + 1), 0, kMaxSeed);
            if (!a || !b) return "takes FIRST:LAST or one seed";
            o.first = std::min(*a, *b);
            o.last = std::max(*a, *b);
            return "";
          })
      .Number("--events", "N", "events each seed sends", o.events, 1ull, 100'000'000ull)
      .Number("--jobs", "N", "seeds run side by side", o.jobs, 1ull, 256ull)
      .Switch("--keep", "keeps every seed's folder (data, script, result), not only the failing ones'", o.keep)
      .Text("--out", "DIR", "the seeds' folders go there (kept), instead of a temporary folder", o.out)
      .Switch("--dump", "each seed's folder gets final.json, the objects as its run ended", o.dump)
      .Value("--bound", "KEY=MIN:MAX", "holds one more stored whole number to a range, as the level keys are",
             [&o](const std::string& v) -> std::string {
               KeyBound b;
               if (!ParseBound(v, b)) return "takes KEY=MIN:MAX with MIN at most MAX, not " + v;
               o.bounds.push_back(b);
               return "";
             });
  return p.Parse(argc, argv);
}

// The folder the seeds' folders go in: --out (then kept), or a new temporary one.
std::optional<fs::path> MakeBase(Options& o) {
  if (o.out.empty()) {
    std::string pattern = (fs::temp_directory_path() / "exerciser-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("exerciser: mkdtemp");
      return std::nullopt;
    }
    return fs::path(pattern);
  }
  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (ec) {
    std::fprintf(stderr, "exerciser: cannot make %s: %s\n", o.out.c_str(), ec.message().c_str());
    return std::nullopt;
  }
  o.keep = true;
  return fs::path(o.out);
}

struct Seed {
  unsigned long long seed = 0;
  fs::path dir;
  RunOptions options;
  Clock::time_point until;
};

// The seeds of one run, up to --jobs of them side by side, and what they did in all.
class Seeds {
 public:
  Seeds(const Options& o, fs::path base) : o_(o), base_(std::move(base)), next_(o.first) {}

  // Runs every seed to its end (or its hang); false when a process could not be made.
  bool RunAll() {
    while ((next_ <= o_.last && !spawnFailed_) || !running_.empty()) {
      while (next_ <= o_.last && !spawnFailed_ && running_.size() < o_.jobs) Spawn();
      int status = 0;
      const pid_t done = waitpid(-1, &status, WNOHANG);
      if (done > 0) {
        auto it = running_.find(done);
        if (it != running_.end()) {
          Finish(it->second, status, false);
          running_.erase(it);
        }
        continue;
      }
      KillHung();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !spawnFailed_;
  }

  void PrintTotals(double seconds) const {
    unsigned long long entered = 0;
    std::string perGame;
    for (const auto& [game, n] : entries_) {
      entered += n;
      perGame += " " + game + " " + std::to_string(n);
    }
    std::string perScreen;
    for (const auto& [game, seen] : screens_) perScreen += " " + game + " " + std::to_string(seen.size());
    std::printf("exerciser: game entries by game:%s\n", perGame.empty() ? " none" : perGame.c_str());
    std::printf(
        "exerciser: seeds %llu to %llu (%llu run, %llu at a time), %llu events (%llu back keys), %llu frames (%.0f s "
        "of game time), %llu game entries, %d failed, %.0f s (%.3f h), %.0f events/s; screens per game:%s\n",
        o_.first, o_.last, seeds_, o_.jobs, total_, backKeys_, frames_, static_cast<double>(frames_) / 60.0, entered,
        failures_, seconds, seconds / 3600.0, seconds > 0 ? static_cast<double>(total_) / seconds : 0.0,
        perScreen.c_str());
  }

  int failures() const { return failures_; }
  unsigned long long seeds() const { return seeds_; }

 private:
  void Spawn() {
    Seed s;
    s.seed = next_++;
    s.dir = base_ / ("seed-" + std::to_string(s.seed));
    s.options.seed = s.seed;
    s.options.events = static_cast<int>(o_.events);
    s.options.dataDir = s.dir / "data";
    s.options.reproFile = s.dir / ("exerciser-seed-" + std::to_string(s.seed) + ".txt");
    if (o_.dump) s.options.dumpFile = s.dir / "final.json";
    s.options.resourceDir = HUB_RESOURCE_DIR;
    s.options.gameTiles = tiles_;
    s.options.bounds = o_.bounds;
    fs::remove_all(s.dir);
    fs::create_directories(s.options.dataDir);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
      std::perror("exerciser: fork");
      spawnFailed_ = true;
      return;
    }
    if (child == 0) {
      const RunResult r = Run(s.options);
      std::ofstream(s.dir / "result.txt") << r.Serialise();
      std::fflush(nullptr);
      _exit(r.failure.empty() ? 0 : 1);
    }
    s.until = Clock::now() + std::chrono::seconds(kWallSecondsPerSeed);
    running_.emplace(child, std::move(s));
  }

  void KillHung() {
    const auto now = Clock::now();
    for (auto it = running_.begin(); it != running_.end();) {
      if (now <= it->second.until) {
        ++it;
        continue;
      }
      int status = 0;
      kill(it->first, SIGKILL);
      waitpid(it->first, &status, 0);
      Finish(it->second, status, true);
      it = running_.erase(it);
    }
  }

  // Judges one ended seed and adds what it did to the totals.
  void Finish(const Seed& s, int status, bool hung) {
    RunResult r;
    const std::string why =
        JudgeSeed(status, hung, kWallSecondsPerSeed, Slurp(s.dir / "result.txt"), static_cast<int>(o_.events), r);
    ++seeds_;
    total_ += static_cast<unsigned long long>(std::max(r.events, 0));
    backKeys_ += static_cast<unsigned long long>(std::max(r.backKeys, 0));
    frames_ += static_cast<unsigned long long>(std::max(r.frames, 0LL));
    for (const auto& [game, n] : r.entries) entries_[game] += static_cast<unsigned long long>(n);
    for (const auto& [game, seen] : r.screens) screens_[game].insert(seen.begin(), seen.end());
    if (!why.empty()) {
      ++failures_;
      std::printf("FAILED seed %llu: %s\nThe script that replays it (%s):\n%s\n", s.seed, why.c_str(),
                  s.options.reproFile.c_str(), Slurp(s.options.reproFile).c_str());
      std::fflush(stdout);
    } else if (!o_.keep) {
      fs::remove_all(s.dir);
    }
  }

  const Options& o_;
  const fs::path base_;
  const std::vector<std::string> tiles_ = GameTiles();
  unsigned long long next_;
  bool spawnFailed_ = false;
  std::map<pid_t, Seed> running_;
  int failures_ = 0;
  unsigned long long seeds_ = 0, total_ = 0, backKeys_ = 0, frames_ = 0;
  std::map<std::string, unsigned long long> entries_;
  std::map<std::string, std::set<std::string>> screens_;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (const auto rc = ReadOptions(argc, argv, o)) return *rc;
  const std::optional<fs::path> base = MakeBase(o);
  if (!base) return 2;
  const auto started = Clock::now();
  Seeds seeds(o, *base);
  const bool spawned = seeds.RunAll();
  seeds.PrintTotals(std::chrono::duration<double>(Clock::now() - started).count());
  if (seeds.failures() == 0 && !o.keep) fs::remove_all(*base);
  return seeds.failures() == 0 && spawned && seeds.seeds() == o.last - o.first + 1 ? 0 : 1;
}
