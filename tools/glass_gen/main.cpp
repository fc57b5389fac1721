// glass_gen generate RESOURCES FIRST LAST  draws each level from its seed until the bot proves it; writes
//                                          the layout (with "_generator" and "_solution") and the data file
// glass_gen verify RESOURCES [FIRST LAST]  replays each stored solution; names every file that fails; exit 1
// glass_gen stats RESOURCES                glasses, drops, winning window and props per band of 10 levels
// glass_gen play RESOURCES LEVEL X [X ...] one drop every 1.2 s, for trying a layout by hand
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Systems.hpp"
#include "engine/core/Store.hpp"
#include "games/glassdrop/rules/LevelRecord.hpp"
#include "tools/glass_gen/Bot.hpp"
#include "tools/glass_gen/LevelDraw.hpp"

using namespace glassgen;
using Quorvale::Shardrop::Drop;
using Quorvale::Shardrop::PlayResult;
using Quorvale::Shardrop::SD_LevelPlayer;

namespace {

constexpr int kLevels = 50;
constexpr unsigned kBaseSeed = 20261218;
constexpr int kAttempts = 10;
constexpr int kMaxDrops = 4;

fs::path LayoutOf(const fs::path& r, int level) {
  return r / "Shardrop" / "Levels" / ("lvl" + std::to_string(level) + ".json");
}
fs::path DataOf(const fs::path& r, int level) { return r / "Shardrop" / ("lvl" + std::to_string(level) + ".json"); }

void Write(const fs::path& file, const Json& j) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << j.dump(2) << "\n";
}

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

bool Generate(const fs::path& resources, int level) {
  Band band = BandOf(level);
  struct Kept {
    DrawnLevel drawn;
    BotResult result;
    unsigned seed = 0;
    int attempt = 0;
  };
  std::optional<Kept> fallback;
  int simulations = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    unsigned seed = kBaseSeed + 101u * static_cast<unsigned>(level) + static_cast<unsigned>(attempt);
    int patience = level > 40 ? 1 : level > 30 ? 2 : 4;  // the busiest levels get simpler sooner
    DrawnLevel d = Draw(level, seed, attempt < patience ? 0 : attempt < patience + 3 ? 1 : 2);
    Write(LayoutOf(resources, level), d.layout);
    Write(DataOf(resources, level), d.data);
    // More drops than the band allows would be redrawn anyway: the search stops there.
    Bot bot(level, d.moving, level == 1 ? 1 : std::min(kMaxDrops, band.dropsHi));
    BotResult r = bot.Solve();
    simulations += r.simulations;
    int drops = static_cast<int>(r.moves.size());
    std::printf("level %d seed %u (%s, %d glasses): %s\n", level, seed, d.archetype.c_str(), d.glasses,
                r.found ? ("won in " + std::to_string(drops) + " drops, window " + std::to_string(r.window)).c_str()
                        : r.why.c_str());
    std::fflush(stdout);
    if (!r.found) continue;
    Kept k{d, r, seed, attempt};
    if (drops >= band.dropsLo && drops <= band.dropsHi) {
      fallback = k;
      break;
    }
    if (!fallback) fallback = k;
  }
  if (!fallback) {
    std::fprintf(stderr, "%s: no level proven in %d draws\n", LayoutOf(resources, level).c_str(), kAttempts);
    return false;
  }
  Kept& k = *fallback;
  int drops = static_cast<int>(k.result.moves.size());
  int balls = std::min(6, drops + 2);
  // The balls play last to first: keeping the last entries keeps the ones the drops were found with.
  Json data = k.drawn.data;
  Json kept = Json::array();
  for (int i = 6 - balls; i < 6; ++i) kept.push_back(data["balls"][static_cast<std::size_t>(i)]);
  for (std::size_t i = 0; i < kept.size(); ++i) kept[i]["id"] = static_cast<int>(i);
  data["balls"] = kept;
  Json layout = k.drawn.layout;
  Write(LayoutOf(resources, level), layout);
  Write(DataOf(resources, level), data);
  PlayResult check = Run(level, k.result.drops, k.result.drops.back().at + 6.f);
  if (!check.won || check.ballsLeft != 2) {
    std::fprintf(stderr, "%s: the kept drops no longer win with %d balls\n", LayoutOf(resources, level).c_str(), balls);
    return false;
  }
  layout["_generator"] = {{"seed", k.seed},
                          {"archetype", k.drawn.archetype},
                          {"attempt", k.attempt},
                          {"props", k.drawn.props},
                          {"window", std::round(k.result.window * 100.f) / 100.f},
                          {"simulations", simulations}};
  Json sol;
  sol["balls"] = balls;
  sol["ballsLeft"] = check.ballsLeft;
  sol["drops"] = Json::array();
  for (const Drop& d : k.result.drops) sol["drops"].push_back({{"x", d.x}, {"at", d.at}});
  sol["replay"] = SD_LevelPlayer::ReplayLines(k.result.drops, level == 1);
  layout["_solution"] = sol;
  Write(LayoutOf(resources, level), layout);
  std::printf("level %d: kept seed %u, %d glasses, %d drops, %d balls, window %.2f, %d simulations\n", level, k.seed,
              k.drawn.glasses, drops, balls, k.result.window, simulations);
  return true;
}

// Every phase of the physics steps against the frames: the stored drops must win at each.
bool Phases(const fs::path& resources, int level) {
  std::ifstream in(LayoutOf(resources, level));
  Json layout = Json::parse(in, nullptr, false);
  if (layout.is_discarded() || !layout.contains("_solution")) return false;
  std::vector<Drop> drops;
  for (auto& d : layout["_solution"]["drops"]) drops.push_back({d.at("x").get<float>(), d.at("at").get<float>()});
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
  Json layout = in ? Json::parse(in, nullptr, false) : Json();
  if (!in || layout.is_discarded() || !layout.contains("_solution")) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), !in ? "missing" : "not a layout with a stored solution");
    return false;
  }
  std::vector<Drop> drops;
  try {
    for (auto& d : layout["_solution"]["drops"]) drops.push_back({d.at("x").get<float>(), d.at("at").get<float>()});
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
  int want = layout["_solution"].value("ballsLeft", -1);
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
      Json j = in ? Json::parse(in, nullptr, false) : Json();
      if (j.is_discarded() || !j.contains("_generator")) continue;
      int glasses = 0;
      for (auto& c : j["children"]) glasses += c.value("template", "") == "Shardrop/Glass";
      int drops = static_cast<int>(j["_solution"]["drops"].size());
      float w = j["_generator"]["window"].get<float>();
      gLo = std::min(gLo, glasses), gHi = std::max(gHi, glasses), dLo = std::min(dLo, drops),
      dHi = std::max(dHi, drops);
      wLo = std::min(wLo, w), wSum += w, ++n;
      sims += j["_generator"]["simulations"].get<long>();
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: glass_gen generate RESOURCES FIRST LAST | verify RESOURCES [FIRST LAST] | stats RESOURCES\n");
    return 2;
  }
  std::string cmd = argv[1];
  fs::path resources = argv[2];
  if (cmd == "stats") {
    Stats(resources);
    return 0;
  }
  if (cmd == "draw" && argc >= 4) {
    // draw RESOURCES LEVEL [ATTEMPT]: writes the drawing of that seed unproven, to look at it.
    int level = std::atoi(argv[3]), attempt = argc > 4 ? std::atoi(argv[4]) : 0,
        fewer = argc > 5 ? std::atoi(argv[5]) : 0;
    DrawnLevel d = Draw(level, kBaseSeed + 101u * static_cast<unsigned>(level) + static_cast<unsigned>(attempt), fewer);
    Write(LayoutOf(resources, level), d.layout);
    Write(DataOf(resources, level), d.data);
    std::printf("%s, %d glasses\n", d.archetype.c_str(), d.glasses);
    return 0;
  }
  fs::path data = fs::temp_directory_path() / ("glass_gen_" + std::to_string(::getpid()));
  fs::create_directories(data);
  Boot(resources, data);
  bool ok = true;
  auto t0 = std::chrono::steady_clock::now();
  if (cmd == "play" && argc >= 5) {
    std::vector<Drop> drops;
    for (int i = 4; i < argc; ++i)
      drops.push_back({std::strtof(argv[i], nullptr), 0.6f + 1.2f * static_cast<float>(i - 4)});
    PlayResult r = Run(std::atoi(argv[3]), drops, drops.back().at + 6.f);
    std::printf("won %d balls left %d glasses left %d after %.1f s %s\n", r.won, r.ballsLeft, r.glassesLeft, r.seconds,
                r.error.c_str());
    ok = r.won;
  } else if (cmd == "phases") {
    int first = argc > 3 ? std::atoi(argv[3]) : 1, last = argc > 4 ? std::atoi(argv[4]) : kLevels;
    for (int level = first; level <= last; ++level) ok = Phases(resources, level) && ok;
  } else if (cmd == "generate" || cmd == "verify") {
    int first = argc > 3 ? std::atoi(argv[3]) : 1, last = argc > 4 ? std::atoi(argv[4]) : kLevels;
    for (int level = first; level <= last; ++level)
      ok = (cmd == "generate" ? Generate(resources, level) : Verify(resources, level)) && ok;
    std::printf("%s %d–%d: %.1f s\n", cmd.c_str(), first, last, Since(t0));
  } else {
    std::fprintf(stderr, "unknown command \"%s\"\n", cmd.c_str());
    ok = false;
  }
  engine::ResetEngineState();
  engine::Store::Close();
  fs::remove_all(data);
  return ok ? 0 : 1;
}
