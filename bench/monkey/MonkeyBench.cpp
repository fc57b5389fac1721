// The monkey levels' costs: the generator (every attempt of a slot, each proven by the bot) and the bot
// alone on the shipped levels, for a range of slots in parallel processes (one world each); the replay
// of every shipped plan through the game's rules (what `monkey_gen verify` does); and the frame cost
// of the busiest shipped level, played by its stored plan in the real program, headless at 540 x 960
// with the software renderer (`--render --timings`).
//
//   bench_monkey [--first N] [--last N] [--jobs N] [--skip-generate] [--hub PATH]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/SpawnLogged.hpp"
#include "tools/monkey_gen/MonkeyBot.hpp"
#include "tools/monkey_gen/MonkeyGenerator.hpp"
#include "tools/monkey_gen/MonkeyPlanScript.hpp"
#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace {

using namespace Quorvale::Monkey;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// The first field of /proc/loadavg is the one-minute average; the result stays 0 where that file
// can't be opened.
double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double l = 0;
  in >> l;
  return l;
}

struct Shipped {
  int n = 0;
  Level level;
  Layout layout;
  Plan plan;
};

// A level is kept only when its record, layout and plan all read. Gaps are therefore possible, and
// callers must go by n, not by the position in the vector.
std::vector<Shipped> ReadShipped(const std::string& res) {
  std::vector<Shipped> out;
  for (int n = 1; n <= kLevelCount; ++n) {
    const std::string text = ReadText(RecordPath(res, n));
    const auto level = ReadLevel(text);
    const auto layout = ReadShippedLayout(res, n);
    const auto plan = ReadPlan(text);
    if (level.value && layout.value && plan) out.push_back({n, *level.value, *layout.value, *plan});
  }
  return out;
}

// Per slot, in its own file: the generator's seconds, its attempts (0 when none proved), the bot's
// seconds on the shipped level of that number.
struct SlotTime {
  int slot = 0;
  double generate = 0;  // process (CPU) seconds
  int attempts = 0;
  double bot = 0;  // process (CPU) seconds
};

// CPU time of the calling process alone, over all its threads. Time spent waiting for a core isn't
// counted, so figures from parallel workers remain comparable where wall time would stretch.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Forked workers share no memory with the parent, so files in tmp carry everything: a .claim file
// gives a slot to one worker, a .time file brings its figures back. The parent reads them after
// all the workers have ended.
void GenerateTimes(int first, int last, int jobs, const std::vector<Shipped>& shipped) {
  const fs::path tmp = fs::temp_directory_path() / ("bench-monkey-" + std::to_string(getpid()));
  fs::create_directories(tmp);
  const auto t0 = Clock::now();
  std::vector<pid_t> children;
  for (int w = 0; w < jobs; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      // Each process claims the next slot left, the late (heavy) ones first, as `monkey_gen generate`.
      for (int slot = last; slot >= first; --slot) {
        // O_CREAT with O_EXCL succeeds for exactly one process, which makes the file a lock
        // without further coordination. With slots 1 to 3 and two workers, one takes 3, the other
        // fails on 3 and takes 2, and whichever is free first takes 1.
        const int fd = open((tmp / (std::to_string(slot) + ".claim")).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        if (fd < 0) continue;
        close(fd);
        double c0 = CpuSeconds();
        const auto g = GenerateCandidate(slot);
        // Zero attempts marks a slot where no candidate came back; the summary counts it as
        // failed.
        SlotTime t{slot, CpuSeconds() - c0, g ? g->attempts : 0, 0};
        for (const Shipped& s : shipped)
          if (s.n == slot) {
            // The clock is read afresh so the bot's time excludes the generation before it.
            c0 = CpuSeconds();
            Solve(s.level, s.layout);
            t.bot = CpuSeconds() - c0;
          }
        // The temporary stream closes at the end of this statement, so the figures are on file
        // before _exit, which flushes nothing.
        std::ofstream(tmp / (std::to_string(slot) + ".time"))
            << t.slot << " " << t.generate << " " << t.attempts << " " << t.bot << "\n";
      }
      // Leaves without running the parent's exit handlers or flushing stdio buffers copied by the
      // fork, and keeps the child out of the code below.
      _exit(0);
    }
    // A failed fork just means fewer workers: slots aren't assigned beforehand, so the others
    // claim them.
    if (pid > 0) children.push_back(pid);
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  const double wall = Since(t0);
  std::vector<SlotTime> times;
  for (int slot = first; slot <= last; ++slot) {
    std::ifstream in(tmp / (std::to_string(slot) + ".time"));
    SlotTime t;
    // A slot whose file is missing or incomplete, as when its worker crashed, is dropped; the
    // averages below divide by the slots timed.
    if (in >> t.slot >> t.generate >> t.attempts >> t.bot) times.push_back(t);
  }
  fs::remove_all(tmp);
  double gen = 0, bot = 0;
  int failed = 0, attempts = 0;
  // Points into times, which must not grow from here on.
  const SlotTime* slowest = nullptr;
  for (const SlotTime& t : times) {
    gen += t.generate;
    bot += t.bot;
    attempts += t.attempts;
    failed += t.attempts == 0 ? 1 : 0;
    if (!slowest || t.generate > slowest->generate) slowest = &t;
  }
  std::printf("generator, slots %d-%d: %.1f s wall on %d processes (%u cores, load %.0f at the end)\n", first, last,
              wall, jobs, std::thread::hardware_concurrency(), LoadAverage());
  std::printf("  %zu slots timed, %d without a proven level, %d attempts; %.1f s of CPU time, %.2f s a slot",
              times.size(), failed, attempts, gen, times.empty() ? 0 : gen / static_cast<double>(times.size()));
  if (slowest)
    std::printf(", slowest slot %d (%.1f s, %d attempts)", slowest->slot, slowest->generate, slowest->attempts);
  std::printf("\nbot alone on the shipped levels %d-%d: %.1f s of CPU time, %.2f s a level\n", first, last, bot,
              times.empty() ? 0 : bot / static_cast<double>(times.size()));
}

// The pieces a hazard puts in play: one, or a rotor's arms, or a claw set's claws.
template <class Record>
size_t Pieces(const Record&) {
  return 1;
}
// A plain function wins over the template on an equal match, so a rotor with three arms counts 3,
// not 1.
size_t Pieces(const Rotor& r) { return static_cast<size_t>(r.arms); }
size_t Pieces(const ClawSet& c) { return c.claws.size(); }

// How much a level holds: its bodies, props, hazards and monkeys.
int Parts(const Shipped& s) {
  const Layout& l = s.layout;
  size_t parts = l.obstacles.size() + l.pegs.size() + l.saws.size() + l.trapped.size();
  EachHazardKind(l.hazards, [&](const HazardKind&, const auto& list) {
    for (const auto& one : list) parts += Pieces(one);
  });
  // Each part weighs 4 and each monkey 1: 10 parts with 3 monkeys give 43, less than 11 parts with
  // none at 44.
  return static_cast<int>(parts) * 4 + s.level.rescueOrigin + s.level.rescue2;
}

struct Frame {
  double update = 0, physics = 0, render = 0;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // Rounds to the nearest rank without interpolating. For 100 values the 99th percentile is index
  // 98 (0.99 * 99 + 0.5 = 98.51, cut down); for 4 values the median is index 2.
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void BusiestFrames(const std::vector<Shipped>& shipped, const std::string& hub) {
  const Shipped* busiest = nullptr;
  // The strict comparison keeps the lowest-numbered level on a tie.
  for (const Shipped& s : shipped)
    if (!busiest || Parts(s) > Parts(*busiest)) busiest = &s;
  if (!busiest) {
    std::printf("busiest level: no shipped levels read\n");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("bench-monkey-frames-" + std::to_string(getpid()));
  fs::create_directories(dir / "data");
  std::ofstream script(dir / "play.txt");
  const PlanScript play = WritePlanScript(busiest->n, busiest->plan);
  const int frames = play.frames;
  script << play.text;
  // Lies outside dir, so the picture survives the clean-up at the end.
  const fs::path shot = fs::temp_directory_path() / "bench_monkey_busiest.png";
  script << "screenshot " << shot.string() << "\nexpect-active WinPopUp\n";
  // Closing flushes the script before the hub process opens it.
  script.close();
  const std::string data = (dir / "data").string(), scriptPath = (dir / "play.txt").string(),
                    csv = (dir / "t.csv").string(), log = (dir / "hub.log").string();
  std::vector<std::string> args = {hub,  "--headless", "--render", "--seed",    "1", "--data-dir",
                                   data, "--script",   scriptPath, "--timings", csv};
  // Stays -1 if the program can't be started, so 0 means that it ran and exited with code 0.
  int status = -1;
  if (const pid_t pid = bench::SpawnLogged(args, log); pid >= 0) waitpid(pid, &status, 0);
  std::vector<Frame> all;
  std::ifstream in(csv);
  std::string line;
  // The first line holds no timings and is skipped.
  std::getline(in, line);
  while (std::getline(in, line)) {
    Frame f;
    int k = 0;
    if (std::sscanf(line.c_str(), "%d,%lf,%lf,%lf", &k, &f.update, &f.physics, &f.render) == 4) all.push_back(f);
  }
  const HazardLayout& h = busiest->layout.hazards;
  std::printf("busiest level: %d (%d monkeys, %zu blocks, %zu pegs, %zu saws, %zu trapped; hazards:", busiest->n,
              busiest->level.rescueOrigin + busiest->level.rescue2, busiest->layout.obstacles.size(),
              busiest->layout.pegs.size(), busiest->layout.saws.size(), busiest->layout.trapped.size());
  EachHazardKind(h, [](const HazardKind& k, const auto& list) {
    if (!list.empty()) std::printf(" %zu %s", list.size(), k.key);
  });
  std::printf(")\n");
  // Besides catching a run that broke off, this keeps the unsigned subtraction below from wrapping
  // around.
  if (all.size() < static_cast<size_t>(frames)) {
    std::printf("  the program failed (status %d, %zu frames timed); see %s\n", status, all.size(), log.c_str());
    return;
  }
  std::printf("  %s; its last frame: %s\n", status == 0 ? "won by its plan" : "NOT won in the program (see the log)",
              shot.c_str());
  std::vector<double> u, p, r;
  // Only the last frames rows belong to the plan: with 1000 rows and 600 frames, measuring starts
  // at index 400 and the lead-in is left out.
  for (size_t i = all.size() - static_cast<size_t>(frames); i < all.size(); ++i) {
    u.push_back(all[i].update);
    p.push_back(all[i].physics);
    r.push_back(all[i].render);
  }
  std::printf(
      "  %d frames played by its plan, median (99th percentile): update %.2f ms (%.2f), physics %.2f ms "
      "(%.2f), render %.2f ms (%.2f)\n",
      frames, Percentile(u, 0.5), Percentile(u, 0.99), Percentile(p, 0.5), Percentile(p, 0.99), Percentile(r, 0.5),
      Percentile(r, 0.99));
  // After a failure the script, log and timings are kept for inspection.
  if (status == 0) fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1, last = kLevelCount, jobs = 1;
  bool generate = true;
  std::string hub = HUB_BENCH_APP;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that lacks its value matches no branch and ends in the usage message.
    const bool value = i + 1 < argc;
    if (a == "--first" && value)
      first = std::atoi(argv[++i]);
    else if (a == "--last" && value)
      last = std::atoi(argv[++i]);
    else if (a == "--jobs" && value)
      jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--hub" && value)
      hub = argv[++i];
    else if (a == "--skip-generate")
      generate = false;
    else {
      std::fprintf(stderr, "usage: bench_monkey [--first N] [--last N] [--jobs N] [--skip-generate] [--hub PATH]\n");
      return 2;
    }
  }
  first = std::clamp(first, 1, kLevelCount);
  // Using first as the lower bound keeps the range non-empty: a --last below --first leaves the
  // single slot first.
  last = std::clamp(last, first, kLevelCount);
  const std::vector<Shipped> shipped = ReadShipped(HUB_BENCH_RESOURCES);
  if (generate) GenerateTimes(first, last, jobs, shipped);
  const auto t0 = Clock::now();
  int count = 0;
  const std::string errors = VerifyResources(HUB_BENCH_RESOURCES, &count);
  std::printf(
      "replay of every shipped plan (seeds 1-3, shifts -0.3/0/+0.3, both tornado branches), %d levels: "
      "%.2f s, one process%s\n",
      count, Since(t0), errors.empty() ? "" : "; FAILURES:");
  if (!errors.empty()) std::fputs(errors.c_str(), stdout);
  BusiestFrames(shipped, hub);
  // The exit status reflects the replay check alone; the frame run only prints its outcome.
  return errors.empty() ? 0 : 1;
}
