// shooter_gen generate RESOURCES FIRST LAST | verify RESOURCES [FIRST LAST]
// Generate: for each level, seeded layouts of its archetype until one is proven: the aim sweep finds
// shots (1 degree over the whole arc, then 0.1 degree near hits), a beam search over the shots keeps
// the states with fewest enemies left and the hostage safe, and the game itself wins with them, and with every aim
// turned 0.2 degrees either way and every shot 0.1 s or one frame earlier or later. A layout that asks less than
// its band wants (TargetFor: fewest shots, widest aim window, a bounce) or than the level's old files did (fewer
// shots, a wider window), or that repeats another level (LevelForm.hpp), is redrawn; a level with no proven layout
// that does keeps the files it had. Verify: replays every stored
// solution through the game. SHOOTER_GEN_DEBUG=1 prints why each layout was redrawn; SHOOTER_GEN_KEEP=1 stops at the
// first layout the game does not win and leaves its file in place to be looked at; SHOOTER_GEN_ARCHETYPE=NAME draws
// every level but the first from that one archetype; SHOOTER_GEN_FIRST_ATTEMPT=N starts at the Nth seed.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_LevelPlayer.hpp"
#include "games/shooter/Gunwick.hpp"
#include "games/shooter/rules/GW_Rules.hpp"
#include "tools/common/Args.hpp"
#include "tools/shooter_gen/LevelDesign.hpp"
#include "tools/shooter_gen/LevelForm.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace Gunwick::Design;
using Quorvale::Gunwick::GW_LevelPlayer;
using Quorvale::Gunwick::Shot;

namespace {

constexpr float kDeg = 3.14159265f / 180.f;
constexpr float kReach = 18.f * 2.5f;  // bullet speed x life
constexpr float kFirstShot = 0.5f, kGap = 3.f;
// The hostage shot comes once its banner is up.
constexpr float kHostageShot = 1.1f;

struct Plan {
  std::vector<float> angles;
  float window = 360;  // narrowest aim window of its shots, degrees
  int bounces = 0;
};

Vec Dir(float deg) { return {std::cos(deg * kDeg), std::sin(deg * kDeg)}; }

// When shot i leaves the gun, in seconds after the set-up.
// The level shown as 4 opens the rate prompt as it is set up (on a store that never answered it): its
// first shot waits for the player to close the prompt.
constexpr float kFirstShotAfterPrompt = 1.2f;
float firstShot = kFirstShot;
float ShotTime(std::size_t i) { return firstShot + kGap * static_cast<float>(i); }
// Moving platforms are placed where they are as the bullet gets there.
constexpr float kFlight = 0.2f;

// Kills of a shot at `deg` fired at time `t` in the current state, or none when it endangers the
// hostage.
std::vector<int> Try(const std::vector<Box>& boxes, Vec pivot, float deg, float t, int* bounces = nullptr,
                     std::vector<Box>* after = nullptr) {
  std::vector<Box> copy = boxes;
  PlaceAt(copy, t + kFlight);
  Vec d = Dir(deg);
  TraceResult r = Trace(copy, {pivot.x + d.x * 1.05f, pivot.y + d.y * 1.05f}, d, kReach);
  if (r.hostageHit || r.spoiled || r.hostageMiss < 0.7f) return {};
  if (bounces) *bounces = r.bounces;
  if (after) *after = copy;
  std::sort(r.killed.begin(), r.killed.end());
  // A shot that only presses a switch or breaks a crate still changes what the next one can do.
  if (r.killed.empty() && (r.pressed || !r.broken.empty())) return {-1};
  return r.killed;
}

struct Candidate {
  std::vector<int> kills;  // {-1}: nothing killed, but the level changed
  float angle = 0, window = 0, width = 0;
  int bounces = 0;
};

// The shots worth taking from a state: the aim swept over the whole arc a touch can give, one
// degree at a time, then a tenth of a degree around each hit to find the run of aims with the same
// outcome. The best few distinct outcomes, most kills first, then the widest window.
std::vector<Candidate> Candidates(const std::vector<Box>& boxes, Vec pivot, float t, std::size_t keep) {
  std::vector<Candidate> out;
  for (int coarse = 0; coarse < 360; ++coarse) {
    if (Try(boxes, pivot, static_cast<float>(coarse), t).empty()) continue;
    for (float f = static_cast<float>(coarse) - 0.9f; f <= static_cast<float>(coarse) + 0.9f; f += 0.1f) {
      std::vector<int> k = Try(boxes, pivot, f, t);
      if (k.empty()) continue;
      float lo = f, hi = f;
      while (hi - f < 6 && Try(boxes, pivot, hi + 0.1f, t) == k) hi += 0.1f;
      while (f - lo < 6 && Try(boxes, pivot, lo - 0.1f, t) == k) lo -= 0.1f;
      Candidate c{k, (lo + hi) / 2, hi - lo, hi - lo, 0};
      Try(boxes, pivot, c.angle, t, &c.bounces);
      // A shot of many bounces counts a narrower window.
      c.width -= 0.3f * static_cast<float>(c.bounces);
      auto same = std::find_if(out.begin(), out.end(), [&](const Candidate& o) { return o.kills == k; });
      if (same == out.end())
        out.push_back(c);
      else if (c.width > same->width)
        *same = c;
      f = hi;
    }
  }
  auto score = [](const Candidate& c) { return c.kills[0] < 0 ? 0 : static_cast<int>(c.kills.size()); };
  std::sort(out.begin(), out.end(), [&](const Candidate& a, const Candidate& b) {
    return score(a) != score(b) ? score(a) > score(b) : a.width > b.width;
  });
  if (out.size() > keep) out.resize(keep);
  return out;
}

struct State {
  std::vector<Box> boxes;
  Plan plan;
  int left = 0;
};

// A beam search over the shots: each state is widened by its best few shots, and the states that
// leave fewest enemies (then the widest narrowest window) go on. The first depth at which an
// enemy-free state appears gives the plan, the one with the widest narrowest window.
bool Solve(const Layout& l, int maxShots, float minWindow, Plan& plan) {
  constexpr std::size_t kBeam = 4, kBranch = 3;
  std::vector<State> beam{{l.boxes, {}, l.enemies}};
  for (int depth = 0; depth < maxShots; ++depth) {
    std::vector<State> next;
    for (const State& st : beam) {
      float t = ShotTime(st.plan.angles.size());
      for (const Candidate& c : Candidates(st.boxes, l.pivot, t, kBranch)) {
        if (c.width < minWindow) continue;
        State ns;
        int b = 0;
        Try(st.boxes, l.pivot, c.angle, t, &b, &ns.boxes);
        int kills = c.kills[0] < 0 ? 0 : static_cast<int>(c.kills.size());
        for (Box& bx : ns.boxes)
          if (std::find(c.kills.begin(), c.kills.end(), bx.id) != c.kills.end() ||
              std::find(c.kills.begin(), c.kills.end(), -100 - bx.id) != c.kills.end())
            bx.alive = false;
        ns.plan = st.plan;
        ns.plan.angles.push_back(std::round(c.angle * 100.f) / 100.f);
        ns.plan.window = std::min(ns.plan.window, c.window);
        ns.plan.bounces += b;
        ns.left = st.left - kills;
        next.push_back(std::move(ns));
      }
    }
    if (next.empty()) return false;
    std::sort(next.begin(), next.end(), [](const State& a, const State& b) {
      return a.left != b.left ? a.left < b.left : a.plan.window > b.plan.window;
    });
    if (next.front().left <= 0) {
      plan = next.front().plan;
      return true;
    }
    if (next.size() > kBeam) next.resize(kBeam);
    beam = std::move(next);
  }
  return false;
}

// The touch that aims the arm at `deg`: a point on that line, on the screen and below the title.
Shot TouchFor(Vec pivot, float deg, float at) {
  Vec d = Dir(deg);
  float reach = 2.5f;
  auto inside = [&](float r) {
    float x = pivot.x + d.x * r, y = pivot.y + d.y * r;
    return x > -5.f && x < 5.f && y > -9.2f && y < 4.5f;
  };
  while (reach > 0.3f && !inside(reach)) reach -= 0.05f;
  Shot s;
  GW_LevelPlayer::WorldToScreen(pivot.x + d.x * reach, pivot.y + d.y * reach, s.x, s.y);
  s.x = std::round(s.x * 100.f) / 100.f;
  s.y = std::round(s.y * 100.f) / 100.f;
  s.at = at;
  return s;
}

std::vector<Shot> Shots(Vec pivot, const std::vector<float>& angles, float turn = 0, float shift = 0) {
  std::vector<Shot> out;
  for (std::size_t i = 0; i < angles.size(); ++i) out.push_back(TouchFor(pivot, angles[i] + turn, ShotTime(i) + shift));
  return out;
}

Json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  if (!in) return Json();
  return engine::ParseJsonOrDiscarded<Json>(in);
}

void WriteJson(const fs::path& p, const Json& j) {
  std::ofstream out(p);
  out << engine::DumpJson(j, 1) << "\n";
}

fs::path LevelFile(const fs::path& res, int n) { return res / "Gunwick" / ("Level " + std::to_string(n) + ".json"); }

Json Database(const fs::path& res) {
  Json db = ReadJson(res / "Gunwick" / "DATABASE.json");
  if (!db.is_object()) db = Json::object();
  db["bg"] = {"Gunwick/art/bg_1", "Gunwick/art/bg_2", "Gunwick/art/bg_3"};
  Json guns = Json::array();
  for (int g = 0; g < 8; ++g) guns.push_back("Gunwick/guns/gun_" + std::to_string(g));
  db["guns"] = guns;
  if (!db.contains("levelData")) db["levelData"] = Json::array();
  return db;
}

// Replays the shots with the game; installs the level's text first so the loader reads it.
bool Wins(int n, const std::vector<Shot>& shots, std::string* why) {
  GW_LevelPlayer::ResetWorld(static_cast<unsigned>(n));
  auto r = GW_LevelPlayer::Play(n - 1, shots);
  if (!r.won && why) *why = r.reason;
  return r.won;
}

Json Solution(const std::vector<Shot>& shots) {
  Json s = Json::array();
  for (const Shot& sh : shots) s.push_back({{"x", sh.x}, {"y", sh.y}, {"at", sh.at}});
  return s;
}

std::vector<Shot> ReadShots(const Json& arr) {
  std::vector<Shot> out;
  for (const auto& s : arr)
    out.push_back(
        {engine::ReadNumberOr(s, "x", 0.f), engine::ReadNumberOr(s, "y", 0.f), engine::ReadNumberOr(s, "at", 0.f)});
  return out;
}

// The hub script lines from right after `tap Bullet` to the last release, frame for frame as the
// level player fires them: the launcher's overlay ends with the set-up in the 128th frame. On the
// level shown as 4 the flow opens the rate prompt (on a store that never answered it), and the
// player closes it first.
constexpr int kFramesToSetUp = 128;
std::string Replay(int n, const std::vector<Shot>& shots) {
  std::ostringstream o;
  o << "frames " << kFramesToSetUp << "\n";
  int frame = 0;
  if (n == 4) {
    // Once the prompt has popped in.
    o << "frames 30\ntap RatePopup/Panel/CloseButton\n";
    frame += 32;
  }
  for (const Shot& s : shots) {
    int at = static_cast<int>(std::ceil(s.at / GW_LevelPlayer::kDt - 1e-3f));
    if (at > frame) o << "frames " << (at - frame) << "\n";
    o << "press " << s.x << " " << s.y << "\nframes 1\nrelease " << s.x << " " << s.y << "\n";
    frame = std::max(frame, at) + 2;
  }
  return o.str();
}

// Levels get harder: the narrowest aim window a level may ask for shrinks from 3 degrees to 0.6.
float MinWindow(int n) { return std::max(0.6f, 3.f - 0.016f * static_cast<float>(n)); }

// What the level's files asked before it is made again: a new layout asks no less (as many shots or
// more, an aim window no wider).
struct Floor {
  int shots = 0;
  float window = 360.f;
};

Floor FloorOf(const Json& oldLevel) {
  Floor f;
  if (!oldLevel.is_object() || !oldLevel.contains("_solution")) return f;
  const Json& s = oldLevel["_solution"];
  if (const auto shots = s.find("shots"); shots != s.end() && shots->is_array())
    f.shots = static_cast<int>(shots->size());
  f.window = engine::ReadNumberOr(s, "window", 360.f);
  return f;
}

// Why a plan asks less than the level's band wants, or than the level did, or nothing when it is hard
// enough.
const char* TooEasy(const Target& target, const Floor& floor, const Plan& plan) {
  const int shots = static_cast<int>(plan.angles.size());
  if (shots < target.minShots) return "too few shots";
  if (plan.window > target.maxWindow) return "aim window too wide";
  if (target.bank && shots == 1 && plan.bounces < 2) return "one straight shot";
  if (shots < floor.shots) return "fewer shots than the level had";
  if (plan.window > floor.window + 1e-3f) return "aim window wider than the level had";
  return nullptr;
}

// Layouts drawn per level before it gives up; late bands turn many away as too easy.
constexpr unsigned kAttempts = 400;

// The shots win as planned and nudged: aimed 0.2 degrees either way, 0.1 s and a frame either way
// (the program's set-up may land a frame off the level player's, and a level whose bodies tumble
// onto a hostage must not hang on that frame); else `why` names the first that loses.
bool WinsNudged(int n, const Layout& l, const Plan& plan, const std::vector<Shot>& nominal, std::string& why) {
  const char* variant = "nominal";
  bool ok = Wins(n, nominal, &why);
  constexpr float kFrame = GW_LevelPlayer::kDt;
  const std::pair<float, float> nudges[] = {{0.2f, 0}, {-0.2f, 0}, {0, 0.1f}, {0, -0.1f}, {0, kFrame}, {0, -kFrame}};
  for (auto [turn, shift] : nudges) {
    if (!ok) break;
    ok = Wins(n, Shots(l.pivot, plan.angles, turn, shift), &why);
    if (!ok) variant = turn > 0 ? "aim +0.2" : turn < 0 ? "aim -0.2" : shift > 0 ? "later" : "earlier";
  }
  if (!ok) why = std::string(variant) + ": " + why;
  return ok;
}

// The middle of the widest aim window whose shot reaches the hostage before any enemy or box;
// nothing when no aim does.
std::optional<float> HostageAim(const Layout& l) {
  float lo = 0, bestLo = 0, bestHi = -1;
  bool in = false;
  for (float deg = 0; deg <= 360.f; deg += 0.25f) {
    std::vector<Box> copy = l.boxes;
    Vec d = Dir(deg);
    TraceResult r = Trace(copy, {l.pivot.x + d.x * 1.05f, l.pivot.y + d.y * 1.05f}, d, kReach);
    bool good = r.hostageHit && r.killed.empty() && r.broken.empty();
    if (good && !in) lo = deg;
    if (!good && in && deg - 0.25f - lo > bestHi - bestLo) {
      bestLo = lo;
      bestHi = deg - 0.25f;
    }
    in = good;
  }
  if (bestHi < bestLo) return std::nullopt;
  return (bestLo + bestHi) / 2;
}

// A shot that reaches the hostage before any enemy, proven to lose the level; nothing when there is none.
std::optional<Json> HostageShot(int n, const Layout& l, bool debug) {
  const std::optional<float> aim = HostageAim(l);
  if (!aim) return std::nullopt;
  Shot hs = TouchFor(l.pivot, *aim, kHostageShot);
  GW_LevelPlayer::ResetWorld(static_cast<unsigned>(n));
  if (!GW_LevelPlayer::Play(n - 1, {hs}, 6.f).lost) {
    if (debug) std::printf("  seed %u %s: the hostage shot does not lose\n", l.seed, l.archetype.c_str());
    return std::nullopt;
  }
  return Json{{"x", hs.x}, {"y", hs.y}, {"at", hs.at}};
}

// Level n found no proven layout: a level that had files keeps them, so it stays playable (true);
// a new one is taken out with the records after it (false).
bool KeepOld(const fs::path& res, int n, Json& db, const Json& oldLevel, const Json& oldRecord) {
  auto& records = db["levelData"];
  const bool keep = oldLevel.is_object() && oldRecord.is_object();
  std::fprintf(
      stderr,
      keep ? "Level %d: no proven layout meets its band; it keeps its old files\n" : "Level %d: no proven layout\n", n);
  if (keep) {
    WriteJson(LevelFile(res, n), oldLevel);
    records[static_cast<std::size_t>(n - 1)] = oldRecord;
  } else if (static_cast<int>(records.size()) >= n) {
    records.erase(records.begin() + (n - 1), records.end());
  }
  WriteJson(res / "Gunwick" / "DATABASE.json", db);
  if (!keep) fs::remove(LevelFile(res, n));
  return keep;
}

// The forms of the levels in `res` (tools/shooter_gen/LevelForm.hpp), by number.
std::map<int, std::string> Forms(const fs::path& res) {
  std::map<int, std::string> out;
  for (int n = 1; fs::exists(LevelFile(res, n)); ++n) out[n] = LevelForm(ReadJson(LevelFile(res, n)));
  return out;
}

// The level another level repeats, or 0.
int RepeatOf(const std::map<int, std::string>& forms, int n, const std::string& form) {
  for (const auto& [other, f] : forms)
    if (other != n && f == form) return other;
  return 0;
}

// Writes layout l as level n with its record and proves `plan` by the game (nudged too, and the hostage
// shot); the whole level with its solution, or nothing when the game does not win it (`stop` set when
// SHOOTER_GEN_KEEP asks to stop there).
std::optional<Json> Prove(const fs::path& res, int n, const Layout& l, const Plan& plan, Json& db, bool debug,
                          bool& stop) {
  auto& records = db["levelData"];
  const int shots = static_cast<int>(plan.angles.size());
  Json level = LevelJson(n, l);
  Json rec{{"challenge", l.hostage ? 1 : 0},
           {"bullets", Quorvale::Gunwick::Rules::BulletsFor(n, shots)},
           {"background", l.background},
           {"enemy", l.enemies}};
  WriteJson(LevelFile(res, n), level);
  if (static_cast<int>(records.size()) >= n)
    records[static_cast<std::size_t>(n - 1)] = rec;
  else
    records.push_back(rec);
  WriteJson(res / "Gunwick" / "DATABASE.json", db);
  engine::TemplateLoader::ClearCache();
  Quorvale::Gunwick::DATABASE::Forget();
  std::vector<Shot> nominal = Shots(l.pivot, plan.angles);
  std::string why;
  if (!WinsNudged(n, l, plan, nominal, why)) {
    stop = std::getenv("SHOOTER_GEN_KEEP") != nullptr;
    if (debug)
      std::printf("  seed %u %s: %s (first aim %.2f at %.1f %.1f)\n", l.seed, l.archetype.c_str(), why.c_str(),
                  plan.angles[0], nominal[0].x, nominal[0].y);
    return std::nullopt;
  }
  Json sol{{"shots", Solution(nominal)}, {"window", plan.window}, {"bounces", plan.bounces}};
  sol["replay"] = Replay(n, nominal);
  if (l.hostage) {
    const std::optional<Json> hs = HostageShot(n, l, debug);
    if (!hs) return std::nullopt;
    sol["hostageShot"] = *hs;
  }
  level["_solution"] = sol;
  WriteJson(LevelFile(res, n), level);
  return level;
}

// Why layout l is not drawn on for level n (it does not fit, repeats a level, finds no shots, or asks
// too little), or nothing; `plan` gets its shots.
std::optional<std::string> Unfit(int n, const Layout& l, const Floor& floor, const std::map<int, std::string>& forms,
                                 Plan& plan) {
  if (!l.fits) return "a piece found no place";
  if (const int other = RepeatOf(forms, n, LevelForm(LevelJson(n, l)))) return "repeats level " + std::to_string(other);
  if (!Solve(l, TargetFor(n).maxShots, MinWindow(n), plan)) return "no shots found";
  if (const char* easy = TooEasy(TargetFor(n), floor, plan))
    return std::string(easy) + " (" + std::to_string(plan.angles.size()) + " shots, window " +
           std::to_string(plan.window) + ")";
  return std::nullopt;
}

// SHOOTER_GEN_FIRST_ATTEMPT=N starts each level's draws at its Nth seed: past a layout the game proves
// in-process that the program plays otherwise (its stored replay, run through the hub, loses).
unsigned FirstAttempt() {
  const char* from = std::getenv("SHOOTER_GEN_FIRST_ATTEMPT");
  return from ? static_cast<unsigned>(std::strtoul(from, nullptr, 10)) : 0u;
}

int Generate(const fs::path& res, int first, int last) {
  auto start = std::chrono::steady_clock::now();
  Json db = Database(res);
  auto& records = db["levelData"];
  std::map<int, std::string> forms = Forms(res);
  const bool debug = std::getenv("SHOOTER_GEN_DEBUG") != nullptr;
  int kept = 0;
  for (int n = first; n <= last; ++n) {
    if (static_cast<int>(records.size()) < n - 1) {
      std::fprintf(stderr, "Level %d: levels before it are missing\n", n);
      return 1;
    }
    auto t0 = std::chrono::steady_clock::now();
    firstShot = n == 4 ? kFirstShotAfterPrompt : kFirstShot;
    // What the level had, put back when no new layout is proven.
    const Json oldLevel = ReadJson(LevelFile(res, n));
    const Json oldRecord = static_cast<int>(records.size()) >= n ? records[static_cast<std::size_t>(n - 1)] : Json();
    const Floor floor = FloorOf(oldLevel);
    bool done = false;
    for (unsigned attempt = FirstAttempt(); attempt < kAttempts && !done; ++attempt) {
      unsigned seed = static_cast<unsigned>(n) * 7919u + attempt * 104729u + 17u;
      Layout l = MakeLayout(n, seed);
      Plan plan;
      if (const auto why = Unfit(n, l, floor, forms, plan)) {
        if (debug) std::printf("  seed %u %s: %s\n", seed, l.archetype.c_str(), why->c_str());
        continue;
      }
      bool stop = false;
      const std::optional<Json> level = Prove(res, n, l, plan, db, debug, stop);
      if (stop) return 1;
      if (!level) continue;
      forms[n] = LevelForm(*level);
      done = true;
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      std::printf("Level %d: %s seed %u, %d enemies%s, %zu shots, window %.1f, %.0f ms\n", n, l.archetype.c_str(), seed,
                  l.enemies, l.hostage ? " + hostage" : "", plan.angles.size(), plan.window, ms);
      std::fflush(stdout);
    }
    if (!done && !KeepOld(res, n, db, oldLevel, oldRecord)) return 1;
    kept += !done;
  }
  std::printf("generated %d levels (%d kept their old files) in %.1f s\n", last - first + 1 - kept, kept,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return 0;
}

int Verify(const fs::path& res, int first, int last) {
  auto start = std::chrono::steady_clock::now();
  int failures = 0, checked = 0;
  for (int n = first; n <= last; ++n) {
    Json j = ReadJson(LevelFile(res, n));
    if (!j.is_object() || !j.contains("_solution")) {
      std::printf("Level %d: missing or without a solution\n", n);
      ++failures;
      continue;
    }
    std::string why;
    ++checked;
    if (!Wins(n, ReadShots(j["_solution"]["shots"]), &why)) {
      std::printf("Level %d: stored shots do not win: %s\n", n, why.c_str());
      ++failures;
    }
  }
  std::printf("%d levels replayed, %d failures, %.1f s\n", checked, failures,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  toolargs::CommandRange a;
  if (const auto rc = toolargs::ParseCommandRange(
          "shooter_gen", "Writes the levels with their replays, or replays them.", argc, argv, a))
    return *rc;
  fs::path resources = a.resources;
  fs::path data = fs::temp_directory_path() / ("shooter-gen-" + std::to_string(::getpid()));
  fs::create_directories(data);
  engine::Log::SetPrintLevel(std::getenv("SHOOTER_GEN_DEBUG") ? engine::LogLevel::Info : engine::LogLevel::Error);
  engine::Paths::SetResourceDir(resources);
  engine::Paths::SetDataDir(data);
  engine::Store::Open(data / "store.db");
  engine::TemplateLoader::Install();
  Quorvale::Gunwick::RegisterGunwick();
  const int first = a.ranged ? a.first : 1;
  const int last = a.ranged ? a.last : static_cast<int>(Quorvale::Gunwick::DATABASE::Get().levelData().size());
  int rc = a.command == "generate" ? Generate(resources, first, last) : Verify(resources, first, last);
  engine::Store::Close();
  fs::remove_all(data);
  return rc;
}
