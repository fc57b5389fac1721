/*
 * Draws a level's hazards as sprites and lines that follow the state the rules compute; nothing
 * here changes that state. BuildAll walks the registered kinds and makes one view object for each
 * hazard, then one pool view for the shots of each kind that fires them. Each view holds a
 * Drawing, a small table of functions taken from the Of specialization of its kind. Start runs the
 * build function once, and LateUpdate then runs the sync function with the rules' clock. The
 * layout gives fixed sizes and places, the Hazards object gives what moves, and the view's index
 * picks the matching entry in both.
 */
#include "games/monkey/HazardView.hpp"

#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/monkey/rules/MonkeyHazards.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
// Sorting orders from back to front. Pivots and hubs use kFront + 1, which puts them over the
// blades at 5 and still under the effects at 7.
constexpr int kBack = -3, kProp = 1, kBeam = 3, kFront = 5, kEffect = 7;
// Degrees in one radian: multiply to turn radians into degrees, divide to go back.
constexpr float kDeg = 180.f / 3.14159265f;

// The answer lies between -180 and 180 degrees, with 0 pointing right: (0, 1) gives 90.
float Angle(P2 d) { return std::atan2(d.y, d.x) * kDeg; }
// The point `length` away from `at` in the given direction: from (0, 0) at 90 degrees and length 2
// it is (0, 2). A negative length steps backwards, which the bow's draw and the cannon's recoil
// use.
P2 Along(P2 at, float degrees, float length) {
  return {at.x + std::cos(degrees / kDeg) * length, at.y + std::sin(degrees / kDeg) * length};
}
void Place(SpriteRenderer* s, P2 at, float degrees = 0, float sx = 1, float sy = 1) {
  if (!s) return;
  s->transform().SetPosition({at.x, at.y, 0});
  s->transform().SetLocalEulerAngles({0, 0, degrees});
  s->transform().SetLocalScale({sx, sy, 1});
}
// A gun drawn along its aim, kept upright when it points to the left.
void Aim(SpriteRenderer* s, P2 at, float degrees, float sx, float sy) {
  Place(s, at, degrees, sx, sy);
  // A gun turned to 180 degrees would hang upside down; its cosine is -1, so the sprite is
  // mirrored across its own axis.
  if (s) s->flipY = std::cos(degrees / kDeg) < 0;
}
// SetActive is called only on a change, so the syncs can call this every frame.
void Show(SpriteRenderer* s, bool on) {
  if (s && s->object().activeSelf() != on) s->object().SetActive(on);
}
// A blast that grows and fades over its first half second, then a drifting puff of smoke.
void Blast(SpriteRenderer* fire, SpriteRenderer* smoke, P2 at, float radius, float since) {
  const float f = std::fmin(1.f, since / 0.45f);
  Show(fire, f < 1.f);
  Place(fire, at, since * 90.f, radius * 2 * (0.4f + 0.6f * OutQuad(f)), radius * 2 * (0.4f + 0.6f * OutQuad(f)));
  if (fire) fire->color = Color(1, 1, 1, 1 - f * f);
  const float g = std::fmin(1.f, since / 2.f);
  Show(smoke, since > 0.2f && g < 1.f);
  Place(smoke, {at.x, at.y + g * 1.2f}, 0, radius * (1 + g), radius * (1 + g));
  if (smoke) smoke->color = Color(1, 1, 1, 0.8f * (1 - g));
}
}  // namespace

// How one kind's views are made: their objects' names (numbered from 1), the component of the
// kind drawn, what is built once (none for a pool that grows as it is drawn) and how the parts
// follow the rules' state each frame.
struct HazardView::Drawing {
  const char* name;
  const char* draws;
  bool pool;
  void (*build)(HazardView&, const HazardLayout&);
  void (*sync)(HazardView&, const Hazards&, const HazardLayout&, float);

  // A line drawn by the view itself: a beam, a track or a chain.
  static void Beam(HazardView& v, Color c, float width) {
    v.line_ = &v.object().AddComponent<LineRenderer>();
    v.line_->SetWidth(width);
    v.line_->SetColor(c);
    v.line_->sortingOrder = kBeam;
  }
};

// A kind registered without a view has none of these (BuildAll logs it; Draws says so).
template <class Record>
struct HazardView::Of {};

// The body is scaled by the bomb's own radius and the explosion by radiusEffectBomb. All three
// parts exist from the start and are only shown or hidden, and the whole view is switched off once
// the rules say the bomb is gone.
template <>
struct HazardView::Of<Bomb> {
  static void Build(HazardView& v, const HazardLayout&) {
    v.main_ = &v.Part("Bomb", "bomb", kFront);
    v.second_ = &v.Part("BoombEffect", "blast", kEffect);
    v.third_ = &v.Part("Smoke", "smoke", kEffect);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float t) {
    const Bomb& b = h.bombs[v.index];
    const auto& s = z.bombs()[v.index];
    const float pulse = 1.f + 0.2f * std::fabs(std::sin(t * 3.14159265f));  // to 1.2 and back each 0.5 s
    Show(v.main_, !s.dead);
    // With radius 0.5 the scale swings between 1.3 and 1.56.
    Place(v.main_, b.at, 0, b.radius * 2.6f * pulse, b.radius * 2.6f * pulse);
    if (s.dead)
      Blast(v.second_, v.third_, b.at, b.radiusEffectBomb, t - s.deadAt);
    else
      Show(v.second_, false), Show(v.third_, false);
    if (s.gone) v.object().SetActive(false);
  }
};

template <>
struct HazardView::Of<Laser> {
  static void Build(HazardView& v, const HazardLayout&) {
    v.main_ = &v.Part("Gun", "laser_gun", kFront);
    Drawing::Beam(v, Color::Hex("#ff2a3a"), 0.09f);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float t) {
    const Laser& l = h.lasers[v.index];
    const auto& beam = z.lasers()[v.index];
    Aim(v.main_, l.at, l.angle, 0.9f, 0.9f);
    // The beam shows from the muzzle, clipped to the screen so the strip stays small.
    const P2 dir{beam.to.x - beam.from.x, beam.to.y - beam.from.y};
    // A beam 100 units long is drawn as 40. Both ends are measured from the gun's position: the
    // start 0.45 out along the gun's angle, the end along the beam's own direction.
    const float len = std::fmin(std::hypot(dir.x, dir.y), 40.f);
    const P2 muzzle = Along(l.at, l.angle, 0.45f), end = Along(l.at, Angle(dir), len);
    v.line_->SetPositions({{muzzle.x, muzzle.y, 0}, {end.x, end.y, 0}});
    // Alpha swings between 0.5 and 1, a little over six times a second.
    v.line_->SetColor(Color(1, 0.16f, 0.22f, 0.75f + 0.25f * std::sin(t * 40.f)));
  }
};

template <>
struct HazardView::Of<FlameThrower> {
  static void Build(HazardView& v, const HazardLayout&) {
    v.main_ = &v.Part("Body", "flamer", kFront);
    v.second_ = &v.Part("Flame", "flame", kBeam);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float t) {
    const FlameThrower& f = h.flameThrowers[v.index];
    const auto& s = z.flames()[v.index];
    // The body swells by 8 percent while the opening clip plays and the flame is not yet shown.
    const float kick = s.anim == "OpenPikalong" && !s.shown ? 1.08f : 1.f;
    Aim(v.main_, f.at, f.angle, kick, kick);
    Show(v.second_, s.shown);
    const float flicker = 1.f + 0.06f * std::sin(t * 37.f);
    // The flame's centre sits half its length beyond a point 0.4 from the gun: a length of 3 puts
    // it 1.9 out. Length and thickness flicker against each other, so at 1.06 times the length the
    // flame is 0.94 times as thick. A width of 0.6 gives a thickness scale of 1.
    Place(v.second_, Along(f.at, f.angle, 0.4f + f.length / 2), f.angle, f.length / 2 * flicker,
          f.width / 0.6f * (2.f - flicker));
  }
};

template <>
struct HazardView::Of<Bowl> {
  static void Build(HazardView& v, const HazardLayout&) { v.main_ = &v.Part("Turret", "bowl", kFront); }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float) {
    const Bowl& b = h.bowls[v.index];
    // The "Shoot" clip draws the bow back until the arrow leaves.
    const float back = z.bowls()[v.index].anim == "Shoot" ? 0.12f : 0.f;
    Aim(v.main_, Along(b.at, b.angle, -back), b.angle, 0.9f, 0.9f);
  }

  // The shots in flight, one pool a level.
  static constexpr const char* kPool = "Arrows";
  // Sprite i follows arrow i of the whole level, so this view's own index plays no part. Sprites
  // of inactive arrows are hidden and kept, ready for the same slot to become active again.
  static void SyncPool(HazardView& v, const Hazards& z, const HazardLayout&, float) {
    const auto& arrows = z.arrows();
    for (size_t i = 0; i < arrows.size(); ++i) {
      SpriteRenderer* a = v.Pool(v.parts_, i, "arrow");
      Show(a, arrows[i].active);
      if (arrows[i].active) Place(a, arrows[i].pos, Angle(arrows[i].dir), 0.8f, 1.2f);
    }
  }
};

template <>
struct HazardView::Of<Cannon> {
  static void Build(HazardView& v, const HazardLayout&) {
    v.main_ = &v.Part("Barrel", "cannon", kFront);
    v.second_ = &v.Part("Smoke", "smoke", kEffect);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float t) {
    const Cannon& c = h.cannons[v.index];
    const auto& s = z.cannons()[v.index];
    // "PhaoAnimation": a swell before the shot, a recoil after it, and smoke at the muzzle.
    const float since = s.clipAt >= 0 ? t - s.clipAt : -1;
    const float swell = since >= 0 && since < kCannonShotAt ? 1.f + 0.1f * since / kCannonShotAt : 1.f;
    // The recoil starts at 0.15 and shrinks to nothing in 0.4 s: 0.2 s after the shot it is 0.075.
    // Later the formula goes below zero, so the next line clamps it, or the barrel would creep
    // forward.
    const float recoil = since >= kCannonShotAt ? 0.15f * (1.f - (since - kCannonShotAt) / 0.4f) : 0.f;
    Aim(v.main_, Along(c.at, c.angle, -std::fmax(0.f, recoil)), c.angle, 1.1f * swell, 1.1f * swell);
    const bool smoke = since >= kCannonShotAt;
    Show(v.second_, smoke);
    if (smoke) {
      // g runs from 0 at the shot to 1 at the clip's end, while the smoke drifts from 0.7 to 1
      // unit out, grows and fades.
      const float g = (since - kCannonShotAt) / (kCannonClipLength - kCannonShotAt);
      Place(v.second_, Along(c.at, c.angle, 0.7f + 0.3f * g), 0, 0.5f + 0.4f * g, 0.5f + 0.4f * g);
      v.second_->color = Color(1, 1, 1, 0.9f * (1 - g));
    }
  }

  // The shots in flight, one pool a level.
  static constexpr const char* kPool = "PhaoBombs";
  static void SyncPool(HazardView& v, const Hazards& z, const HazardLayout&, float t) {
    const auto& balls = z.balls();
    for (size_t i = 0; i < balls.size(); ++i) {
      SpriteRenderer* b = v.Pool(v.parts_, i, "cannon_ball");
      // Each ball owns two neighbouring slots: ball 0 has 0 and 1, ball 1 has 2 and 3. Pool gives
      // a new slot the picture asked for at that moment, so the slots must be requested in rising
      // order, fire before smoke, or a slot would keep the wrong picture.
      SpriteRenderer* fire = v.Pool(v.effects_, 2 * i, "blast");
      SpriteRenderer* smoke = v.Pool(v.effects_, 2 * i + 1, "smoke");
      const auto& ball = balls[i];
      Show(b, !ball.exploded && !ball.lost);
      Place(b, ball.pos, 0, kBallRadius * 2, kBallRadius * 2);
      if (ball.exploded && !ball.gone) {
        Blast(fire, smoke, ball.pos, ball.blast, t - ball.explodedAt);
      } else {
        Show(fire, false);
        Show(smoke, false);
      }
    }
  }
};

template <>
struct HazardView::Of<Tornado> {
  static void Build(HazardView& v, const HazardLayout&) { v.main_ = &v.Part("Funnel", "tornado", kFront); }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float t) {
    const Tornado& tw = h.tornadoes[v.index];
    const auto& s = z.tornadoes()[v.index];
    // Sway, tilt and stretch use different rates (11, 7 and 13) so that they do not move in step.
    // The funnel is drawn 0.4 radii above the position the rules hold.
    const float d = tw.radius * 2.2f;
    Place(v.main_, {s.pos.x + 0.06f * std::sin(t * 11.f), s.pos.y + tw.radius * 0.4f}, 6.f * std::sin(t * 7.f), d,
          d * (1.f + 0.04f * std::sin(t * 13.f)));
  }
};

template <>
struct HazardView::Of<Hole> {
  static void Build(HazardView& v, const HazardLayout&) { v.main_ = &v.Part("Hole", "hole", kBack); }

  static void Sync(HazardView& v, const Hazards&, const HazardLayout& h, float t) {
    const Hole& o = h.holes[v.index];
    // A clockwise turn of 120 degrees a second, one full turn in 3 s.
    Place(v.main_, o.at, -t * 120.f, o.radius * 2.2f, o.radius * 2.2f);
  }
};

template <>
struct HazardView::Of<BlackHole> {
  // Hole's Build does not read the layout, so it can be shared; Sync cannot, because the index
  // here counts in blackHoles.
  static void Build(HazardView& v, const HazardLayout& h) { Of<Hole>::Build(v, h); }

  static void Sync(HazardView& v, const Hazards&, const HazardLayout& h, float t) {
    const BlackHole& o = h.blackHoles[v.index];
    Place(v.main_, o.at, -t * 120.f, o.radius * 2.2f, o.radius * 2.2f);
  }
};

template <>
struct HazardView::Of<MoveSaw> {
  static void Build(HazardView& v, const HazardLayout& h) {
    const MoveSaw& m = h.moveSaws[v.index];
    v.main_ = &v.Part("Saw", "saw", kFront);
    Drawing::Beam(v, Color(0.25f, 0.2f, 0.2f, 0.6f), 0.12f);  // its track
    // This must follow Beam, which sets the order to kBeam; the track belongs behind the saw and
    // the other props. It does not move, so Sync leaves the line alone.
    v.line_->sortingOrder = kBack;
    v.line_->SetPositions({{m.left.x, m.left.y, 0}, {m.right.x, m.right.y, 0}});
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float) {
    const auto& s = z.moveSaws()[v.index];
    Place(v.main_, s.pos, s.angle, h.moveSaws[v.index].radius * 2, h.moveSaws[v.index].radius * 2);
  }
};

template <>
struct HazardView::Of<SawBar> {
  static void Build(HazardView& v, const HazardLayout&) {
    v.main_ = &v.Part("Bar", "saw_bar", kFront);
    v.second_ = &v.Part("Pivot", "pivot", kFront + 1);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float) {
    const SawBar& b = h.sawBars[v.index];
    const float a = z.sawBars()[v.index].angle;
    // The sprite is placed by its centre, so it goes half a length out to keep one end on the
    // pivot: a bar of length 4 is centred 2 away. A width of 0.2 gives a scale of 1.
    Place(v.main_, Along(b.at, a, b.length / 2), a, b.length, b.width / 0.2f);
    Place(v.second_, b.at, 0, 0.35f, 0.35f);
  }
};

template <>
struct HazardView::Of<Rotor> {
  static void Build(HazardView& v, const HazardLayout& h) {
    // Sync indexes parts_ directly, without growing it, so every arm must be made here.
    for (int a = 0; a < h.rotors[v.index].arms; ++a) v.Pool(v.parts_, static_cast<size_t>(a), "saw_bar");
    v.main_ = &v.Part("Hub", "pivot", kFront + 1);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float) {
    const Rotor& r = h.rotors[v.index];
    for (int a = 0; a < r.arms; ++a) {
      // Only the direction is taken from the arm's end given by the rules; the drawn length is the
      // layout's.
      const P2 end = z.RotorArmEnd(v.index, a);
      const float deg = Angle({end.x - r.at.x, end.y - r.at.y});
      Place(v.parts_[static_cast<size_t>(a)], Along(r.at, deg, r.length / 2), deg, r.length, r.width / 0.2f);
    }
    Place(v.main_, r.at, 0, 0.4f, 0.4f);
  }
};

template <>
struct HazardView::Of<EllipseSaw> {
  static void Build(HazardView& v, const HazardLayout& h) {
    const EllipseSaw& e = h.ellipseSaws[v.index];
    v.main_ = &v.Part("Saw", "saw", kFront);
    // The blade's track, drawn once.
    Drawing::Beam(v, Color(0.25f, 0.2f, 0.2f, 0.5f), 0.1f);
    v.line_->sortingOrder = kBack;
    v.line_->loop = true;
    std::vector<Vec3> track;
    // Forty-eight points make one turn, and `loop` joins the last to the first. Point 12 is a
    // quarter turn, at (0, up).
    for (int i = 0; i < 48; ++i) {
      const float a = static_cast<float>(i) / 48.f * 6.2831853f;
      track.push_back({std::cos(a) * std::fabs(e.right), std::sin(a) * e.up, 0});
    }
    v.line_->SetPositions(track);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float t) {
    const EllipseSaw& e = h.ellipseSaws[v.index];
    const auto& s = z.ellipses()[v.index];
    // The blade spins one and a half turns a second; this is for show, its path comes from the
    // rules.
    Place(v.main_, {s.x, s.y}, -t * 540.f, e.radius * 2, e.radius * 2);
  }
};

template <>
struct HazardView::Of<Pendulum> {
  static void Build(HazardView& v, const HazardLayout&) {
    v.main_ = &v.Part("Blade", "saw", kFront);
    v.second_ = &v.Part("Pivot", "pivot", kFront + 1);
    Drawing::Beam(v, Color::Hex("#5d4037"), 0.12f);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float t) {
    const Pendulum& p = h.pendulums[v.index];
    const P2 blade = z.PendulumBlade(v.index);
    Place(v.main_, blade, -t * 540.f, p.radius * 2, p.radius * 2);
    Place(v.second_, p.at, 0, 0.35f, 0.35f);
    // The rod is laid again each frame, since its lower end moves with the blade.
    v.line_->SetPositions({{p.at.x, p.at.y, 0}, {blade.x, blade.y, 0}});
  }
};

template <>
struct HazardView::Of<Spring> {
  static void Build(HazardView& v, const HazardLayout&) {
    v.main_ = &v.Part("Coil", "spring", kProp);
    v.second_ = &v.Part("Fist", "fist", kFront);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float) {
    const Spring& sp = h.springs[v.index];
    // The coil stretches with the rules' scale and stays anchored at its base: length 2 at scale
    // 0.5 draws 1 unit, centred 0.5 out. The fist takes its place from the rules, so it does not
    // depend on this sum.
    const float len = sp.length * z.springs()[v.index].scale;
    Aim(v.main_, Along(sp.at, sp.angle, len / 2), sp.angle, len, 0.5f);
    Place(v.second_, z.SpringFist(v.index), sp.angle, sp.radius * 2.2f, sp.radius * 2.2f);
  }
};

template <>
struct HazardView::Of<Balloon> {
  static void Build(HazardView& v, const HazardLayout&) { v.main_ = &v.Part("Balloon", "balloon", kFront); }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout&, float t) {
    const auto& b = z.balloons()[v.index];
    // Above the head of the monkey it holds, tipping a little as it bobs.
    Place(v.main_, {b.pos.x, b.pos.y + 1.05f}, 4.f * std::sin(t * 1.6f), 0.9f, 0.9f);
    // A balloon that has risen past a height of 16 has its whole view switched off, and nothing in
    // this class switches it on again.
    if (b.pos.y > 16.f) v.object().SetActive(false);
  }
};

template <>
struct HazardView::Of<LightningGun> {
  static void Build(HazardView& v, const HazardLayout&) {
    v.main_ = &v.Part("Gun", "storm_gun", kFront);
    Drawing::Beam(v, Color::Hex("#fff27a"), 0.14f);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float) {
    const LightningGun& g = h.lightningGuns[v.index];
    const auto& beam = z.storms()[v.index].beam;
    Aim(v.main_, g.at, g.angle, 0.9f, 0.9f);
    v.line_->enabled = beam.visible;
    if (beam.visible) {
      // Each frame of the bolt is its own zigzag between the muzzle and the end.
      const P2 from = Along(g.at, g.angle, 0.45f);
      P2 to = beam.to;
      const float len = std::hypot(to.x - from.x, to.y - from.y);
      // A longer bolt is cut to 40 units along the gun's angle, which keeps the zigzag's twelve
      // pieces short.
      if (len > 40.f) to = Along(from, g.angle, 40.f);
      std::vector<Vec3> pts;
      const int n = 12;
      // The unit vector at right angles to the gun, along which the bolt is bent: at angle 0 it is
      // (0, 1).
      const P2 nrm{-std::sin(g.angle / kDeg), std::cos(g.angle / kDeg)};
      for (int i = 0; i <= n; ++i) {
        const float f = static_cast<float>(i) / n;
        // The offset depends only on the point and the beam's frame, so the shape holds within a
        // frame and changes with the next. The first and last points get none, which keeps the
        // bolt fixed to the muzzle and its end.
        const float jag = (i == 0 || i == n) ? 0.f : 0.18f * std::sin(static_cast<float>(i * 7 + beam.frame * 13));
        pts.push_back({from.x + (to.x - from.x) * f + nrm.x * jag, from.y + (to.y - from.y) * f + nrm.y * jag, 0});
      }
      v.line_->SetPositions(pts);
    }
  }
};

template <>
struct HazardView::Of<ClawSet> {
  static void Build(HazardView& v, const HazardLayout&) {
    v.main_ = &v.Part("Base", "claw_base", kFront + 1);
    Drawing::Beam(v, Color::Hex("#4d5656"), 0.1f);
  }

  static void Sync(HazardView& v, const Hazards& z, const HazardLayout& h, float) {
    const ClawSet& c = h.clawSets[v.index];
    const auto& s = z.claws()[v.index];
    Place(v.main_, s.origin, 0, 0.6f, 0.6f);
    std::vector<Vec3> chain;
    for (size_t i = 0; i < s.pos.size(); ++i) {
      SpriteRenderer* claw = v.Pool(v.parts_, i, "claw");
      Aim(claw, s.pos[i], c.claws[i].angle, c.radius * 2.4f, c.radius * 2.4f);
      // One line draws all the chains, so it returns to the origin before each claw: two claws
      // give origin, first, origin, second. Without the return, the claws would be joined to each
      // other.
      chain.push_back({s.origin.x, s.origin.y, 0});
      chain.push_back({s.pos[i].x, s.pos[i].y, 0});
    }
    v.line_->SetPositions(chain);
  }
};

// Answers null for a kind whose Of has no Build and Sync; the check is made at compile time, so a
// kind without a view still compiles. There is one static Drawing per Record, and views can keep
// its address. It stores the component pointer of the first call, so that string must stay alive.
template <class Record>
const HazardView::Drawing* HazardView::DrawingOf(const char* component) {
  if constexpr (requires {
                  &Of<Record>::Build;
                  &Of<Record>::Sync;
                }) {
    static const Drawing d{component, component, false, &Of<Record>::Build, &Of<Record>::Sync};
    return &d;
  } else {
    return nullptr;
  }
}

// Works like DrawingOf, but looks for kPool and SyncPool, which the kinds with shots in flight
// have. The build function is null because the sprites are made as shots appear; Start checks for
// that.
template <class Record>
const HazardView::Drawing* HazardView::PoolOf(const char* component) {
  if constexpr (requires {
                  Of<Record>::kPool;
                  &Of<Record>::SyncPool;
                }) {
    static const Drawing d{Of<Record>::kPool, component, true, nullptr, &Of<Record>::SyncPool};
    return &d;
  } else {
    return nullptr;
  }
}

bool HazardView::Draws(const char* component) {
  // Only the kinds' types and names matter here, so an empty layout is enough. A name that is not
  // registered gives false, just like a kind without a view.
  const HazardLayout none;
  bool draws = false;
  EachHazardKind(none, [&](const HazardKind& k, const auto& list) {
    using Record = typename std::decay_t<decltype(list)>::value_type;
    draws = draws || (std::string_view(k.component) == component && DrawingOf<Record>(k.component));
  });
  return draws;
}
const char* HazardView::draws() const { return drawing_ ? drawing_->draws : ""; }
bool HazardView::pool() const { return drawing_ && drawing_->pool; }

// The views keep a pointer to the layout, so it must outlive them. Three bowls give three views
// with indexes 0 to 2 and names ending in 1 to 3, plus a single "Arrows1" for their shots.
void HazardView::BuildAll(SceneObject& root, const HazardLayout& h, const HazardsNow& hazards) {
  auto add = [&](const Drawing& d, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      auto& v = SceneObject::Create(std::string(d.name) + std::to_string(i + 1), root).AddComponent<HazardView>();
      // Start gives up when the drawing, layout or hazards are missing, so these fields must be
      // set before it runs.
      v.drawing_ = &d;
      v.index = i;
      v.layout = &h;
      v.hazards = hazards;
    }
  };
  // One view a hazard of every registered kind, then the pools of their shots.
  EachHazardKind(h, [&](const HazardKind& k, const auto& list) {
    using Record = typename std::decay_t<decltype(list)>::value_type;
    if (const Drawing* d = DrawingOf<Record>(k.component))
      add(*d, list.size());
    else if (!list.empty())
      Log::Error(std::string("[HazardView] no view draws ") + k.component);
  });
  // A second pass puts the pool objects after all the hazards' views under the root. A kind with
  // no hazard in the level gets no pool.
  EachHazardKind(h, [&](const HazardKind& k, const auto& list) {
    using Record = typename std::decay_t<decltype(list)>::value_type;
    if (const Drawing* d = PoolOf<Record>(k.component); d && !list.empty()) add(*d, 1);
  });
}

// The new sprite is a child of this view's object, so switching the view off hides its parts too.
SpriteRenderer& HazardView::Part(const char* name, const char* art, int order) {
  SceneObject& o = SceneObject::Create(name, object());
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.SetSprite(std::string("monkey/art/") + art);
  sr.sortingOrder = order;
  return sr;
}

// Makes every missing sprite up to i: an empty pool asked for i = 2 gets three, numbered 1 to 3.
// `art` counts only for sprites made now; those already there keep theirs. The pointers returned
// stay good when the vector grows, because it holds pointers and not the sprites.
SpriteRenderer* HazardView::Pool(std::vector<SpriteRenderer*>& pool, size_t i, const char* art) {
  while (pool.size() <= i)
    pool.push_back(&Part((std::string(art) + std::to_string(pool.size() + 1)).c_str(), art, kFront));
  return pool[i];
}

// If anything is missing, built_ stays false and later frames draw nothing. The Sync at the end
// puts the new parts in place at once instead of leaving them unplaced until LateUpdate.
void HazardView::Start() {
  if (!drawing_ || !layout || !hazards || !hazards()) return;
  if (drawing_->build) drawing_->build(*this, *layout);
  built_ = true;
  Sync();
}

void HazardView::LateUpdate() { Sync(); }

void HazardView::Sync() {
  // The hazards are asked for anew each frame instead of being kept, so a null answer simply
  // leaves the parts as they were. built_ also vouches for drawing_ and layout, which are used
  // below without a check.
  const Hazards* z = built_ && hazards ? hazards() : nullptr;
  if (!z) return;
  // Time comes from the rules' clock, so pulses, spins and blasts keep step with the hazards and
  // stand still when that clock does.
  drawing_->sync(*this, *z, *layout, z->clock());
}

}  // namespace Quorvale::Monkey
