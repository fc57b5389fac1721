// glass_gen generate RESOURCES FIRST LAST [SECONDS [FIRST_DRAW]]
//                                          draws each level from its seed until the bot proves it meets the
//                                          level's targets; writes the layout (with "_generator" and
//                                          "_solution") and the data file; a level not proven within its
//                                          draws (or SECONDS) keeps its files as they were
// glass_gen verify RESOURCES [FIRST LAST]  replays each stored solution; names every file that fails; exit 1
// glass_gen phases RESOURCES [FIRST LAST]  replays each stored solution at every phase of the physics step
// glass_gen stats RESOURCES                glasses, drops, winning window and props per band of 10 levels
// glass_gen play RESOURCES LEVEL X [X ...] one drop every 1.2 s, for trying a layout by hand
// glass_gen draw RESOURCES LEVEL [ATTEMPT [FEWER]]
//                                          writes one drawing unproven, to look at it
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/Systems.hpp"
#include "engine/core/Store.hpp"
#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"
#include "games/glassdrop/rules/LevelRecord.hpp"
#include "tools/common/Args.hpp"
#include "tools/glass_gen/Bot.hpp"
#include "tools/glass_gen/LevelDraw.hpp"

using namespace glassgen;
using Quorvale::Shardrop::Drop;
using Quorvale::Shardrop::PlayResult;
using Quorvale::Shardrop::SD_LevelPlayer;

namespace {

constexpr int kLevels = 50;
constexpr int kAttempts = 40;

fs::path LayoutOf(const fs::path& r, int level) {
  return r / "Shardrop" / "Levels" / ("lvl" + std::to_string(level) + ".json");
}
fs::path DataOf(const fs::path& r, int level) { return r / "Shardrop" / ("lvl" + std::to_string(level) + ".json"); }

void Write(const fs::path& file, const Json& j) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << engine::DumpJson(j, 2) << "\n";
}

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return in ? std::string((std::istreambuf_iterator<char>(in)), {}) : std::string();
}

// The last `balls` entries of a drawn tray: the balls play last to first, so these are the ones a shorter
// search played with.
Json Tray(Json data, int balls) {
  Json tray = Json::array();
  const Json& all = data["balls"];
  for (std::size_t i = all.size() - std::min(all.size(), static_cast<std::size_t>(balls)); i < all.size(); ++i)
    tray.push_back(all[i]);
  for (std::size_t i = 0; i < tray.size(); ++i) tray[i]["id"] = static_cast<int>(i);
  data["balls"] = tray;
  return data;
}

// The layout with its explosives taken out.
Json WithoutExplosives(const Json& layout, bool* had = nullptr) {
  Json out = layout;
  out["children"] = Json::array();
  for (const auto& c : layout["children"]) {
    bool explosive = false;
    for (const auto& comp : c.value("components", Json::array()))
      explosive = explosive || comp.value("type", "") == "Shardrop.ThuocNo";
    if (explosive && had) *had = true;
    if (!explosive) out["children"].push_back(c);
  }
  return out;
}

// A drawing the bot proved, as it ships.
struct Kept {
  DrawnLevel drawn;
  BotResult result;
  unsigned seed = 0;
  int attempt = 0;
  int ballsLeft = 0;
  bool explosives = false;  // the drops lose without the level's explosives
};

// The bot's drops played whole with the tray the level will ship with (the fewest drops and two more)
// must win with two balls left, and a level's explosives must be a means: without them the same drops
// lose. The drawing's files are left written with that tray.
std::optional<Kept> Confirm(const fs::path& resources, int level, unsigned seed, DrawnLevel& d, const BotResult& r) {
  // Balls: the fewest drops and two more. The drops must win, played whole, with that tray.
  int balls = std::min(6, static_cast<int>(r.moves.size()) + 2);
  d.data = Tray(d.data, balls);
  Write(DataOf(resources, level), d.data);
  PlayResult check = Run(level, r.drops, r.drops.back().at + 6.f);
  if (!check.won || check.ballsLeft != 2) {
    std::printf("level %d seed %u: the drops do not win with %d balls (won %d, %d left, %d glasses standing):", level,
                seed, balls, check.won, check.ballsLeft, check.glassesLeft);
    for (const Drop& dr : r.drops) std::printf(" %.2f@%.2f", dr.x, dr.at);
    std::printf("; drawn again\n");
    return std::nullopt;
  }
  // An explosive is a means: the same drops must lose without it.
  bool explosives = false;
  Json bare = WithoutExplosives(d.layout, &explosives);
  if (explosives) {
    Write(LayoutOf(resources, level), bare);
    PlayResult without = Run(level, r.drops, r.drops.back().at + 6.f);
    Write(LayoutOf(resources, level), d.layout);
    if (without.won) {
      std::printf("level %d seed %u: the drops win without the explosives; drawn again\n", level, seed);
      return std::nullopt;
    }
  }
  return Kept{d, r, seed, 0, check.ballsLeft, explosives};
}

// Writes the kept drawing with what made it and its solution.
void WriteKept(const fs::path& resources, int level, const Kept& k, int simulations, double seconds) {
  int drops = static_cast<int>(k.result.moves.size());
  int balls = std::min(6, drops + 2);
  Json layout = k.drawn.layout;
  layout["_generator"] = {{"seed", k.seed},
                          {"archetype", k.drawn.archetype},
                          {"attempt", k.attempt},
                          {"props", k.drawn.props},
                          {"window", std::round(k.result.window * 100.f) / 100.f},
                          {"simulations", simulations}};
  Json sol;
  sol["balls"] = balls;
  sol["ballsLeft"] = k.ballsLeft;
  sol["drops"] = Json::array();
  for (const Drop& d : k.result.drops) sol["drops"].push_back({{"x", d.x}, {"at", d.at}});
  sol["replay"] = SD_LevelPlayer::ReplayLines(k.result.drops, level == 1);
  if (k.explosives) sol["explosivesNeeded"] = true;
  layout["_solution"] = sol;
  Write(LayoutOf(resources, level), layout);
  std::printf("level %d: kept seed %u, %d glasses, %d drops, %d balls, window %.2f, %d simulations, %.0f s\n", level,
              k.seed, k.drawn.glasses, drops, balls, k.result.window, simulations, seconds);
}

// Draws level `level` until the bot proves a drawing that meets the level's targets, or the draws or
// `seconds` run out (from draw `firstAttempt`, to go on past draws tried before); then the level's files as they were
// are put back, so that nothing unproven ships.
bool Generate(const fs::path& resources, int level, double seconds, int firstAttempt) {
  auto t0 = std::chrono::steady_clock::now();
  const std::string oldLayout = ReadAll(LayoutOf(resources, level)), oldData = ReadAll(DataOf(resources, level));
  auto restore = [&] {
    if (oldLayout.empty()) return;
    std::ofstream(LayoutOf(resources, level), std::ios::binary) << oldLayout;
    std::ofstream(DataOf(resources, level), std::ios::binary) << oldData;
  };
  std::optional<Kept> kept;
  int simulations = 0;
  // The last band keeps its targets and is drawn as many times as its seeds stay the level's own.
  const int attempts = level >= kLastBandFrom || Planned(level) ? kSeedsPerLevel : kAttempts;
  for (int attempt = firstAttempt; attempt < attempts && !kept && Since(t0) < seconds; ++attempt) {
    unsigned seed = SeedOf(level, attempt);
    Band band;
    DrawnLevel d = DrawAttempt(level, attempt, Since(t0) > seconds / 2, &band);
    // The search plays with the tray the level ships with when it needs the most drops it may.
    d.data = Tray(d.data, std::min(6, band.dropsHi + 2));
    Write(LayoutOf(resources, level), d.layout);
    Write(DataOf(resources, level), d.data);
    Bot bot(level, d.moving, Goal{band.dropsLo, band.dropsHi, band.windowMin, band.windowMax});
    BotResult r = bot.Solve();
    simulations += r.simulations;
    std::printf(
        "level %d seed %u (%s, %d glasses): %s (%d simulations, %.0f s)\n", level, seed, d.archetype.c_str(), d.glasses,
        r.found ? ("won in " + std::to_string(r.moves.size()) + " drops, window " + std::to_string(r.window)).c_str()
                : r.why.c_str(),
        r.simulations, Since(t0));
    std::fflush(stdout);
    if (!r.found) continue;
    std::optional<Kept> confirmed = Confirm(resources, level, seed, d, r);
    if (!confirmed) continue;
    confirmed->attempt = attempt;
    kept = std::move(confirmed);
  }
  if (!kept) {
    restore();
    std::fprintf(stderr, "%s: no drawing proven in %.0f s; the level is left as it was\n",
                 LayoutOf(resources, level).c_str(), Since(t0));
    return false;
  }
  WriteKept(resources, level, *kept, simulations, Since(t0));
  return true;
}

// Every phase of the physics steps against the frames: the stored drops must win at each.
bool Phases(const fs::path& resources, int level) {
  std::ifstream in(LayoutOf(resources, level));
  Json layout = engine::ParseJsonOrDiscarded<Json>(in);
  if (layout.is_discarded() || !layout.contains("_solution")) return false;
  std::vector<Drop> drops;
  for (auto& d : layout["_solution"]["drops"])
    drops.push_back({engine::JsonAs<float>(d.at("x"), "x"), engine::JsonAs<float>(d.at("at"), "at")});
  for (int phase = 0; phase < 6; ++phase)
    if (!Run(level, drops, drops.back().at + 6.f, 7, phase).won) {
      std::printf("level %d: loses at phase %d\n", level, phase);
      return false;
    }
  return true;
}

bool Verify(const fs::path& resources, int level) {
  fs::path file = LayoutOf(resources, level);
  std::ifstream in(file);
  Json layout = in ? engine::ParseJsonOrDiscarded<Json>(in) : Json();
  if (!in || layout.is_discarded() || !layout.contains("_solution")) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), !in ? "missing" : "not a layout with a stored solution");
    return false;
  }
  std::vector<Drop> drops;
  try {
    for (auto& d : layout["_solution"]["drops"])
      drops.push_back({engine::JsonAs<float>(d.at("x"), "x"), engine::JsonAs<float>(d.at("at"), "at")});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: bad stored drops: %s\n", file.c_str(), e.what());
    return false;
  }
  PlayResult r = Run(level, drops, drops.empty() ? 10.f : drops.back().at + 6.f);
  if (!r.error.empty()) {
    std::fprintf(stderr, "%s: does not load with %s (%s)\n", file.c_str(), DataOf(resources, level).c_str(),
                 r.error.c_str());
    return false;
  }
  int want = engine::ReadNumberOr(layout["_solution"], "ballsLeft", -1);
  if (!r.won || r.ballsLeft != want) {
    std::fprintf(stderr, "%s: its stored drops no longer win (%d glasses standing, %d balls left, %d stored)\n",
                 file.c_str(), r.glassesLeft, r.ballsLeft, want);
    return false;
  }
  std::printf("level %d: wins (balls left %d)\n", level, r.ballsLeft);
  return true;
}

void Stats(const fs::path& resources) {
  std::printf("| levels | glasses | fewest drops | winning window (x) | props |\n|---|---|---|---|---|\n");
  for (int b = 0; b < 5; ++b) {
    int gLo = 99, gHi = 0, dLo = 99, dHi = 0, n = 0;
    float wLo = 99, wSum = 0;
    long sims = 0;
    std::set<std::string> props;
    for (int level = b * 10 + 1; level <= b * 10 + 10; ++level) {
      std::ifstream in(LayoutOf(resources, level));
      Json j = in ? engine::ParseJsonOrDiscarded<Json>(in) : Json();
      if (j.is_discarded() || !j.contains("_generator")) continue;
      int glasses = 0;
      for (auto& c : j["children"]) glasses += c.value("template", "") == "Shardrop/Glass";
      int drops = static_cast<int>(j["_solution"]["drops"].size());
      float w = engine::JsonAs<float>(j["_generator"]["window"], "_generator.window");
      gLo = std::min(gLo, glasses), gHi = std::max(gHi, glasses), dLo = std::min(dLo, drops),
      dHi = std::max(dHi, drops);
      wLo = std::min(wLo, w), wSum += w, ++n;
      sims += engine::JsonAs<long>(j["_generator"]["simulations"], "_generator.simulations");
      for (auto& p : j["_generator"]["props"]) props.insert(p.get<std::string>());
    }
    if (n == 0) continue;
    std::string list;
    for (const auto& p : props) list += (list.empty() ? "" : ", ") + p;
    std::printf("| %d–%d | %d–%d | %d–%d | %.2f mean, %.2f narrowest | %s |\n", b * 10 + 1, b * 10 + 10, gLo, gHi, dLo,
                dHi, wSum / static_cast<float>(n), wLo, list.c_str());
    std::fprintf(stderr, "band %d: %ld simulations, %.0f a level\n", b + 1, sims, static_cast<double>(sims) / n);
  }
}

// One command line: the command, the resources folder and the command's own words.
struct Command {
  std::string name;
  fs::path resources;
  int first = 1, last = kLevels;
  double seconds = 1e9;
  int firstAttempt = 0;
  int level = 0, attempt = 0, fewer = -1;
  std::vector<Drop> drops;
};

// Reads the words after the command into `c`; an error message, or "" when they hold.
std::string ReadCommand(const std::vector<std::string>& w, Command& c) {
  c.name = w[0];
  c.resources = w[1];
  auto number = [&w](std::size_t i, auto lo, auto hi, auto& out) {
    const auto v = toolargs::ParseNumber<std::decay_t<decltype(out)>>(w[i], lo, hi);
    if (v) out = *v;
    return v.has_value();
  };
  auto words = [&](std::size_t lo, std::size_t hi) {
    return w.size() < lo   ? c.name + " takes more words"
           : w.size() > hi ? "too many words for " + c.name + ": \"" + w[hi] + "\""
                           : std::string();
  };
  auto range = [&]() -> std::string {
    if (w.size() == 3) return "FIRST comes with LAST";
    if (w.size() > 3 && (!number(2, 1, kLevels, c.first) || !number(3, 1, kLevels, c.last) || c.first > c.last))
      return "FIRST and LAST are levels from 1 to " + std::to_string(kLevels) + ", FIRST not past LAST";
    return "";
  };
  if (c.name == "stats") return words(2, 2);
  if (c.name == "verify" || c.name == "phases") return words(2, 4).empty() ? range() : words(2, 4);
  if (c.name == "generate") {
    if (std::string e = words(2, 6); !e.empty()) return e;
    if (std::string e = range(); !e.empty()) return e;
    if (w.size() > 4 && !number(4, 0.0, 1e18, c.seconds)) return "SECONDS is a number of seconds";
    if (w.size() > 5 && !number(5, 0, kSeedsPerLevel, c.firstAttempt)) return "FIRST_DRAW is a draw number";
    return "";
  }
  if (c.name == "draw") {
    if (std::string e = words(3, 5); !e.empty()) return e;
    if (!number(2, 1, kLevels, c.level)) return "LEVEL is from 1 to " + std::to_string(kLevels);
    if (w.size() > 3 && !number(3, 0, kSeedsPerLevel, c.attempt)) return "ATTEMPT is a draw number";
    if (w.size() > 4 && !number(4, 0, 99, c.fewer)) return "FEWER is a count of glasses";
    return "";
  }
  if (c.name == "play") {
    if (std::string e = words(4, std::numeric_limits<std::size_t>::max()); !e.empty()) return e;
    if (!number(2, 1, kLevels, c.level)) return "LEVEL is from 1 to " + std::to_string(kLevels);
    for (std::size_t i = 3; i < w.size(); ++i) {
      float x = 0;
      if (!number(i, -1e6f, 1e6f, x)) return "X is a drop's x, not \"" + w[i] + "\"";
      c.drops.push_back({x, 0.6f + 1.2f * static_cast<float>(i - 3)});
    }
    return "";
  }
  return "no command \"" + c.name + "\"";
}

// The commands that play levels, in a booted engine with a data folder of their own.
bool RunBooted(const Command& c) {
  const auto t0 = std::chrono::steady_clock::now();
  if (c.name == "play") {
    PlayResult r = Run(c.level, c.drops, c.drops.back().at + 6.f);
    std::printf("won %d balls left %d glasses left %d after %.1f s %s\n", r.won, r.ballsLeft, r.glassesLeft, r.seconds,
                r.error.c_str());
    return r.won;
  }
  bool ok = true;
  for (int level = c.first; level <= c.last; ++level) {
    if (c.name == "phases")
      ok = Phases(c.resources, level) && ok;
    else if (c.name == "generate")
      ok = Generate(c.resources, level, c.seconds, c.firstAttempt) && ok;
    else
      ok = Verify(c.resources, level) && ok;
  }
  if (c.name != "phases") std::printf("%s %d–%d: %.1f s\n", c.name.c_str(), c.first, c.last, Since(t0));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words;
  Command c;
  toolargs::Parser parser("glass_gen", "Draws, proves and replays the glass drop levels.");
  parser
      .Positional("COMMAND RESOURCES ...",
                  "generate RESOURCES [FIRST LAST [SECONDS [FIRST_DRAW]]] | verify RESOURCES [FIRST LAST] | phases "
                  "RESOURCES [FIRST LAST] | stats RESOURCES | draw RESOURCES LEVEL [ATTEMPT [FEWER]] | play "
                  "RESOURCES LEVEL X...",
                  words, 2)
      .Check([&] { return ReadCommand(words, c); });
  if (const auto rc = parser.Parse(argc, argv)) return *rc;
  if (c.name == "stats") {
    Stats(c.resources);
    return 0;
  }
  if (c.name == "draw") {
    // Writes the drawing `generate` makes at that draw (or with FEWER glasses off) unproven, to look at it.
    DrawnLevel d = c.fewer < 0 ? DrawAttempt(c.level, c.attempt) : Draw(c.level, SeedOf(c.level, c.attempt), c.fewer);
    Write(LayoutOf(c.resources, c.level), d.layout);
    Write(DataOf(c.resources, c.level), d.data);
    std::printf("%s, %d glasses\n", d.archetype.c_str(), d.glasses);
    return 0;
  }
  fs::path data = fs::temp_directory_path() / ("glass_gen_" + std::to_string(::getpid()));
  fs::create_directories(data);
  Boot(c.resources, data);
  const bool ok = RunBooted(c);
  engine::ResetEngineState();
  engine::Store::Close();
  fs::remove_all(data);
  return ok ? 0 : 1;
}
