#include "games/monkey/HazardView.hpp"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/rules/MonkeyHazards.hpp"

namespace Quorvale::Monkey {
using namespace engine;

namespace {
constexpr int kBack = -3, kProp = 1, kBeam = 3, kFront = 5, kEffect = 7;
constexpr float kDeg = 180.f / 3.14159265f;

float Angle(P2 d) { return std::atan2(d.y, d.x) * kDeg; }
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
  if (s) s->flipY = std::cos(degrees / kDeg) < 0;
}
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
const char* Name(HazardView::Kind k) {
  using K = HazardView::Kind;
  switch (k) {
    case K::Bomb:
      return "Boomb";
    case K::Laser:
      return "LazerGun";
    case K::Flame:
      return "Pikalong";
    case K::Bowl:
      return "Bowl";
    case K::Arrows:
      return "Arrows";
    case K::Cannon:
      return "Phao";
    case K::Balls:
      return "PhaoBombs";
    case K::Tornado:
      return "TornadoMovement";
    case K::Hole:
      return "BlackHole";
    case K::MoveSaw:
      return "MoveSaw";
    case K::SawBar:
      return "SawBar";
    case K::Rotor:
      return "Rotate";
    case K::Ellipse:
      return "ElipCycle";
    case K::Pendulum:
      return "Pendulum";
    case K::Spring:
      return "SpringSwing";
    case K::Balloon:
      return "BongBayKhi";
    case K::Lightning:
      return "StormGun";
    case K::Claws:
      return "TalonGun";
  }
  return "Hazard";
}
}  // namespace

void HazardView::BuildAll(SceneObject& root, GameController& gc) {
  const HazardLayout& h = gc.layout.hazards;
  auto add = [&](Kind k, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      auto& v = SceneObject::Create(std::string(Name(k)) + std::to_string(i + 1), root).AddComponent<HazardView>();
      v.kind = k;
      v.index = i;
      v.level = &gc;
    }
  };
  add(Kind::Bomb, h.bombs.size());
  add(Kind::Laser, h.lasers.size());
  add(Kind::Flame, h.flameThrowers.size());
  add(Kind::Bowl, h.bowls.size());
  add(Kind::Arrows, h.bowls.empty() ? 0 : 1);
  add(Kind::Cannon, h.cannons.size());
  add(Kind::Balls, h.cannons.empty() ? 0 : 1);
  add(Kind::Tornado, h.tornadoes.size());
  add(Kind::Hole, h.holes.size());
  add(Kind::MoveSaw, h.moveSaws.size());
  add(Kind::SawBar, h.sawBars.size());
  add(Kind::Rotor, h.rotors.size());
  add(Kind::Ellipse, h.ellipseSaws.size());
  add(Kind::Pendulum, h.pendulums.size());
  add(Kind::Spring, h.springs.size());
  add(Kind::Balloon, h.balloons.size());
  add(Kind::Lightning, h.lightningGuns.size());
  add(Kind::Claws, h.clawSets.size());
}

SpriteRenderer& HazardView::Part(const char* name, const char* art, int order) {
  SceneObject& o = SceneObject::Create(name, object());
  auto& sr = o.AddComponent<SpriteRenderer>();
  sr.SetSprite(std::string("monkey/art/") + art);
  sr.sortingOrder = order;
  return sr;
}

SpriteRenderer* HazardView::Pool(std::vector<SpriteRenderer*>& pool, size_t i, const char* art) {
  while (pool.size() <= i)
    pool.push_back(&Part((std::string(art) + std::to_string(pool.size() + 1)).c_str(), art, kFront));
  return pool[i];
}

void HazardView::Start() {
  if (!level || !level->round()) return;
  const HazardLayout& h = level->layout.hazards;
  auto beam = [&](Color c, float width) {
    line_ = &object().AddComponent<LineRenderer>();
    line_->SetWidth(width);
    line_->SetColor(c);
    line_->sortingOrder = kBeam;
  };
  switch (kind) {
    case Kind::Bomb:
      main_ = &Part("Bomb", "bomb", kFront);
      second_ = &Part("BoombEffect", "blast", kEffect);
      third_ = &Part("Smoke", "smoke", kEffect);
      break;
    case Kind::Laser:
      main_ = &Part("Gun", "laser_gun", kFront);
      beam(Color::Hex("#ff2a3a"), 0.09f);
      break;
    case Kind::Flame:
      main_ = &Part("Body", "flamer", kFront);
      second_ = &Part("Flame", "flame", kBeam);
      break;
    case Kind::Bowl:
      main_ = &Part("Turret", "bowl", kFront);
      break;
    case Kind::Cannon:
      main_ = &Part("Barrel", "cannon", kFront);
      second_ = &Part("Smoke", "smoke", kEffect);
      break;
    case Kind::Tornado:
      main_ = &Part("Funnel", "tornado", kFront);
      break;
    case Kind::Hole:
      main_ = &Part("Hole", "hole", kBack);
      break;
    case Kind::MoveSaw: {
      const MoveSaw& m = h.moveSaws[index];
      main_ = &Part("Saw", "saw", kFront);
      beam(Color(0.25f, 0.2f, 0.2f, 0.6f), 0.12f);  // its track
      line_->sortingOrder = kBack;
      line_->SetPositions({{m.left.x, m.left.y, 0}, {m.right.x, m.right.y, 0}});
      break;
    }
    case Kind::SawBar:
      main_ = &Part("Bar", "saw_bar", kFront);
      second_ = &Part("Pivot", "pivot", kFront + 1);
      break;
    case Kind::Rotor:
      for (int a = 0; a < h.rotors[index].arms; ++a) Pool(parts_, static_cast<size_t>(a), "saw_bar");
      main_ = &Part("Hub", "pivot", kFront + 1);
      break;
    case Kind::Ellipse: {
      const EllipseSaw& e = h.ellipseSaws[index];
      main_ = &Part("Saw", "saw", kFront);
      // The blade's track, drawn once.
      beam(Color(0.25f, 0.2f, 0.2f, 0.5f), 0.1f);
      line_->sortingOrder = kBack;
      line_->loop = true;
      std::vector<Vec3> track;
      for (int i = 0; i < 48; ++i) {
        const float a = static_cast<float>(i) / 48.f * 6.2831853f;
        track.push_back({std::cos(a) * std::fabs(e.right), std::sin(a) * e.up, 0});
      }
      line_->SetPositions(track);
      break;
    }
    case Kind::Pendulum:
      main_ = &Part("Blade", "saw", kFront);
      second_ = &Part("Pivot", "pivot", kFront + 1);
      beam(Color::Hex("#5d4037"), 0.12f);
      break;
    case Kind::Spring:
      main_ = &Part("Coil", "spring", kProp);
      second_ = &Part("Fist", "fist", kFront);
      break;
    case Kind::Balloon:
      main_ = &Part("Balloon", "balloon", kFront);
      break;
    case Kind::Lightning:
      main_ = &Part("Gun", "storm_gun", kFront);
      beam(Color::Hex("#fff27a"), 0.14f);
      break;
    case Kind::Claws:
      main_ = &Part("Base", "claw_base", kFront + 1);
      beam(Color::Hex("#4d5656"), 0.1f);
      break;
    case Kind::Arrows:
    case Kind::Balls:
      break;
  }
  built_ = true;
  Sync();
}

void HazardView::LateUpdate() { Sync(); }

void HazardView::Sync() {
  if (!built_ || !level || !level->round()) return;
  const Hazards& z = level->round()->hazards();
  const HazardLayout& h = level->layout.hazards;
  const float t = z.clock();
  switch (kind) {
    case Kind::Bomb: {
      const Bomb& b = h.bombs[index];
      const auto& s = z.bombs()[index];
      const float pulse = 1.f + 0.2f * std::fabs(std::sin(t * 3.14159265f));  // to 1.2 and back each 0.5 s
      Show(main_, !s.dead);
      Place(main_, b.at, 0, b.radius * 2.6f * pulse, b.radius * 2.6f * pulse);
      if (s.dead)
        Blast(second_, third_, b.at, b.radiusEffectBomb, t - s.deadAt);
      else
        Show(second_, false), Show(third_, false);
      if (s.gone) object().SetActive(false);
      break;
    }
    case Kind::Laser: {
      const Laser& l = h.lasers[index];
      const auto& beam = z.lasers()[index];
      Aim(main_, l.at, l.angle, 0.9f, 0.9f);
      // The beam shows from the muzzle, clipped to the screen so the strip stays small.
      const P2 dir{beam.to.x - beam.from.x, beam.to.y - beam.from.y};
      const float len = std::fmin(std::hypot(dir.x, dir.y), 40.f);
      const P2 muzzle = Along(l.at, l.angle, 0.45f), end = Along(l.at, Angle(dir), len);
      line_->SetPositions({{muzzle.x, muzzle.y, 0}, {end.x, end.y, 0}});
      line_->SetColor(Color(1, 0.16f, 0.22f, 0.75f + 0.25f * std::sin(t * 40.f)));
      break;
    }
    case Kind::Flame: {
      const FlameThrower& f = h.flameThrowers[index];
      const auto& s = z.flames()[index];
      const float kick = s.anim == "OpenPikalong" && !s.shown ? 1.08f : 1.f;
      Aim(main_, f.at, f.angle, kick, kick);
      Show(second_, s.shown);
      const float flicker = 1.f + 0.06f * std::sin(t * 37.f);
      Place(second_, Along(f.at, f.angle, 0.4f + f.length / 2), f.angle, f.length / 2 * flicker,
            f.width / 0.6f * (2.f - flicker));
      break;
    }
    case Kind::Bowl: {
      const Bowl& b = h.bowls[index];
      // The "Shoot" clip draws the bow back until the arrow leaves.
      const float back = z.bowls()[index].anim == "Shoot" ? 0.12f : 0.f;
      Aim(main_, Along(b.at, b.angle, -back), b.angle, 0.9f, 0.9f);
      break;
    }
    case Kind::Arrows: {
      const auto& arrows = z.arrows();
      for (size_t i = 0; i < arrows.size(); ++i) {
        SpriteRenderer* a = Pool(parts_, i, "arrow");
        Show(a, arrows[i].active);
        if (arrows[i].active) Place(a, arrows[i].pos, Angle(arrows[i].dir), 0.8f, 1.2f);
      }
      break;
    }
    case Kind::Cannon: {
      const Cannon& c = h.cannons[index];
      const auto& s = z.cannons()[index];
      // "PhaoAnimation": a swell before the shot, a recoil after it, and smoke at the muzzle.
      const float since = s.clipAt >= 0 ? t - s.clipAt : -1;
      const float swell = since >= 0 && since < kCannonShotAt ? 1.f + 0.1f * since / kCannonShotAt : 1.f;
      const float recoil = since >= kCannonShotAt ? 0.15f * (1.f - (since - kCannonShotAt) / 0.4f) : 0.f;
      Aim(main_, Along(c.at, c.angle, -std::fmax(0.f, recoil)), c.angle, 1.1f * swell, 1.1f * swell);
      const bool smoke = since >= kCannonShotAt;
      Show(second_, smoke);
      if (smoke) {
        const float g = (since - kCannonShotAt) / (kCannonClipLength - kCannonShotAt);
        Place(second_, Along(c.at, c.angle, 0.7f + 0.3f * g), 0, 0.5f + 0.4f * g, 0.5f + 0.4f * g);
        second_->color = Color(1, 1, 1, 0.9f * (1 - g));
      }
      break;
    }
    case Kind::Balls: {
      const auto& balls = z.balls();
      for (size_t i = 0; i < balls.size(); ++i) {
        SpriteRenderer* b = Pool(parts_, i, "cannon_ball");
        SpriteRenderer* fire = Pool(effects_, 2 * i, "blast");
        SpriteRenderer* smoke = Pool(effects_, 2 * i + 1, "smoke");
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
      break;
    }
    case Kind::Tornado: {
      const Tornado& tw = h.tornadoes[index];
      const auto& s = z.tornadoes()[index];
      const float d = tw.radius * 2.2f;
      Place(main_, {s.pos.x + 0.06f * std::sin(t * 11.f), s.pos.y + tw.radius * 0.4f}, 6.f * std::sin(t * 7.f), d,
            d * (1.f + 0.04f * std::sin(t * 13.f)));
      break;
    }
    case Kind::Hole: {
      const Hole& o = h.holes[index];
      Place(main_, o.at, -t * 120.f, o.radius * 2.2f, o.radius * 2.2f);
      break;
    }
    case Kind::MoveSaw: {
      const auto& s = z.moveSaws()[index];
      Place(main_, s.pos, s.angle, h.moveSaws[index].radius * 2, h.moveSaws[index].radius * 2);
      break;
    }
    case Kind::SawBar: {
      const SawBar& b = h.sawBars[index];
      const float a = z.sawBars()[index].angle;
      Place(main_, Along(b.at, a, b.length / 2), a, b.length, b.width / 0.2f);
      Place(second_, b.at, 0, 0.35f, 0.35f);
      break;
    }
    case Kind::Rotor: {
      const Rotor& r = h.rotors[index];
      for (int a = 0; a < r.arms; ++a) {
        const P2 end = z.RotorArmEnd(index, a);
        const float deg = Angle({end.x - r.at.x, end.y - r.at.y});
        Place(parts_[static_cast<size_t>(a)], Along(r.at, deg, r.length / 2), deg, r.length, r.width / 0.2f);
      }
      Place(main_, r.at, 0, 0.4f, 0.4f);
      break;
    }
    case Kind::Ellipse: {
      const EllipseSaw& e = h.ellipseSaws[index];
      const auto& s = z.ellipses()[index];
      Place(main_, {s.x, s.y}, -t * 540.f, e.radius * 2, e.radius * 2);
      break;
    }
    case Kind::Pendulum: {
      const Pendulum& p = h.pendulums[index];
      const P2 blade = z.PendulumBlade(index);
      Place(main_, blade, -t * 540.f, p.radius * 2, p.radius * 2);
      Place(second_, p.at, 0, 0.35f, 0.35f);
      line_->SetPositions({{p.at.x, p.at.y, 0}, {blade.x, blade.y, 0}});
      break;
    }
    case Kind::Spring: {
      const Spring& sp = h.springs[index];
      const float len = sp.length * z.springs()[index].scale;
      Aim(main_, Along(sp.at, sp.angle, len / 2), sp.angle, len, 0.5f);
      Place(second_, z.SpringFist(index), sp.angle, sp.radius * 2.2f, sp.radius * 2.2f);
      break;
    }
    case Kind::Balloon: {
      const auto& b = z.balloons()[index];
      // Above the head of the monkey it holds, tipping a little as it bobs.
      Place(main_, {b.pos.x, b.pos.y + 1.05f}, 4.f * std::sin(t * 1.6f), 0.9f, 0.9f);
      if (b.pos.y > 16.f) object().SetActive(false);
      break;
    }
    case Kind::Lightning: {
      const LightningGun& g = h.lightningGuns[index];
      const auto& beam = z.storms()[index].beam;
      Aim(main_, g.at, g.angle, 0.9f, 0.9f);
      line_->enabled = beam.visible;
      if (beam.visible) {
        // Each frame of the bolt is its own zigzag between the muzzle and the end.
        const P2 from = Along(g.at, g.angle, 0.45f);
        P2 to = beam.to;
        const float len = std::hypot(to.x - from.x, to.y - from.y);
        if (len > 40.f) to = Along(from, g.angle, 40.f);
        std::vector<Vec3> pts;
        const int n = 12;
        const P2 nrm{-std::sin(g.angle / kDeg), std::cos(g.angle / kDeg)};
        for (int i = 0; i <= n; ++i) {
          const float f = static_cast<float>(i) / n;
          const float jag = (i == 0 || i == n) ? 0.f : 0.18f * std::sin(static_cast<float>(i * 7 + beam.frame * 13));
          pts.push_back({from.x + (to.x - from.x) * f + nrm.x * jag, from.y + (to.y - from.y) * f + nrm.y * jag, 0});
        }
        line_->SetPositions(pts);
      }
      break;
    }
    case Kind::Claws: {
      const ClawSet& c = h.clawSets[index];
      const auto& s = z.claws()[index];
      Place(main_, s.origin, 0, 0.6f, 0.6f);
      std::vector<Vec3> chain;
      for (size_t i = 0; i < s.pos.size(); ++i) {
        SpriteRenderer* claw = Pool(parts_, i, "claw");
        Aim(claw, s.pos[i], c.claws[i].angle, c.radius * 2.4f, c.radius * 2.4f);
        chain.push_back({s.origin.x, s.origin.y, 0});
        chain.push_back({s.pos[i].x, s.pos[i].y, 0});
      }
      line_->SetPositions(chain);
      break;
    }
    default:
      break;
  }
}

}  // namespace Quorvale::Monkey
