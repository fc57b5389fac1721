#pragma once
// The bot that proves a glass level: every candidate is played from the level's set-up through the
// game's own components (SD_LevelPlayer). A beam search over each ball's drop x (coarse columns, then
// refined around winners) and its wait finds the fewest drops that break every glass; a solution is
// kept only when the same drops still win with each x moved 0.05 either way and each wait 0.1 s,
// under three random seeds. A level's goal bounds what is accepted: a win with fewer drops than it asks
// (one that its neighbours share) or with a wider window than it allows makes the drawing too easy.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "games/glassdrop/SD_LevelPlayer.hpp"

namespace glassgen {

namespace fs = std::filesystem;

struct Move {
  float x = 0;
  float wait = 0.6f;  // seconds after the ball is ready (after the set-up for the first)
};

// What the bot must show of a drawing before it is kept.
struct Goal {
  int dropsLo = 1, dropsHi = 4;  // the fewest drops that win must lie here
  float windowMin = 0.15f;       // every drop's winning x window at least this
  float windowMax = 1.f;         // and the narrowest at most this
};

struct BotResult {
  bool found = false;
  bool tooEasy = false;  // a win with fewer drops or a wider window than the goal
  std::vector<Move> moves;
  std::vector<Quorvale::Shardrop::Drop> drops;
  int ballsLeft = 0;
  float window = 0;  // the narrowest winning x window among the drops
  int simulations = 0;
  std::string why;  // when nothing was found
};

// Opens the store in `data` and points the engine at `resources`.
void Boot(const fs::path& resources, const fs::path& data);
// Plays the drops on the level (its files as they are under the resources) with the given seed.
// `phase` frames run before the level loads shift the physics steps against the frames, as the
// frames the program ran before the level do.
Quorvale::Shardrop::PlayResult Run(int level, const std::vector<Quorvale::Shardrop::Drop>& drops, float timeout,
                                   unsigned seed = 7, int phase = 0, const Quorvale::Shardrop::PlayOptions& early = {});
// Seconds after set-up of each drop.
std::vector<Quorvale::Shardrop::Drop> DropsOf(const std::vector<Move>& moves);

class Bot {
 public:
  Bot(int level, bool moving, Goal goal) : level_(level), moving_(moving), goal_(goal) {}
  BotResult Solve();
  // Every drop's x ± 0.05 and every wait ± 0.1 s, under three seeds, and the drops as they are at
  // every phase of the physics steps against the frames: all must still win.
  bool Robust(const std::vector<Move>& moves);
  int simulations() const { return sims_; }

 private:
  struct Scored {
    std::vector<Move> moves;
    int left = 0;
    float moved = 0;            // how far the standing glasses were pushed: progress toward the next drop
    std::vector<float> glassX;  // where the standing glasses were when the level set up
    bool won = false;
  };
  Scored Evaluate(std::vector<Move> moves);
  // The steps of Solve's beam search, one depth at a time: the columns tried, every node of the beam
  // with one drop more (best first), whether the depth decides the drawing (a win with fewer drops
  // than asked, or the first winner held to the goal), and the nodes kept for the next depth.
  std::vector<float> Columns();
  std::vector<Scored> Expand(const std::vector<Scored>& beam, const std::vector<float>& columns,
                             const std::vector<float>& waits);
  void Trace(int depth, const std::vector<Scored>& next) const;
  bool TooFewDrops(int depth, const std::vector<Scored>& next, BotResult& out);
  bool Settle(int depth, const std::vector<Scored>& next, BotResult& out);
  std::vector<Scored> NextBeam(int depth, const std::vector<Scored>& next);
  bool Wins(const std::vector<Move>& moves, unsigned seed = 7, int phase = 0);
  // Centres drop i on its run of winning x; answers the run's width.
  float Refine(std::vector<Move>& moves, std::size_t i);
  // The same drops at the same seed and phase play the same: each is simulated once.
  static std::string Key(const std::vector<Move>& moves, unsigned seed, int phase);

  int level_;
  bool moving_;
  Goal goal_;
  int sims_ = 0;
  std::map<std::string, bool> wins_;
};

}  // namespace glassgen
