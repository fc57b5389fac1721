// Where the generator puts the moving saws, rotors and swinging bars: each must cut the intended rope
// at some moments and leave it open at others (else no send rhythm passes, or the hazard is scenery),
// keep away from the rope's two ends (where monkeys wait and arrive), and repeat in the period the
// bot's rhythm grid is built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "games/monkey/rules/MonkeyGeometry.hpp"
#include "games/monkey/rules/MonkeyHazards.hpp"
#include "games/monkey/rules/MonkeyRope.hpp"
#include "tools/monkey_gen/MonkeyArchetypes.hpp"
#include "tools/monkey_gen/MonkeyHazardPlacer.hpp"

namespace Quorvale::Monkey {
namespace {

constexpr float kDt = 1.f / 60.f;

Layout Across() {
  Layout l;
  l.post = {-3.6f, 5.6f};
  l.ropeEnd = {-2.f, 4.f};
  l.target = {3.f, -4.6f};
  return l;
}

// Which of the monkeys standing along the rope each frame would kill, frame by frame.
std::vector<std::vector<bool>> Cuts(const Layout& l, const std::vector<P2>& probes, int frames) {
  std::vector<MonkeyBody> ms(probes.size());
  for (size_t i = 0; i < probes.size(); ++i) {
    ms[i].state = MonkeyState::Sliding;
    ms[i].pos = probes[i];
  }
  Hazards h(l, 1);
  std::vector<bool> hit(probes.size());
  HazardWorld w;
  w.monkeys = &ms;
  w.obstacles = &l.obstacles;
  w.pegs = &l.pegs;
  w.die = [&](size_t i) { hit[i] = true; };
  std::vector<std::vector<bool>> out;
  for (int f = 0; f < frames; ++f) {
    std::fill(hit.begin(), hit.end(), false);
    h.Step(kDt, false, w);
    out.push_back(hit);
  }
  return out;
}

TEST(MonkeyHazardPlacer, LateMoversCutTheRopeAtTimesInTheirPeriodAndSpareItsEnds) {
  for (Kind kind : {Kind::MoveSaw, Kind::Rotor, Kind::SwingBar}) {
    SCOPED_TRACE(KindName(kind));
    int placed = 0;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      Layout l = Across();
      const std::vector<P2> rope = {l.post, l.target};
      Rng r(seed);
      if (!PlaceHazard(kind, l, r, rope, rope)) continue;
      ++placed;
      const std::vector<float> periods = HazardPeriods(l);
      ASSERT_EQ(periods.size(), 1u) << seed;
      const int period = static_cast<int>(std::lround(periods[0] / kDt));
      std::vector<P2> probes;
      for (int i = 0; i <= 80; ++i) probes.push_back(geo::Lerp(l.post, l.target, static_cast<float>(i) / 80.f));
      const int frames = 3 * period;
      const auto cuts = Cuts(l, probes, frames);
      std::vector<bool> cut(static_cast<size_t>(frames));
      std::vector<int> blocked(probes.size());
      int endHits = 0, mismatched = 0;
      for (size_t f = 0; f < cut.size(); ++f)
        for (size_t i = 0; i < probes.size(); ++i) {
          cut[f] = cut[f] || cuts[f][i];
          blocked[i] += cuts[f][i] ? 1 : 0;
          const bool nearEnd =
              geo::Len(geo::Sub(probes[i], l.post)) < 1.f || geo::Len(geo::Sub(probes[i], l.target)) < 1.f;
          if (nearEnd && cuts[f][i]) ++endHits;
        }
      const int most = *std::max_element(blocked.begin(), blocked.end());
      for (int f = period; f < 2 * period; ++f)
        if (cut[static_cast<size_t>(f)] != cut[static_cast<size_t>(f + period)]) ++mismatched;
      EXPECT_GT(most, 0) << "never reaches the rope, seed " << seed;
      // Every point of the rope is open a quarter of the time at least.
      EXPECT_LT(most, frames * 3 / 4) << "leaves the rope too little room, seed " << seed;
      EXPECT_EQ(endHits, 0) << "reaches the rope's ends, seed " << seed;
      // A period after a moment, the rope is cut (or open) again, give or take a few frames of the turns.
      EXPECT_LE(mismatched, period / 10 + 2) << "seed " << seed;
    }
    EXPECT_GE(placed, 10);
  }
}

TEST(MonkeyHazardPlacer, LateMoversKeepOutOfTheBlocks) {
  // A wall beside the rope: nothing placed may sweep through it.
  for (Kind kind : {Kind::MoveSaw, Kind::Rotor, Kind::SwingBar}) {
    SCOPED_TRACE(KindName(kind));
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      Layout l = Across();
      l.obstacles.push_back(Box({1.2f, 1.2f}, 3.f, 0.5f, 0.6f));
      const std::vector<P2> rope = {l.post, l.target};
      Rng r(seed);
      if (!PlaceHazard(kind, l, r, rope, rope)) continue;
      std::vector<MonkeyBody> none;
      Hazards h(l, 1);
      HazardWorld w;
      w.monkeys = &none;
      w.die = [](size_t) {};
      for (int f = 0; f < 600; ++f) {
        h.Step(kDt, false, w);
        std::vector<P2> blade;
        const HazardLayout& z = l.hazards;
        if (!z.moveSaws.empty()) blade.push_back(h.moveSaws()[0].pos);
        for (int a = 0; !z.rotors.empty() && a < z.rotors[0].arms; ++a)
          for (float t : {0.5f, 1.f}) blade.push_back(geo::Lerp(z.rotors[0].at, h.RotorArmEnd(0, a), t));
        for (float t : {0.5f, 1.f})
          if (!z.sawBars.empty()) blade.push_back(geo::Lerp(z.sawBars[0].at, h.SawBarEnd(0), t));
        ASSERT_FALSE(blade.empty());
        for (P2 p : blade) ASSERT_FALSE(InsideObstacle(l.obstacles[0], p, 0)) << "seed " << seed << " frame " << f;
      }
    }
  }
}

}  // namespace
}  // namespace Quorvale::Monkey
