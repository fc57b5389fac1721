#include "games/monkey/LevelTemplate.hpp"

#include <cmath>
#include <functional>

#include "engine/core/SceneObject.hpp"
#include "engine/data/ComponentRegistry.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "games/monkey/Car.hpp"
#include "games/monkey/GameController.hpp"
#include "games/monkey/LevelParts.hpp"

namespace Quorvale::Monkey {
using namespace engine;
using namespace Parts;

namespace {

P2 ToP2(Vec2 v) { return {v.x, v.y}; }
P2 World(const SceneObject& o) {
  const Vec3 p = o.transform().position();
  return {p.x, p.y};
}
// The world angle of the object's x axis: the rotation itself while nothing mirrors it (so the
// written angle comes back unchanged), else the direction of its right-hand axis.
float WorldAngle(const SceneObject& o) {
  const Transform& t = o.transform();
  if (!t.IsMirrored()) return t.rotation();
  const Vec2 r = t.right();
  return std::atan2(r.y, r.x) * 57.2957795f;
}
// The magnitudes of the x (or y) scales from the object up.
float ScaleX(const SceneObject& o) { return std::fabs(o.transform().lossyScale().x); }
float ScaleY(const SceneObject& o) { return std::fabs(o.transform().lossyScale().y); }

class Reader {
 public:
  std::string error;
  const RopeSystem* rope_ = nullptr;

  void Fail(const std::string& why) {
    if (error.empty()) error = why;
  }

  const CircleCollider2D* Circle(const SceneObject* o, const std::string& what) {
    const CircleCollider2D* c = o ? o->GetComponent<CircleCollider2D>() : nullptr;
    if (!c) Fail(what + " has no circle collider");
    return c;
  }
  float CircleRadius(const SceneObject* o, const std::string& what) {
    const CircleCollider2D* c = Circle(o, what);
    return c ? c->radius() * ScaleX(*o) : 0.f;
  }
  const BoxCollider2D* Box(const SceneObject* o, const std::string& what) {
    const BoxCollider2D* b = o ? o->GetComponent<BoxCollider2D>() : nullptr;
    if (!b) Fail(what + " has no box collider");
    return b;
  }
  const SceneObject* Need(const Ref<SceneObject>& r, const std::string& what) {
    if (!r) Fail(what + " is not set");
    return r.get();
  }
  template <class T>
  const T* Need(const T* c, const std::string& what) {
    if (!c) Fail(what + " is not set");
    return c;
  }

  void ReadObstacles(const SceneObject& o, const std::string&, Layout& l) {
    if (const auto* poly = o.GetComponent<PolygonCollider2D>(); poly && rope_->ObjectMask.Contains(o.layer())) {
      Obstacle ob;
      for (Vec2 p : poly->points()) ob.points.push_back(ToP2(o.transform().TransformPoint(p + poly->offset())));
      // A mirrored obstacle keeps its outline counter-clockwise.
      if (o.transform().IsMirrored()) std::reverse(ob.points.begin(), ob.points.end());
      l.obstacles.push_back(std::move(ob));
    }
  }

  void ReadPegs(const SceneObject& o, const std::string& at, Layout& l) {
    if (o.GetComponent<Hock>()) {
      if (const CircleCollider2D* c = Circle(&o, "the peg " + at))
        l.pegs.push_back({ToP2(o.transform().TransformPoint(c->offset())), c->radius() * ScaleX(o)});
    }
  }

  void ReadSaws(const SceneObject& o, const std::string& at, Layout& l) {
    if (const auto* s = o.GetComponent<SlideSaw>()) {
      const Transform* parent = o.transform().parent();
      l.saws.push_back({World(o), ToP2(parent ? parent->TransformPoint(s->to) : s->to),
                        CircleRadius(&o, "the saw " + at), s->period, s->phase});
    }
  }

  void ReadTrapped(const SceneObject& o, const std::string&, Layout& l) {
    HazardLayout& h = l.hazards;
    if (o.GetComponent<RescueMovement>() && o.layer() == kEnemyLayer) {
      const Transform* parent = o.transform().parent();
      const auto* balloon = parent ? parent->object().GetComponent<BongBayKhi>() : nullptr;
      if (balloon && balloon->rescuePerson.get() == &o) h.balloons.push_back({static_cast<int>(l.trapped.size())});
      l.trapped.push_back(World(o));
    }
  }

  void ReadBombs(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* b = o.GetComponent<Boomb>(); b && !b->isBombCanon)
      h.bombs.push_back({World(o), CircleRadius(&o, "the bomb " + at), b->radiusEffectBomb});
  }

  void ReadLasers(const SceneObject& o, const std::string&, Layout& l) {
    HazardLayout& h = l.hazards;
    if (o.GetComponent<LazerGun>()) h.lasers.push_back({World(o), WorldAngle(o)});
  }

  void ReadFlameThrowers(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* p = o.GetComponent<Pikalong>()) {
      FlameThrower f;
      f.at = World(o);
      f.angle = WorldAngle(o);
      if (const Flame* flame = Need(p->flame, "the flame of " + at))
        if (const BoxCollider2D* box = Box(&flame->object(), "the flame of " + at)) {
          f.length = box->size().x * ScaleX(flame->object());
          f.width = box->size().y * ScaleY(flame->object());
        }
      f.durationShoot = p->durationShoot;
      f.durationRest = p->durationRest;
      f.indexShoot = p->indexShoot;
      h.flameThrowers.push_back(f);
    }
  }

  void ReadBowls(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* b = o.GetComponent<Parts::Bowl>()) {
      Monkey::Bowl w;
      w.at = World(o);
      w.angle = WorldAngle(o);
      w.timeBtwShoot = b->timeBtwShoot;
      w.index = b->index;
      if (const Arrow* a = Need(b->arrow, "the arrow of " + at)) w.speed = a->speed;
      h.bowls.push_back(w);
    }
  }

  void ReadCannons(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* p = o.GetComponent<Phao>()) {
      Cannon c;
      c.at = World(o);
      c.angle = WorldAngle(o);
      c.durationBtwShoot = p->durationBtwShoot;
      if (const ShootPhao* s = Need(p->phao, "the muzzle of " + at)) {
        c.force = s->force;
        const SceneObject* ball = Need(s->phaoBomb, "the ball of " + at);
        const Boomb* boomb = ball ? ball->GetComponent<Boomb>() : nullptr;
        if (ball && !boomb) Fail("the ball of " + at + " has no Boomb");
        if (boomb) c.radiusEffectBomb = boomb->radiusEffectBomb;
      }
      h.cannons.push_back(c);
    }
  }

  void ReadTornadoes(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* t = o.GetComponent<TornadoMovement>())
      h.tornadoes.push_back({World(o), CircleRadius(&o, "the tornado " + at), t->movementSpeed, t->timeStay});
  }

  void ReadHoles(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* t = o.GetComponent<TheHole>())
      h.holes.push_back({World(o), CircleRadius(&o, "the hole " + at), t->hole ? World(*t->hole) : World(o)});
  }

  void ReadBlackHoles(const SceneObject& o, const std::string& at, Layout& l) {
    if (const auto* b = o.GetComponent<Parts::BlackHole>()) {
      // Only a monkey on the rope is swallowed: a hole whose layers miss it would never take one.
      if (!b->monkey.Contains(kRescueLayer)) Fail("the black hole " + at + " meets no monkey on the rope");
      l.hazards.blackHoles.push_back({World(o), CircleRadius(&o, "the black hole " + at)});
    }
  }

  void ReadMoveSaws(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* m = o.GetComponent<Parts::MoveSaw>()) {
      Monkey::MoveSaw s;
      if (const SceneObject* blade = Need(m->Saw, "the blade of " + at)) {
        const Transform* space = blade->transform().parent();
        auto world = [&](Vec2 p) { return ToP2(space ? space->TransformPoint(p) : p); };
        s.left = world(m->leftPosition);
        s.right = world(m->rightPosition);
        s.start = world(m->startPosition);
        s.radius = CircleRadius(blade, "the blade of " + at);
      }
      s.speed = m->speed;
      s.type = static_cast<int>(m->TYPE);
      s.rotate = m->rotate;
      h.moveSaws.push_back(s);
    }
  }

  void ReadSawBars(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* b = o.GetComponent<Parts::SawBar>()) {
      Monkey::SawBar s;
      s.at = World(o);
      s.angle = WorldAngle(o);
      if (const BoxCollider2D* box = Box(&o, "the saw bar " + at)) {
        s.length = box->size().x * ScaleX(o);
        s.width = box->size().y * ScaleY(o);
      }
      s.speedRotate = b->speedRotate;
      s.isClockWise = b->isClockWise;
      s.isHalf = b->isHalf;
      h.sawBars.push_back(s);
    }
  }

  void ReadRotors(const SceneObject& o, const std::string&, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* r = o.GetComponent<Rotate>()) {
      Rotor w;
      w.at = World(o);
      w.angle = WorldAngle(o);
      w.arms = 0;
      for (int i = 0; i < o.transform().childCount(); ++i) {
        const SceneObject& arm = o.transform().GetChild(i).object();
        const BoxCollider2D* box = arm.GetComponent<BoxCollider2D>();
        if (!box) continue;
        if (w.arms++ == 0) {
          w.length = box->size().x * ScaleX(arm);
          w.width = box->size().y * ScaleY(arm);
        }
      }
      w.speed = r->speed;
      w.rotateType = static_cast<int>(r->rotateType);
      h.rotors.push_back(w);
    }
  }

  void ReadEllipseSaws(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* e = o.GetComponent<ElipCycle>()) {
      EllipseSaw s;
      const SceneObject* left = Need(e->Left, "the left marker of " + at);
      const SceneObject* right = Need(e->Right, "the right marker of " + at);
      const SceneObject* up = Need(e->Up, "the upper marker of " + at);
      const SceneObject* blade = Need(e->saw, "the blade of " + at);
      if (left && right && up && blade) {
        s.left = World(*left).x;
        s.right = World(*right).x;
        s.up = World(*up).y;
        s.start = World(*blade);
        s.radius = CircleRadius(blade, "the blade of " + at);
      }
      s.speedCycle = e->speedCycle;
      s.type = static_cast<int>(e->type);
      h.ellipseSaws.push_back(s);
    }
  }

  void ReadPendulums(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* p = o.GetComponent<Parts::Pendulum>()) {
      Monkey::Pendulum w;
      w.at = World(o);
      w.angle = WorldAngle(o);
      const SceneObject* blade = nullptr;
      for (int i = 0; i < o.transform().childCount() && !blade; ++i)
        if (o.transform().GetChild(i).object().GetComponent<CircleCollider2D>())
          blade = &o.transform().GetChild(i).object();
      if (!blade) {
        Fail("the pendulum " + at + " has no blade");
      } else {
        w.length = std::fabs(blade->transform().localPosition().y) * ScaleY(o);
        w.radius = CircleRadius(blade, "the blade of " + at);
      }
      w.moveSpeed = p->moveSpeed;
      w.leftAngle = p->leftAngle;
      w.rightAngle = p->rightAngle;
      h.pendulums.push_back(w);
    }
  }

  void ReadSprings(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* s = o.GetComponent<SpringSwing>()) {
      Spring w;
      w.at = World(o);
      w.angle = WorldAngle(o);
      w.length = ScaleX(o);
      const CircleCollider2D* fist = nullptr;
      for (int i = 0; i < o.transform().childCount() && !fist; ++i)
        fist = o.transform().GetChild(i).object().GetComponent<CircleCollider2D>();
      if (!fist)
        Fail("the spring " + at + " has no fist");
      else
        w.radius = fist->radius();
      w.distance = s->distance;
      w.durationRest = s->durationRest;
      w.indexShoot = s->indexShoot;
      h.springs.push_back(w);
    }
  }

  void ReadLightningGuns(const SceneObject& o, const std::string&, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* g = o.GetComponent<StormGun>()) {
      LightningGun w;
      w.at = World(o);
      w.angle = WorldAngle(o);
      w.type = static_cast<int>(g->type);
      w.indexShoot = g->indexShoot;
      w.timeDelay = g->timeDelay;
      w.durationShoot = g->durationShoot;
      w.durationRest = g->durationRest;
      w.fps = g->fps;
      w.frames = static_cast<int>(g->frames.size());
      h.lightningGuns.push_back(w);
    }
  }

  void ReadClawSets(const SceneObject& o, const std::string& at, Layout& l) {
    HazardLayout& h = l.hazards;
    if (const auto* t = o.GetComponent<TalonGun>()) {
      ClawSet s;
      s.durationRest = t->durationRest;
      for (size_t i = 0; i < t->listRotate.size(); ++i) {
        const SceneObject* claw = Need(t->listRotate[i], "claw " + std::to_string(i + 1) + " of " + at);
        if (!claw) continue;
        s.claws.push_back({World(*claw), WorldAngle(*claw)});
        if (i == 0) s.radius = CircleRadius(claw, "the claw of " + at);
      }
      h.clawSets.push_back(s);
    }
  }

  // What each kind of part adds to the layout, read from the object that carries it.
  using PartReader = void (Reader::*)(const SceneObject&, const std::string&, Layout&);
  static constexpr PartReader kParts[] = {
      &Reader::ReadObstacles, &Reader::ReadPegs,      &Reader::ReadSaws,          &Reader::ReadTrapped,
      &Reader::ReadBombs,     &Reader::ReadLasers,    &Reader::ReadFlameThrowers, &Reader::ReadBowls,
      &Reader::ReadCannons,   &Reader::ReadTornadoes, &Reader::ReadHoles,         &Reader::ReadBlackHoles,
      &Reader::ReadMoveSaws,  &Reader::ReadSawBars,   &Reader::ReadRotors,        &Reader::ReadEllipseSaws,
      &Reader::ReadPendulums, &Reader::ReadSprings,   &Reader::ReadLightningGuns, &Reader::ReadClawSets,
  };

  void Visit(const SceneObject& o, const RopeSystem& rope, TemplateLevel& out) {
    rope_ = &rope;
    const std::string at = "'" + o.name() + "'";
    for (PartReader read : kParts) (this->*read)(o, at, out.layout);
    for (int i = 0; i < o.transform().childCount(); ++i) Visit(o.transform().GetChild(i).object(), rope, out);
  }

  // The target: the first object on the end's target layers with a circle collider.
  const SceneObject* FindTarget(const SceneObject& o, const LayerMask& layers) {
    if (layers.Contains(o.layer()) && o.GetComponent<CircleCollider2D>()) return &o;
    for (int i = 0; i < o.transform().childCount(); ++i)
      if (const SceneObject* t = FindTarget(o.transform().GetChild(i).object(), layers)) return t;
    return nullptr;
  }
};

}  // namespace

ReadResult<TemplateLevel> ReadLevelObjects(const SceneObject& root) {
  ReadResult<TemplateLevel> r;
  Reader rd;
  const GameController* gc = root.GetComponent<GameController>();
  if (!gc) {
    r.error = "the level's root has no GameController";
    return r;
  }
  TemplateLevel out;
  Layout& l = out.layout;
  const RopeSystem* rope = rd.Need(gc->rope, "GameController.rope");
  const RinkMovement* end = rd.Need(gc->movementRink, "GameController.movementRink");
  const SceneObject* bars[4] = {rd.Need(gc->barBeginMonkeyLeft, "GameController.barBeginMonkeyLeft"),
                                rd.Need(gc->barBeginMonkeyRight, "GameController.barBeginMonkeyRight"),
                                rd.Need(gc->barEndMonkeyLeft, "GameController.barEndMonkeyLeft"),
                                rd.Need(gc->barEndMonkeyRight, "GameController.barEndMonkeyRight")};
  const Car* car = rd.Need(gc->car, "GameController.car");
  const SceneObject* post = rope ? rd.Need(rope->startPos, "RopeSystem.startPos") : nullptr;
  if (rope && end && rope->rinkMovement != end) rd.Fail("the rope's RinkMovement is not the controller's");
  if (!rd.error.empty()) {
    r.error = rd.error;
    return r;
  }
  l.post = World(*post);
  l.ropeEnd = World(end->object());
  out.tuning.endSpeed = end->speed;
  out.tuning.endRadius = end->radius;
  out.tuning.timeBtwClick = gc->timeBtwClick;
  const SceneObject* target = rd.FindTarget(root, end->targetLayer);
  if (!target) {
    r.error = "no object with a circle collider on the rope end's target layers";
    return r;
  }
  l.target = World(*target);
  l.targetRadius = rd.CircleRadius(target, "the target");
  const P2 b0 = World(*bars[0]), b1 = World(*bars[1]), e0 = World(*bars[2]), e1 = World(*bars[3]);
  l.startBarLeft = std::min(b0.x, b1.x);
  l.startBarRight = std::max(b0.x, b1.x);
  l.startBarY = b0.y;
  l.endBarLeft = std::min(e0.x, e1.x);
  l.endBarRight = std::max(e0.x, e1.x);
  l.endBarY = e0.y;
  // The car faces the way its holder's x scale says.
  const Transform* holder = car->transform().parent();
  l.carDirection = holder && holder->lossyScale().x < 0 ? -1 : 1;
  for (int i = 0; i < root.transform().childCount(); ++i) rd.Visit(root.transform().GetChild(i).object(), *rope, out);
  if (!rd.error.empty()) {
    r.error = rd.error;
    return r;
  }
  r.value = std::move(out);
  return r;
}

ReadResult<TemplateLevel> ReadTemplateText(std::string_view text, const std::string& label) {
  if (!ComponentRegistry::Find("RopeSystem")) RegisterLevelParts();
  ReadResult<TemplateLevel> r;
  const bool json = label.size() > 5 && label.compare(label.size() - 5, 5, ".json") == 0;
  SceneObject root(json ? label.substr(0, label.size() - 5) : label);
  std::vector<std::string> errors;
  if (!TemplateLoader::BuildFromText(text, root, label, &errors) || !errors.empty()) {
    r.error = errors.empty() ? label + ": cannot be read" : errors.front();
    if (errors.size() > 1) r.error += " (and " + std::to_string(errors.size() - 1) + " more)";
    return r;
  }
  return ReadLevelObjects(root);
}

}  // namespace Quorvale::Monkey
