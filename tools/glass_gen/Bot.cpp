#include "tools/glass_gen/Bot.hpp"

#include <algorithm>
#include <cmath>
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
constexpr int kBudget = 1800;  // simulations a drawing may cost before it is redrawn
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
                std::map<std::string, engine::Vec3>* before, std::map<std::string, engine::Vec3>* after,
                int phase = 0) {
  Fresh(seed);
  SD_LevelPlayer::Frames(phase);
  if (!SD_LevelPlayer::StartLevel(level)) {
    PlayResult r;
    r.error = "level " + std::to_string(level) + " does not set up";
    return r;
  }
  if (before) *before = Glasses();
  PlayResult r = SD_LevelPlayer::Play(drops, timeout);
  if (after) *after = Glasses();
  return r;
}
}  // namespace

PlayResult Run(int level, const std::vector<Drop>& drops, float timeout, unsigned seed, int phase) {
  return Play(level, drops, timeout, seed, nullptr, nullptr, phase);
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

Bot::Scored Bot::Evaluate(std::vector<Move> moves) {
  ++sims_;
  std::vector<Drop> drops = DropsOf(moves);
  std::map<std::string, engine::Vec3> before, after;
  PlayResult r = Play(level_, drops, drops.back().at + kSettle, 7, &before, &after);
  Scored s;
  s.moves = std::move(moves);
  s.won = r.won;
  s.left = r.won ? 0 : r.glassesLeft;
  for (auto& [name, p] : before) s.glassX.push_back(p.x);
  for (auto& [name, p] : after) {
    auto it = before.find(name);
    if (it != before.end()) s.moved += std::min(3.f, std::hypot(p.x - it->second.x, p.y - it->second.y));
  }
  return s;
}

bool Bot::Wins(const std::vector<Move>& moves, unsigned seed, int phase) {
  ++sims_;
  std::vector<Drop> drops = DropsOf(moves);
  return Run(level_, drops, drops.back().at + kSettle, seed, phase).won;
}

float Bot::Refine(std::vector<Move>& moves, std::size_t i) {
  float centre = moves[i].x;
  std::vector<float> xs;
  for (int k = -8; k <= 8; ++k) xs.push_back(Round2(centre + 0.05f * static_cast<float>(k)));
  std::vector<bool> win;
  for (float x : xs) {
    std::vector<Move> m = moves;
    m[i].x = x;
    win.push_back(Wins(m));
  }
  // The run of winning x that holds the coarse column (or the longest, when that one lost).
  int bestFrom = -1, bestLen = 0, from = -1;
  for (int k = 0; k <= static_cast<int>(xs.size()); ++k) {
    bool w = k < static_cast<int>(xs.size()) && win[static_cast<std::size_t>(k)];
    if (w && from < 0) from = k;
    if (!w && from >= 0) {
      int len = k - from;
      bool holdsCentre = from <= 8 && 8 < k;
      if (holdsCentre || (len > bestLen && !(bestFrom >= 0 && bestFrom <= 8 && 8 < bestFrom + bestLen))) {
        bestFrom = from;
        bestLen = len;
      }
      from = -1;
    }
  }
  if (bestLen == 0) return 0;
  moves[i].x = xs[static_cast<std::size_t>(bestFrom + bestLen / 2)];
  return 0.05f * static_cast<float>(bestLen);
}

bool Bot::Robust(const std::vector<Move>& moves) {
  // 1/60 s frames against 0.02 s steps: six phases in all.
  for (int phase = 1; phase < 6; ++phase)
    if (!Wins(moves, 7, phase)) return false;
  for (unsigned seed : kSeeds) {
    if (!Wins(moves, seed)) return false;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      for (float dx : {-0.05f, 0.05f}) {
        std::vector<Move> m = moves;
        m[i].x += dx;
        if (!Wins(m, seed)) return false;
      }
      for (float dw : {-0.1f, 0.1f}) {
        std::vector<Move> m = moves;
        m[i].wait += dw;
        if (!Wins(m, seed)) return false;
      }
    }
  }
  return true;
}

BotResult Bot::Solve() {
  BotResult out;
  std::vector<float> waits = moving_ ? std::vector<float>{0.6f, 0.85f, 1.1f} : std::vector<float>{0.6f};
  // Coarse columns over the screen, and a few beside each glass, where a ball can knock it over.
  std::vector<float> columns;
  for (float x = kColumnFrom; x <= kColumnTo + 1e-3f; x += kColumnStep) columns.push_back(Round2(x));
  for (float g : Evaluate({{0.f, 0.6f}}).glassX)
    for (float d : {-0.6f, -0.35f, 0.35f, 0.6f})
      if (std::fabs(g + d) <= kColumnTo) columns.push_back(Round2(g + d));
  std::vector<Scored> beam{Scored{}};
  for (int depth = 1; depth <= maxDrops_ && sims_ < kBudget; ++depth) {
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
    // Winners first: refined around their columns, then tried against the nudges and seeds.
    int tried = 0;
    for (const Scored& s : next) {
      if (!s.won || tried >= 3) break;
      ++tried;
      std::vector<Move> m = s.moves;
      float window = 1e9f;
      for (std::size_t i = 0; i < m.size(); ++i) window = std::min(window, Refine(m, i));
      if (window <= 0 || !Robust(m)) continue;
      out.found = true;
      out.moves = m;
      out.drops = DropsOf(m);
      out.window = window;
      out.simulations = sims_;
      return out;
    }
    // The beam: the best few, at least one column apart, so that it does not hold one idea thrice.
    beam.clear();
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
      // Deeper levels keep a narrower beam: each node there costs a full set of columns more.
      if (static_cast<int>(beam.size()) == (depth >= 2 ? kBeam - 1 : kBeam)) break;
    }
  }
  out.why = "no robust win within " + std::to_string(maxDrops_) + " drops";
  out.simulations = sims_;
  return out;
}

}  // namespace glassgen
