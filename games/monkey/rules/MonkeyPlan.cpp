/*
 * Reads a level's plan from JSON, writes it back, and plays it against a Round as a finger would.
 * Replay asks a PlanDriver for one pointer frame per step and hands it to the round until an
 * outcome is ready or time runs out; SessionStars repeats that over seeds and late starts and
 * keeps the lowest stars. Drag times count from the press and send times from the release, so a
 * later start moves the whole plan. The driver compares each frame with the one before, so a run
 * needs its own driver and rising times.
 */
#include "games/monkey/rules/MonkeyPlan.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/json/JsonNumber.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale::Monkey {
using nlohmann::json;

namespace {
// A number a float holds (finite and within its range), so that the get<float>() below is sound.
bool Finite(const json& v) { return engine::NumberAs<float>(v).has_value(); }
// Reads without checking, so the value must have passed IsPt first.
P2 Pt(const json& a) { return {a[0].get<float>(), a[1].get<float>()}; }
bool IsPt(const json& a, size_t n = 2) {
  if (!a.is_array() || a.size() != n) return false;
  for (const json& v : a)
    if (!Finite(v)) return false;
  return true;
}
}  // namespace

// A missing or malformed start, drag, tapAt or sends gives no plan and puts the reason in `error`.
// Rope points and seeds are extras: bad ones are skipped and the rest kept.
std::optional<Plan> ReadPlan(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<Plan> {
    if (error) *error = why;
    return std::nullopt;
  };
  const json j = engine::ParseJsonOrDiscarded<json>(text);
  if (j.is_discarded() || !j.is_object() || !j.contains("_solution") || !j["_solution"].is_object())
    return fail("no \"_solution\" object");
  const json& s = j["_solution"];
  Plan p;
  if (!s.contains("start") || !Finite(s["start"])) return fail("no \"start\"");
  p.start = s["start"].get<float>();
  if (!s.contains("drag") || !s["drag"].is_array() || s["drag"].empty()) return fail("no \"drag\"");
  for (const json& d : s["drag"]) {
    if (!IsPt(d, 3)) return fail("a drag entry is not [t, x, y]");
    p.drag.push_back({d[0].get<float>(), {d[1].get<float>(), d[2].get<float>()}});
  }
  if (!s.contains("tapAt") || !IsPt(s["tapAt"])) return fail("no \"tapAt\"");
  p.tapAt = Pt(s["tapAt"]);
  if (!s.contains("sends") || !s["sends"].is_array()) return fail("no \"sends\"");
  for (const json& d : s["sends"]) {
    if (!IsPt(d)) return fail("a send is not [t, hold]");
    p.sends.push_back({d[0].get<float>(), d[1].get<float>()});
  }
  if (s.contains("rope") && s["rope"].is_array())
    for (const json& r : s["rope"])
      if (IsPt(r)) p.rope.push_back(Pt(r));
  try {
    p.arrived = engine::ReadNumberOr(s, "arrived", 0);
    p.died = engine::ReadNumberOr(s, "died", 0);
    p.stars = engine::ReadNumberOr(s, "stars", 0);
    p.end = engine::ReadNumberOr(s, "end", 0.f);
  } catch (const engine::JsonNumberError& e) {
    return fail(e.what());
  }
  if (s.contains("seeds") && s["seeds"].is_array())
    for (const json& v : s["seeds"])
      if (auto seed = v.is_number_integer() ? engine::NumberAs<int>(v) : std::nullopt) p.seeds.push_back(*seed);
  return p;
}

std::string WriteRecordWithPlan(const Level& l, const Plan& p) {
  json drag = json::array(), sends = json::array(), rope = json::array();
  // Keeps thousandths: 0.12345 is written as 0.123, so a plan read back can differ slightly from
  // the one in memory.
  auto r3 = [](float v) { return std::round(v * 1000.f) / 1000.f; };
  for (const DragPoint& d : p.drag) drag.push_back({r3(d.t), r3(d.p.x), r3(d.p.y)});
  for (const SendTap& s : p.sends) sends.push_back({r3(s.t), r3(s.hold)});
  for (P2 q : p.rope) rope.push_back({r3(q.x), r3(q.y)});
  json j = {{"level", l.level},
            {"rescueOrigin", l.rescueOrigin},
            {"rescue2", l.rescue2},
            {"rescueTarget", l.rescueTarget},
            {"background", l.background},
            {"_solution",
             {{"start", r3(p.start)},
              {"drag", drag},
              {"tapAt", {r3(p.tapAt.x), r3(p.tapAt.y)}},
              {"sends", sends},
              {"rope", rope},
              {"arrived", p.arrived},
              {"died", p.died},
              {"stars", p.stars},
              {"end", r3(p.end)},
              {"seeds", p.seeds}}}};
  return engine::DumpJson(j, 1);
}

float PlanDriver::lastTime() const {
  float t = releaseTime();
  for (const SendTap& s : plan_.sends) t = std::fmax(t, releaseTime() + s.t + s.hold);
  return t;
}

bool PlanDriver::Held(float t, P2& where) const {
  const float press = shift_ + plan_.start;
  const float release = releaseTime();
  if (!plan_.drag.empty() && t >= press && t < release) {
    const float rel = t - press;
    where = plan_.drag.front().p;
    // Finds the two points around `rel` and moves evenly between them: from x 0 at 0 s to x 2 at 1
    // s, `rel` 0.25 gives f 0.25 and x 0.5.
    for (size_t i = 1; i < plan_.drag.size(); ++i) {
      const DragPoint& a = plan_.drag[i - 1];
      const DragPoint& b = plan_.drag[i];
      if (rel >= b.t) {
        where = b.p;
        continue;
      }
      const float f = b.t > a.t ? (rel - a.t) / (b.t - a.t) : 1.f;
      where = {a.p.x + (b.p.x - a.p.x) * f, a.p.y + (b.p.y - a.p.y) * f};
      break;
    }
    return true;
  }
  // The 0.02 s floor outlasts a 1/60 s step (about 0.0167 s), so a send with no hold still gets a
  // held frame at that rate.
  for (const SendTap& s : plan_.sends) {
    const float from = release + s.t;
    // A tap is down at least one frame.
    if (t >= from && t < from + std::fmax(s.hold, 0.02f)) {
      where = plan_.tapAt;
      return true;
    }
  }
  where = plan_.tapAt;
  if (!plan_.drag.empty() && t < release) where = plan_.drag.front().p;
  return false;
}

PointerFrame PlanDriver::Frame(float t) {
  PointerFrame f;
  const bool held = Held(t, f.world);
  f.held = held;
  // Both edges need the old wasHeld_, so it is updated after them. Sends with no free frame
  // between them read as one long hold with a single press.
  f.pressed = held && !wasHeld_;
  f.released = !held && wasHeld_;
  if (f.released) f.world = lastWhere_;  // a finger lifts where it was
  wasHeld_ = held;
  lastWhere_ = f.world;
  return f;
}

ReplayResult Replay(const Level& level, const Layout& layout, const Plan& plan, uint32_t seed, float shift, float dt,
                    float limit, int tornadoBranch) {
  Tuning tuning;
  tuning.tornadoBranch = tornadoBranch;
  Round round(level, layout, seed, tuning);
  PlanDriver driver(plan, shift);
  ReplayResult r;
  float t = 0;
  bool sentSeen = false;
  while (t < limit) {
    t += dt;
    round.Step(dt, driver.Frame(t));
    // Step clears the events each time, so the first send must be caught in the very step it
    // happens.
    if (!sentSeen && round.events().sent) {
      sentSeen = true;
      r.ropeAtFirstSend = round.rope().points();
    }
    if (round.ready() != Outcome::None) {
      r.outcome = round.ready();
      break;
    }
  }
  r.arrived = round.countRescue;
  r.died = round.playerDie;
  r.stars = r.outcome == Outcome::Win ? round.stars() : 0;
  r.end = t - driver.releaseTime();
  return r;
}

int SessionStars(const Level& level, const Layout& layout, const Plan& plan, SessionRun* worst) {
  constexpr float kDt = 1.f / 60.f;
  // Starts above the three-star maximum so that the first run is recorded in `worst`. Ties keep
  // the earlier run, and 0 ends both loops because nothing can be lower.
  int least = 4;
  for (uint32_t seed = 1; seed <= static_cast<uint32_t>(kSessionSeeds) && least > 0; ++seed)
    for (int late = 0; late <= kSessionLateFrames && least > 0; ++late) {
      const ReplayResult r = Replay(level, layout, plan, seed, static_cast<float>(late) * kDt, kDt);
      if (r.stars >= least) continue;
      least = r.stars;
      if (worst) *worst = {seed, late};
    }
  return least;
}

}  // namespace Quorvale::Monkey
