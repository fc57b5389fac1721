#pragma once
// A level's proven plan: when the drag starts, the finger's path from the press, where to tap and
// the sends after the release. The driver turns it into pointer frames; the replay plays it through
// a Round, as the level tools and the game's level player do.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/monkey/rules/MonkeyRound.hpp"

namespace Quorvale::Monkey {

struct DragPoint {
  float t = 0;
  P2 p;
};
struct SendTap {
  float t = 0;     // seconds after the drag's release
  float hold = 0;  // seconds the finger stays down
};

struct Plan {
  float start = 0.5f;
  std::vector<DragPoint> drag;
  P2 tapAt;
  std::vector<SendTap> sends;
  // What the proof found (written by the generator, checked by the verifier): the rope, arrivals,
  // deaths and end of the run at seed 1, and the stars every session earns (SessionStars).
  std::vector<P2> rope;
  int arrived = 0, died = 0, stars = 0;
  float end = 0;
  std::vector<int> seeds;
};

// The "_solution" member of a level record's text.
std::optional<Plan> ReadPlan(std::string_view recordText, std::string* error = nullptr);
// The record's text with its plan as "_solution".
std::string WriteRecordWithPlan(const Level& level, const Plan& plan);

class PlanDriver {
 public:
  PlanDriver(const Plan& plan, float shift) : plan_(plan), shift_(shift) {}
  // The pointer at time t (seconds since the level appeared), against the previous frame's.
  PointerFrame Frame(float t);
  float releaseTime() const { return shift_ + plan_.start + (plan_.drag.empty() ? 0 : plan_.drag.back().t); }
  float lastTime() const;

 private:
  bool Held(float t, P2& where) const;
  const Plan& plan_;
  float shift_;
  bool wasHeld_ = false;
  P2 lastWhere_;
};

struct ReplayResult {
  Outcome outcome = Outcome::None;
  int arrived = 0, died = 0, stars = 0;
  float end = 0;  // seconds after the release
  std::vector<P2> ropeAtFirstSend;
};

// `tornadoBranch` as in Tuning: -1 by chance, 0 every tornado stays out, 1 each comes in.
ReplayResult Replay(const Level& level, const Layout& layout, const Plan& plan, uint32_t seed, float shift,
                    float dt = 1.f / 60.f, float limit = 45.f, int tornadoBranch = -1);

// An attempt's chances (where the monkeys wander, whether a tornado comes in, death throws) come
// from one of these seeds, 1 to kSessionSeeds, drawn by the session: few enough that a level's proof
// plays every one, so the stars its record states are the stars every session of the plan earns.
// A finger (a script's, a test's) starts a few frames after the level appears, and the wandering
// monkeys make a frame matter: the proof plays each seed with the plan started 0 to
// kSessionLateFrames frames late.
inline constexpr int kSessionSeeds = 12, kSessionLateFrames = 12;
// The seed of an attempt from a draw of the session's random numbers.
inline uint32_t SessionSeed(uint64_t draw) { return static_cast<uint32_t>(1 + draw % kSessionSeeds); }
struct SessionRun {
  uint32_t seed = 0;
  int late = 0;  // frames
};
// The least stars the plan earns over every session seed and start (0 when one does not win);
// `worst`, when given, gets the first run that earns them.
int SessionStars(const Level& level, const Layout& layout, const Plan& plan, SessionRun* worst = nullptr);

}  // namespace Quorvale::Monkey
