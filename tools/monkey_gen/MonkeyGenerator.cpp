#include "tools/monkey_gen/MonkeyGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <vector>

#include "tools/monkey_gen/MonkeyVerifier.hpp"

namespace Quorvale::Monkey {

namespace {

struct Elements {
  int boxes = 0, pegs = 0, saws = 0, slidingSaws = 0, trapped = 0;
};

// One new element at a time: wrapping, pegs, saws, sliding saws, then trapped monkeys.
Elements ElementsOf(int n) {
  static const Elements table[20] = {{},
                                     {},
                                     {1, 0, 0, 0, 0},
                                     {1, 0, 0, 0, 0},
                                     {0, 1, 0, 0, 0},
                                     {1, 0, 1, 0, 0},
                                     {0, 2, 0, 0, 0},
                                     {0, 1, 1, 0, 0},
                                     {1, 0, 0, 1, 0},
                                     {2, 0, 0, 0, 0},
                                     {0, 1, 0, 1, 0},
                                     {1, 0, 2, 0, 0},
                                     {0, 0, 0, 2, 0},
                                     {0, 0, 0, 0, 1},
                                     {1, 0, 0, 0, 1},
                                     {1, 0, 1, 0, 1},
                                     {0, 1, 0, 1, 1},
                                     {2, 0, 1, 0, 0},
                                     {1, 0, 1, 0, 2},
                                     {1, 1, 0, 1, 1}};
  return table[(n - 1) % 20];
}

struct Rng {
  std::mt19937 g;
  float F(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(g() % 1000000) / 1000000.f; }
  int I(int lo, int hi) { return lo + static_cast<int>(g() % static_cast<uint32_t>(hi - lo + 1)); }
};

P2 Lerp(P2 a, P2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

Obstacle Box(P2 c, float w, float h) {
  return {
      {{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2}, {c.x - w / 2, c.y + h / 2}}};
}

bool Clear(const Layout& l, P2 p, float margin) {
  for (const Obstacle& o : l.obstacles)
    if (InsideObstacle(o, p, margin)) return false;
  for (const Peg& g : l.pegs)
    if (Dist(g.center, p) < g.radius + margin) return false;
  return true;
}

Layout MakeLayout(const Elements& e, Rng& r, bool mirror) {
  Layout l;
  l.post = {-3.6f, 5.6f};
  l.ropeEnd = {r.F(-2.4f, -1.6f), r.F(3.8f, 4.4f)};
  l.target = {r.F(2.4f, 3.4f), -4.6f};
  l.startBarLeft = -4.7f;
  l.startBarRight = -2.6f;
  l.startBarY = 5.2f;
  l.endBarLeft = 1.6f;
  l.endBarRight = 4.6f;
  l.endBarY = -5.5f;
  const P2 a = l.post, b = l.target;
  for (int i = 0; i < e.boxes; ++i) {
    const float t = e.boxes == 1 ? r.F(0.35f, 0.6f) : (i == 0 ? r.F(0.25f, 0.35f) : r.F(0.6f, 0.7f));
    const P2 c = Lerp(a, b, t);
    l.obstacles.push_back(Box({c.x + r.F(-0.4f, 0.4f), c.y}, r.F(1.4f, 2.2f), r.F(0.7f, 1.2f)));
  }
  for (int i = 0; i < e.pegs; ++i) {
    for (int tries = 0; tries < 20; ++tries) {
      const P2 c = Lerp(a, b, r.F(0.25f, 0.75f));
      const P2 p{c.x + r.F(-0.3f, 0.3f), c.y};
      if (!Clear(l, p, 1.0f)) continue;
      l.pegs.push_back({p, r.F(0.35f, 0.55f)});
      break;
    }
  }
  for (int i = 0; i < e.saws + e.slidingSaws; ++i) {
    for (int tries = 0; tries < 20; ++tries) {
      const P2 c = Lerp(a, b, r.F(0.3f, 0.75f));
      if (!Clear(l, c, 1.0f)) continue;
      Saw s;
      s.radius = r.F(0.5f, 0.7f);
      s.a = c;
      s.b = c;
      if (i >= e.saws) {
        const float span = r.F(1.4f, 2.4f);
        s.a = {c.x - span, c.y + r.F(-0.5f, 0.5f)};
        s.b = {c.x + span, c.y + r.F(-0.5f, 0.5f)};
        s.period = r.F(2.2f, 3.4f);
        s.phase = r.F(0, 1);
      }
      l.saws.push_back(s);
      break;
    }
  }
  if (mirror) {
    auto m = [](P2& p) { p.x = -p.x; };
    m(l.post);
    m(l.ropeEnd);
    m(l.target);
    const float sl = l.startBarLeft, el = l.endBarLeft;
    l.startBarLeft = -l.startBarRight;
    l.startBarRight = -sl;
    l.endBarLeft = -l.endBarRight;
    l.endBarRight = -el;
    l.carDirection = -1;
    for (Obstacle& o : l.obstacles) {
      for (P2& p : o.points) m(p);
      std::reverse(o.points.begin(), o.points.end());  // keep them counter-clockwise
    }
    for (Peg& g : l.pegs) m(g.center);
    for (Saw& s : l.saws) {
      m(s.a);
      m(s.b);
    }
  }
  return l;
}

Plan MakePlan(const Layout& l, const std::vector<P2>& waypoints, int sends, float gap, float delay) {
  Plan p;
  p.start = 0.5f;
  float t = 0;
  P2 at = l.ropeEnd;
  p.drag.push_back({0, at});
  std::vector<P2> route = waypoints;
  route.push_back(l.target);
  for (P2 w : route) {
    t += std::fmax(0.15f, Dist(at, w) / 6.f);
    p.drag.push_back({t, w});
    at = w;
  }
  t += 0.35f;
  p.drag.push_back({t, l.target});
  // The send taps land away from the end, the post and the interface.
  p.tapAt = {l.target.x > 0 ? -2.5f : 2.5f, -6.3f};
  for (int i = 0; i < sends; ++i) p.sends.push_back({delay + gap * static_cast<float>(i), 0.05f});
  return p;
}

int WorstStars(const Level& level, const Layout& layout, const Plan& plan) {
  int worst = 3;
  for (int seed = 1; seed <= 3; ++seed)
    for (float shift : {-0.3f, 0.f, 0.3f}) {
      const ReplayResult r = Replay(level, layout, plan, static_cast<uint32_t>(seed), shift);
      if (r.outcome != Outcome::Win) return 0;
      worst = std::min(worst, r.stars);
    }
  return worst;
}

}  // namespace

namespace {
std::optional<GeneratedLevel> Generate(int n, uint32_t seed, const Elements e) {
  Rng r{std::mt19937(seed * 7919u + static_cast<uint32_t>(n))};
  for (int attempt = 1; attempt <= 60; ++attempt) {
    const bool mirror = n >= 3 && r.I(0, 1) == 1;
    Layout layout = MakeLayout(e, r, mirror);
    Level level;
    level.level = n;
    level.rescueOrigin = 5 + std::min(n / 3, 5);
    level.rescue2 = 0;
    level.background = 1 + (n - 1) % kBackgrounds;
    level.rescueTarget = std::max(2, level.rescueOrigin * 2 / 3);
    const bool hazards = e.saws + e.slidingSaws > 0;
    // The straight drag must not already be perfect where a hazard is meant to matter.
    if (hazards && WorstStars(level, layout, MakePlan(layout, {}, level.rescueOrigin, 0.6f, 0.3f)) >= 3) continue;
    std::optional<Plan> best;
    int bestStars = 0;
    for (int c = 0; c < 250 && bestStars < 3; ++c) {
      std::vector<P2> waypoints;
      const int count = (e.boxes + e.pegs + e.saws + e.slidingSaws) == 0 ? 0 : r.I(0, 2);
      for (int w = 0; w < count; ++w) {
        P2 p{r.F(-4.5f, 4.5f), r.F(-5.5f, 4.5f)};
        if (Clear(layout, p, 0.4f)) waypoints.push_back(p);
      }
      const float gap = e.slidingSaws ? r.F(0.4f, 1.6f) : r.F(0.45f, 0.8f);
      const float delay = r.F(0.2f, 1.5f);
      Plan plan = MakePlan(layout, waypoints, level.rescueOrigin, gap, delay);
      if (Replay(level, layout, plan, 1, 0).outcome != Outcome::Win) continue;
      const int stars = WorstStars(level, layout, plan);
      if (stars > bestStars) {
        bestStars = stars;
        best = plan;
      }
    }
    if (!best) continue;
    // Trapped monkeys wait on the found route, clear of saws and the rope's ends.
    if (e.trapped > 0) {
      const ReplayResult first = Replay(level, layout, *best, 1, 0);
      const auto& rope = first.ropeAtFirstSend;
      bool placed = true;
      for (int k = 0; k < e.trapped && placed; ++k) {
        placed = false;
        for (int tries = 0; tries < 40 && !placed; ++tries) {
          const size_t seg = static_cast<size_t>(r.I(0, static_cast<int>(rope.size()) - 2));
          const P2 p = Lerp(rope[seg], rope[seg + 1], r.F(0.3f, 0.7f));
          bool ok = Dist(p, layout.post) > 1.5f && Dist(p, layout.target) > 1.5f;
          for (const Saw& s : layout.saws) ok = ok && Dist(p, s.a) > 2.f && Dist(p, s.b) > 2.f;
          for (P2 t : layout.trapped) ok = ok && Dist(p, t) > 1.2f;
          if (ok) {
            layout.trapped.push_back(p);
            placed = true;
          }
        }
      }
      if (!placed) continue;
      level.rescue2 = e.trapped;
      level.rescueTarget = std::max(2, (level.rescueOrigin + level.rescue2) * 2 / 3);
      if (WorstStars(level, layout, *best) < 1) continue;
    }
    if (!Validate(level, kBackgrounds).empty() || !Validate(layout, level).empty()) continue;
    if (!ProvePlan(level, layout, *best).empty()) continue;
    GeneratedLevel g{level, layout, *best, seed, attempt};
    const ReplayResult res = Replay(level, layout, *best, 1, 0);
    g.plan.rope = res.ropeAtFirstSend;
    g.plan.arrived = res.arrived;
    g.plan.died = res.died;
    g.plan.stars = res.stars;
    g.plan.end = res.end;
    g.plan.seeds = {1, 2, 3};
    return g;
  }
  return std::nullopt;
}
}  // namespace

std::optional<GeneratedLevel> GenerateLevel(int n, uint32_t seed) {
  Elements e = ElementsOf(n);
  if (auto g = Generate(n, seed, e)) return g;
  // A peg that cannot keep the rope off a saw here: a block does the same job.
  e.boxes += e.pegs;
  e.pegs = 0;
  if (auto g = Generate(n, seed, e)) return g;
  // Two saws that leave no way through: one of them.
  e.saws = std::min(e.saws, 1);
  e.slidingSaws = std::min(e.slidingSaws, 1);
  return Generate(n, seed, e);
}

bool WriteGenerated(const std::string& resources, const GeneratedLevel& g) {
  std::ofstream rec(RecordPath(resources, g.level.level), std::ios::binary);
  std::string text = WriteRecordWithPlan(g.level, g.plan);
  // The generator's seed rides along in the record; the game does not read it.
  text.insert(1, "\n \"_seed\": " + std::to_string(g.seed) + ",");
  rec << text << "\n";
  std::ofstream tpl(TemplatePath(resources, g.level.level), std::ios::binary);
  tpl << WriteLayout(g.layout) << "\n";
  return rec.good() && tpl.good();
}

}  // namespace Quorvale::Monkey
