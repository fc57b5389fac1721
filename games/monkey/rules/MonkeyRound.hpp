#pragma once
// One level in play: the rope and its free end, the monkeys on the start bar, on the rope and at the
// car, the saws, and the level's counters with the end-of-level decision. The game's components
// feed it pointer frames in world units and draw what it holds; the level tools replay plans with it.
#include <cstdint>
#include <string>
#include <vector>

#include "games/monkey/rules/MonkeyHazards.hpp"
#include "games/monkey/rules/MonkeyLevel.hpp"
#include "games/monkey/rules/MonkeyRope.hpp"

namespace Quorvale::Monkey {

struct PointerFrame {
  bool pressed = false;   // went down this frame
  bool held = false;      // is down
  bool released = false;  // went up this frame
  bool overUi = false;    // over an interface element
  P2 world;
};

// What happened in a step, for sounds and effects.
struct RoundEvents {
  bool ropeEnd = false, sent = false, arrived = false, died = false, collected = false;
  bool swallowed = false, exploded = false;
};

enum class Outcome { None, Win, Lose };

// The waiting monkeys are shown in a queue so that they can be counted: the next to go at the start
// bar's end on the post's side of the screen, the rest behind it toward the middle, a head's width
// apart, on along the bar's line to the far edge and then back and forth in rows behind, each raised
// and set between two of the row before. Only the picture stands there: each still wanders on the bar as the rules
// say, so a send starts from the same place as ever and no proof changes.
inline constexpr float kQueuePitch = 0.5f, kQueueRowRise = 0.55f, kQueueEdge = 4.9f;
// Where the waiting monkey `rank` places behind the next to go stands (rank 0 is the next to go).
P2 QueueSpot(const Layout& layout, int rank);

struct Tuning {
  float endSpeed = 14.f;       // drag gain: end velocity = offset to the finger x this
  float endRadius = 0.3f;      // the target test around the end
  float pressRadius = 0.7f;    // a press this near the end grabs it
  float monkeySpeed = 4.f;     // sliding, units per second
  float monkeyRadius = 0.3f;   // contact with saws and trapped monkeys
  float timeBtwClick = 0.35f;  // held finger: one more monkey this often
  int tornadoBranch = -1;      // -1 drawn by chance; 0 every tornado stays out, 1 each comes in
};

class Round {
 public:
  Round(const Level& level, const Layout& layout, uint32_t seed, Tuning tuning = {});

  void Step(float dt, const PointerFrame& pointer);
  // More monkeys on the start bar (the revive).
  void SpawnNewMonkey(int count);
  // The revive's offer: monkeys still needed, at least 1; more than 10 means no offer.
  int MissingMonkeys() const { return targetLevelPass - countRescue; }

  // The decision once its delay has passed; None before. Taking it ends the level for a win, and
  // for a loss only when the caller says so (the revive keeps the level going).
  Outcome ready() const { return ready_; }
  void ClearReady() { ready_ = Outcome::None; }
  int stars() const { return stars_; }
  int coinToGet() const;
  static int Stars(int countRescue, int playerDie, int targetOrigin, int targetLevelPass);

  const Rope& rope() const { return rope_; }
  const Layout& layout() const { return layout_; }
  const std::vector<MonkeyBody>& monkeys() const { return monkeys_; }
  // The waiting monkey's place in the queue (0: sent next); -1 for a monkey not waiting.
  int QueueRank(size_t monkey) const;
  P2 SawPosition(size_t i) const;
  const Hazards& hazards() const { return hazards_; }
  // A hazard's strike: only a monkey on the rope dies or is swallowed; true when it did.
  bool Kill(size_t monkey);
  bool Swallow(size_t monkey, P2 hole);
  P2 endPosition() const { return end_; }
  bool canRescue() const { return canRescue_; }
  bool dragging() const { return isDrag_; }
  float now() const { return now_; }
  const RoundEvents& events() const { return events_; }

  // Counters, named as the level's controller names them.
  int origin = 0, targetThreeStar = 0, targetOrigin = 0, targetLevelPass = 0, Rescue2Person = 0;
  int countRescue = 0, playerDie = 0, playerCount = 0, index = 0;
  bool pause = false, end = false;
  std::vector<std::string> log;

 private:
  float Random(float lo, float hi);
  void AddMonkey();
  void Send();
  void MoveEnd(float dt, const PointerFrame& pointer);
  void SlideMonkey(MonkeyBody& m, float dt);
  void Wander(MonkeyBody& m, float left, float right, float lookAhead, float dt);
  void Arrive(MonkeyBody& m);
  void Die(MonkeyBody& m);
  void DieByBlackHole(MonkeyBody& m, P2 hole);
  void OpenNextLevel();
  void Schedule(Outcome o, float delay);

  Level level_;
  Layout layout_;
  Tuning tuning_;
  Rope rope_;
  Hazards hazards_;
  uint64_t rng_;
  std::vector<MonkeyBody> monkeys_;
  std::vector<size_t> waitingOrder_;  // the start bar's monkeys in creation order
  P2 end_;
  bool isDrag_ = false, canRescue_ = false, ok_ = false;
  float now_ = 0, timeClick_ = 0;
  Outcome pending_ = Outcome::None, ready_ = Outcome::None;
  float pendingAt_ = 0;
  int stars_ = 0;
  RoundEvents events_;
};

}  // namespace Quorvale::Monkey
