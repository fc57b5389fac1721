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
  // What the proof found (written by the generator, checked by the verifier).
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

}  // namespace Quorvale::Monkey
