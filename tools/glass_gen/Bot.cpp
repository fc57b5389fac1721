#include "tools/glass_gen/Bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/app/Systems.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticResets.hpp"
#include "engine/core/Store.hpp"
#include "engine/core/Templates.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "games/glassdrop/ACup.hpp"
#include "games/glassdrop/Shardrop.hpp"

namespace glassgen {

using Quorvale::Shardrop::Drop;
using Quorvale::Shardrop::PlayResult;
using Quorvale::Shardrop::SD_LevelPlayer;

namespace {
constexpr float kColumnFrom = -4.5f, kColumnTo = 4.5f, kColumnStep = 0.5f;
constexpr float kReady = 0.55f;  // from a release until the next ball can be pressed
constexpr float kSettle = 3.5f;  // played on after the last drop
constexpr int kBeam = 3;
constexpr int kWinnersTried = 6;  // winners of a depth refined and proven before the drawing is given up
constexpr int kBudget = 1800;     // simulations a drawing may cost before it is redrawn
constexpr unsigned kSeeds[] = {11, 23, 37};

float Round2(float v) { return std::round(v * 100.f) / 100.f; }

// Where each standing glass is, by name.
std::map<std::string, engine::Vec3> Glasses() {
  std::map<std::string, engine::Vec3> out;
  for (auto* cup : engine::SceneManager::FindObjectsOfType<Quorvale::Shardrop::ACup>())
    out[cup->object().name()] = cup->transform().position();
  return out;
}
}  // namespace

void Boot(const fs::path& resources, const fs::path& data) {
  engine::Paths::SetResourceDir(resources);
  engine::Paths::SetDataDir(data);
  engine::Store::Open(data / "store.db");
  engine::Screen::SetSize(540, 960);
  engine::Log::SetPrintLevel(std::getenv("GLASS_GEN_LOG") ? engine::LogLevel::Debug : engine::LogLevel::Error);
}

namespace {
void Fresh(unsigned seed) {
  engine::ResetEngineState();
  engine::StaticResets::RunAll();
  engine::Templates::Reset();
  engine::Random::InitState(seed);
  engine::InstallDefaultSystems(false);
  engine::TemplateLoader::Install();
  engine::TemplateLoader::ClearCache();
  Quorvale::Shardrop::RegisterShardrop();
}

PlayResult Play(int level, const std::vector<Drop>& drops, float timeout, unsigned seed,
                std::map<std::string, engine::Vec3>* before, std::map<std::string, engine::Vec3>* after, int phase,
                const Quorvale::Shardrop::PlayOptions& early) {
  Fresh(seed);
  SD_LevelPlayer::Frames(phase);
  if (!SD_LevelPlayer::StartLevel(level)) {
    PlayResult r;
    r.error = "level " + std::to_string(level) + " does not set up";
    return r;
  }
  if (before) *before = Glasses();
  PlayResult r = SD_LevelPlayer::Play(drops, timeout, early);
  if (after) *after = Glasses();
  return r;
}

// The search needs only who wins: a play ends once its last glass breaks.
constexpr Quorvale::Shardrop::PlayOptions kDecided{true};
}  // namespace

PlayResult Run(int level, const std::vector<Drop>& drops, float timeout, unsigned seed, int phase,
               const Quorvale::Shardrop::PlayOptions& early) {
  return Play(level, drops, timeout, seed, nullptr, nullptr, phase, early);
}

std::vector<Drop> DropsOf(const std::vector<Move>& moves) {
  std::vector<Drop> out;
  float t = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    t += (i == 0 ? 0.f : kReady) + moves[i].wait;
    out.push_back({moves[i].x, Round2(t)});
  }
  return out;
}

std::string Bot::Key(const std::vector<Move>& moves, unsigned seed, int phase) {
  std::string k = std::to_string(seed) + "/" + std::to_string(phase);
  for (const Move& m : moves)
    k += " " + std::to_string(std::lround(m.x * 100.f)) + "@" + std::to_string(std::lround(m.wait * 100.f));
  return k;
}

Bot::Scored Bot::Evaluate(std::vector<Move> moves) {
  ++sims_;
  std::vector<Drop> drops = DropsOf(moves);
  std::map<std::string, engine::Vec3> before, after;
  PlayResult r = Play(level_, drops, drops.back().at + kSettle, 7, &before, &after, 0, kDecided);
  Scored s;
  s.moves = std::move(moves);
  // A win before the last drop is one of fewer drops: not this sequence's.
  s.won = r.won && r.dropsMade == static_cast<int>(drops.size());
  s.left = r.won ? 0 : r.glassesLeft;
  wins_[Key(s.moves, 7, 0)] = r.won;
  for (auto& [name, p] : before) s.glassX.push_back(p.x);
  for (auto& [name, p] : after) {
    auto it = before.find(name);
    if (it != before.end()) s.moved += std::min(3.f, std::hypot(p.x - it->second.x, p.y - it->second.y));
  }
  return s;
}

bool Bot::Wins(const std::vector<Move>& moves, unsigned seed, int phase) {
  std::string key = Key(moves, seed, phase);
  if (auto it = wins_.find(key); it != wins_.end()) return it->second;
  ++sims_;
  std::vector<Drop> drops = DropsOf(moves);
  PlayResult r = Run(level_, drops, drops.back().at + kSettle, seed, phase, kDecided);
  bool won = r.won && r.dropsMade == static_cast<int>(drops.size());
  wins_[key] = won;
  return won;
}

float Bot::Refine(std::vector<Move>& moves, std::size_t i) {
  float centre = moves[i].x;
  auto at = [&](int k) {
    std::vector<Move> m = moves;
    m[i].x = Round2(centre + 0.05f * static_cast<float>(k));
    return Wins(m);
  };
  int fromK = 0, len = 0;
  if (at(0)) {
    // Out from the centre until each side loses: the run that holds it.
    int lo = 0, hi = 0;
    while (lo > -8 && at(lo - 1)) --lo;
    while (hi < 8 && at(hi + 1)) ++hi;
    fromK = lo;
    len = hi - lo + 1;
  } else {
    // The centre lost (an earlier drop moved): the longest run of the 17 around it.
    int from = 0;
    bool in = false;
    for (int k = -8; k <= 9; ++k) {
      bool w = k <= 8 && at(k);
      if (w && !in) from = k, in = true;
      if (!w && in) {
        if (k - from > len) fromK = from, len = k - from;
        in = false;
      }
    }
  }
  if (len == 0) return 0;
  moves[i].x = Round2(centre + 0.05f * static_cast<float>(fromK + len / 2));
  return 0.05f * static_cast<float>(len);
}

bool Bot::Robust(const std::vector<Move>& moves) {
  // The nudges first: they lose most often, and the cheapest proof of a loss ends the check.
  for (unsigned seed : kSeeds) {
    if (!Wins(moves, seed)) return false;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      for (float dx : {-0.05f, 0.05f}) {
        std::vector<Move> m = moves;
        m[i].x = Round2(m[i].x + dx);
        if (!Wins(m, seed)) return false;
      }
      for (float dw : {-0.1f, 0.1f}) {
        std::vector<Move> m = moves;
        m[i].wait += dw;
        if (!Wins(m, seed)) return false;
      }
    }
  }
  // 1/60 s frames against 0.02 s steps: six phases in all.
  for (int phase = 1; phase < 6; ++phase)
    if (!Wins(moves, 7, phase)) return false;
  return true;
}

std::vector<float> Bot::Columns() {
  // Coarse columns over the screen, and a few beside each glass, where a ball can knock it over.
  std::vector<float> columns;
  for (float x = kColumnFrom; x <= kColumnTo + 1e-3f; x += kColumnStep) columns.push_back(Round2(x));
  for (float g : Evaluate({{0.f, 0.6f}}).glassX)
    for (float d : {-0.6f, -0.35f, 0.35f, 0.6f})
      if (std::fabs(g + d) <= kColumnTo) columns.push_back(Round2(g + d));
  return columns;
}

std::vector<Bot::Scored> Bot::Expand(const std::vector<Scored>& beam, const std::vector<float>& columns,
                                     const std::vector<float>& waits) {
  std::vector<Scored> next;
  for (const Scored& node : beam)
    for (float x : columns)
      for (float w : waits) {
        std::vector<Move> m = node.moves;
        m.push_back({x, w});
        next.push_back(Evaluate(std::move(m)));
      }
  std::stable_sort(next.begin(), next.end(), [](const Scored& a, const Scored& b) {
    if (a.won != b.won) return a.won;
    if (a.left != b.left) return a.left < b.left;
    return a.moved > b.moved;
  });
  return next;
}

void Bot::Trace(int depth, const std::vector<Scored>& next) const {
  int winners = 0;
  for (const Scored& s : next) winners += s.won;
  std::fprintf(stderr, "  depth %d: %zu tried, %d won, best leaves %d, %d simulations\n", depth, next.size(), winners,
               next.empty() ? -1 : next.front().left, sims_);
  for (std::size_t i = 0; i < next.size() && i < 3; ++i) {
    std::fprintf(stderr, "   leaves %d moved %.2f:", next[i].left, next[i].moved);
    for (const Move& m : next[i].moves) std::fprintf(stderr, " %.2f@%.2f", m.x, m.wait);
    std::fprintf(stderr, "\n");
  }
}

bool Bot::TooFewDrops(int depth, const std::vector<Scored>& next, BotResult& out) {
  // Fewer drops than asked: a win its neighbours share is one a player finds; the drawing is too easy.
  int tried = 0;
  for (const Scored& s : next) {
    if (!s.won || tried >= 3) break;
    ++tried;
    bool shared = true;
    for (float dx : {-0.05f, 0.05f}) {
      std::vector<Move> m = s.moves;
      m.back().x = Round2(m.back().x + dx);
      shared = shared && Wins(m);
    }
    if (shared) {
      out.tooEasy = true;
      out.why = "too easy: won in " + std::to_string(depth) + " drops";
      return true;
    }
  }
  return false;
}

bool Bot::Settle(int depth, const std::vector<Scored>& next, BotResult& out) {
  // Winners first: refined around their columns, held to the goal's window, then tried against the
  // nudges and seeds.
  int tried = 0;
  float wide = 0;
  for (const Scored& s : next) {
    if (!s.won || tried >= kWinnersTried) break;
    ++tried;
    std::vector<Move> m = s.moves;
    float window = 1e9f;
    for (std::size_t i = 0; i < m.size() && window >= goal_.windowMin - 1e-3f; ++i)
      window = std::min(window, Refine(m, i));
    if (window > goal_.windowMax + 1e-3f) {
      wide = std::max(wide, window);
      continue;
    }
    if (window < goal_.windowMin - 1e-3f || !Robust(m)) continue;
    out.found = true;
    out.moves = m;
    out.drops = DropsOf(m);
    out.window = window;
    return true;
  }
  if (wide > 0) {
    out.tooEasy = true;
    char why[96];
    std::snprintf(why, sizeof why, "too easy: won in %d drops with a window of %.2f", depth, wide);
    out.why = why;
    return true;
  }
  return false;
}

std::vector<Bot::Scored> Bot::NextBeam(int depth, const std::vector<Scored>& next) {
  // The best few, at least one column apart, so that it does not hold one idea thrice.
  std::vector<Scored> beam;
  for (const Scored& s : next) {
    bool near = false;
    for (const Scored& b : beam) near = near || std::fabs(b.moves.back().x - s.moves.back().x) < 0.75f;
    if (near) continue;
    // Only a drop whose neighbours do as well is built on: a lucky exact x would not survive the nudges.
    bool steady = true;
    for (float dx : {-0.05f, 0.05f}) {
      if (!steady) break;
      std::vector<Move> m = s.moves;
      m.back().x += dx;
      steady = Evaluate(m).left == s.left;
    }
    if (!steady) continue;
    beam.push_back(s);
    // Levels of one or two drops keep a narrower beam deeper down: each node there costs a full set of
    // columns more. Those of more drops keep a wider one: one glass out of reach of the greedy best
    // would otherwise lose the level.
    int width = goal_.dropsHi <= 2 ? (depth >= 2 ? kBeam - 1 : kBeam) : kBeam + goal_.dropsHi - 2;
    if (static_cast<int>(beam.size()) == width) break;
  }
  return beam;
}

BotResult Bot::Solve() {
  BotResult out;
  // Still levels wait for the last ball to settle, so that each drop plays on a quiet scene and a small
  // change to one does not spill over into the next.
  std::vector<float> waits = moving_ ? std::vector<float>{0.6f, 0.85f, 1.1f} : std::vector<float>{1.4f};
  const std::vector<float> columns = Columns();
  const int budget = kBudget + 400 * std::max(0, goal_.dropsHi - 2);
  std::vector<Scored> beam{Scored{}};
  for (int depth = 1; depth <= goal_.dropsHi && sims_ < budget; ++depth) {
    const std::vector<Scored> next = Expand(beam, columns, waits);
    if (std::getenv("GLASS_GEN_TRACE")) Trace(depth, next);
    const bool decided = depth < goal_.dropsLo ? TooFewDrops(depth, next, out) : Settle(depth, next, out);
    if (decided) {
      out.simulations = sims_;
      return out;
    }
    beam = NextBeam(depth, next);
  }
  out.why = "no robust win within " + std::to_string(goal_.dropsHi) + " drops";
  out.simulations = sims_;
  return out;
}

}  // namespace glassgen
