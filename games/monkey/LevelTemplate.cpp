/*
 * Turns a level template into the rules' plain layout and tuning. ReadTemplateText builds the
 * objects from text and hands their root to ReadLevelObjects, which checks the controller's
 * references, fills in the level's frame, and then walks the object tree with a Reader that
 * appends obstacles, pegs, saws, trapped monkeys and hazards to their lists. Positions are
 * converted to world space on the way. A problem does not stop the walk: the Reader keeps the
 * first message, and the caller then gets that error in place of a value.
 */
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
#include "games/monkey/LevelPartsRegistry.hpp"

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
  // A right-hand axis of (-1, 0) gives 180 degrees; the factor turns radians into degrees.
  const Vec2 r = t.right();
  return std::atan2(r.y, r.x) * 57.2957795f;
}
// The magnitudes of the x (or y) scales from the object up.
float ScaleX(const SceneObject& o) { return std::fabs(o.transform().lossyScale().x); }
// Taking magnitudes keeps a mirrored object, whose scale is negative, from giving negative lengths
// and radii.
float ScaleY(const SceneObject& o) { return std::fabs(o.transform().lossyScale().y); }

// Whether one of the object's components is of the type named (by its class name). Only a kind without a
// reader asks it, so while every kind has one it goes unused.
[[maybe_unused]] bool Carries(const SceneObject& o, std::string_view type) {
  for (const auto& c : o.components())
    if (c->TypeName() == type) return true;
  return false;
}

// Walks one level and gathers its parts. Its helpers report a missing piece through Fail and
// return null or 0, so a reader can carry on and even append an incomplete record; that record
// never gets out, because ReadLevelObjects checks `error` before it returns a value.
class Reader {
 public:
  std::string error;
  // Set by Visit before a part reader runs; ReadObstacles uses it without a null check.
  const RopeSystem* rope_ = nullptr;

  void Fail(const std::string& why) {
    // The first failure is the one kept, so the message names the earliest problem in the walk.
    if (error.empty()) error = why;
  }

  // A null object is reported in the same way as one without the collider.
  const CircleCollider2D* Circle(const SceneObject* o, const std::string& what) {
    const CircleCollider2D* c = o ? o->GetComponent<CircleCollider2D>() : nullptr;
    if (!c) Fail(what + " has no circle collider");
    return c;
  }
  // The world radius, scaled by x alone: a radius of 0.5 under an x scale of -2 gives 1.
  float CircleRadius(const SceneObject* o, const std::string& what) {
    const CircleCollider2D* c = Circle(o, what);
    return c ? c->radius() * ScaleX(*o) : 0.f;
  }
  // The collider's size is still unscaled here; callers multiply it by the object's scales.
  const BoxCollider2D* Box(const SceneObject* o, const std::string& what) {
    const BoxCollider2D* b = o ? o->GetComponent<BoxCollider2D>() : nullptr;
    if (!b) Fail(what + " has no box collider");
    return b;
  }
  const SceneObject* Need(const Ref<SceneObject>& r, const std::string& what) {
    if (!r) Fail(what + " is not set");
    return r.get();
  }
  // The same check for plain component pointers. As with the Ref version, the result may be null
  // and must be tested before use.
  template <class T>
  const T* Need(const T* c, const std::string& what) {
    if (!c) Fail(what + " is not set");
    return c;
  }

  void ReadObstacles(const SceneObject& o, const std::string&, Layout& l) {
    if (const auto* poly = o.GetComponent<PolygonCollider2D>(); poly && rope_->ObjectMask.Contains(o.layer())) {
      Obstacle ob;
      // The collider's offset is in the object's own space, so it is added before the transform:
      // point 1 plus offset 0.5, on an unrotated object at x = 10 with scale 2, lands at 13.
      for (Vec2 p : poly->points()) ob.points.push_back(ToP2(o.transform().TransformPoint(p + poly->offset())));
      // A mirrored obstacle keeps its outline counter-clockwise.
      if (o.transform().IsMirrored()) std::reverse(ob.points.begin(), ob.points.end());
      l.obstacles.push_back(std::move(ob));
    }
  }

  // Unlike the other circle readers, this one places the centre by the collider's offset and not
  // at the object's position.
  void ReadPegs(const SceneObject& o, const std::string& at, Layout& l) {
    if (o.GetComponent<Hock>()) {
      if (const CircleCollider2D* c = Circle(&o, "the peg " + at))
        l.pegs.push_back({ToP2(o.transform().TransformPoint(c->offset())), c->radius() * ScaleX(o)});
    }
  }

  void ReadSaws(const SceneObject& o, const std::string& at, Layout& l) {
    if (const auto* s = o.GetComponent<SlideSaw>()) {
      const Transform* parent = o.transform().parent();
      // `to` is in the parent's space and has to be converted to match the world position beside
      // it; with no parent it already is a world point.
      l.saws.push_back({World(o), ToP2(parent ? parent->TransformPoint(s->to) : s->to),
                        CircleRadius(&o, "the saw " + at), s->period, s->phase});
    }
  }

  // The layer is what separates a trapped monkey from other objects with RescueMovement.
  static bool IsTrapped(const SceneObject& o) { return o.GetComponent<RescueMovement>() && o.layer() == kEnemyLayer; }

  void ReadTrapped(const SceneObject& o, const std::string&, Layout& l) {
    if (IsTrapped(o)) l.trapped.push_back(World(o));
  }

  // A balloon holds the trapped monkey just read: its parent's rescuePerson.
  void Read(const SceneObject& o, const std::string&, Layout& l, std::vector<Balloon>& list) {
    // The balloon is found from the monkey's side, so that the monkey's place in `trapped` is
    // known.
    if (!IsTrapped(o)) return;
    const Transform* parent = o.transform().parent();
    const auto* balloon = parent ? parent->object().GetComponent<BongBayKhi>() : nullptr;
    // Visit runs ReadTrapped on this object before the hazard readers, so the monkey is the last
    // entry: if it is the third one, the size is 3 and the balloon gets index 2.
    if (balloon && balloon->rescuePerson.get() == &o) list.push_back({static_cast<int>(l.trapped.size()) - 1});
  }

  // Cannon balls are passed over here, since the cannon's reader takes their blast radius through
  // its muzzle. The bomb's own radius is scaled with the object, while the blast radius is taken
  // as written.
  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Monkey::Bomb>& list) {
    if (const auto* b = o.GetComponent<Boomb>(); b && !b->isBombCanon)
      list.push_back({World(o), CircleRadius(&o, "the bomb " + at), b->radiusEffectBomb});
  }

  void Read(const SceneObject& o, const std::string&, Layout&, std::vector<Monkey::Laser>& list) {
    if (o.GetComponent<LazerGun>()) list.push_back({World(o), WorldAngle(o)});
  }

  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<FlameThrower>& list) {
    if (const auto* p = o.GetComponent<Pikalong>()) {
      FlameThrower f;
      f.at = World(o);
      f.angle = WorldAngle(o);
      if (const Flame* flame = Need(p->flame, "the flame of " + at))
        if (const BoxCollider2D* box = Box(&flame->object(), "the flame of " + at)) {
          // Measured on the flame's object, not the thrower's: a 3 by 1 box under scales 2 and 0.5
          // gives length 6 and width 0.5.
          f.length = box->size().x * ScaleX(flame->object());
          f.width = box->size().y * ScaleY(flame->object());
        }
      f.durationShoot = p->durationShoot;
      f.durationRest = p->durationRest;
      f.indexShoot = p->indexShoot;
      list.push_back(f);
    }
  }

  // The arrow's speed is the only value taken from another component; the rest comes from the bowl
  // and its object.
  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Monkey::Bowl>& list) {
    if (const auto* b = o.GetComponent<Parts::Bowl>()) {
      Monkey::Bowl w;
      w.at = World(o);
      w.angle = WorldAngle(o);
      w.timeBtwShoot = b->timeBtwShoot;
      w.index = b->index;
      if (const Arrow* a = Need(b->arrow, "the arrow of " + at)) w.speed = a->speed;
      list.push_back(w);
    }
  }

  // Follows the cannon to its muzzle, then to the ball and the ball's Boomb, taking force from the
  // muzzle and blast radius from the ball.
  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Cannon>& list) {
    if (const auto* p = o.GetComponent<Phao>()) {
      Cannon c;
      c.at = World(o);
      c.angle = WorldAngle(o);
      c.durationBtwShoot = p->durationBtwShoot;
      if (const ShootPhao* s = Need(p->phao, "the muzzle of " + at)) {
        c.force = s->force;
        const SceneObject* ball = Need(s->phaoBomb, "the ball of " + at);
        const Boomb* boomb = ball ? ball->GetComponent<Boomb>() : nullptr;
        // An unset ball was already reported by Need; this message is for a ball that exists but
        // lacks the component.
        if (ball && !boomb) Fail("the ball of " + at + " has no Boomb");
        if (boomb) c.radiusEffectBomb = boomb->radiusEffectBomb;
      }
      list.push_back(c);
    }
  }

  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Tornado>& list) {
    if (const auto* t = o.GetComponent<TornadoMovement>())
      list.push_back({World(o), CircleRadius(&o, "the tornado " + at), t->movementSpeed, t->timeStay});
  }

  // A hole with no exit set leads to its own position.
  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Hole>& list) {
    if (const auto* t = o.GetComponent<TheHole>())
      list.push_back({World(o), CircleRadius(&o, "the hole " + at), t->hole ? World(*t->hole) : World(o)});
  }

  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Monkey::BlackHole>& list) {
    if (const auto* b = o.GetComponent<Parts::BlackHole>()) {
      // Only a monkey on the rope is swallowed: a hole whose layers miss it would never take one.
      if (!b->monkey.Contains(kRescueLayer)) Fail("the black hole " + at + " meets no monkey on the rope");
      list.push_back({World(o), CircleRadius(&o, "the black hole " + at)});
    }
  }

  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Monkey::MoveSaw>& list) {
    if (const auto* m = o.GetComponent<Parts::MoveSaw>()) {
      Monkey::MoveSaw s;
      if (const SceneObject* blade = Need(m->Saw, "the blade of " + at)) {
        // The three points are local positions of the blade, so the blade's parent converts them,
        // not the object that carries MoveSaw.
        const Transform* space = blade->transform().parent();
        auto world = [&](Vec2 p) { return ToP2(space ? space->TransformPoint(p) : p); };
        s.left = world(m->leftPosition);
        s.right = world(m->rightPosition);
        s.start = world(m->startPosition);
        s.radius = CircleRadius(blade, "the blade of " + at);
      }
      s.speed = m->speed;
      // The rules' record holds the enum as a number: LEFT is 0 and RIGHT is 1.
      s.type = static_cast<int>(m->TYPE);
      s.rotate = m->rotate;
      list.push_back(s);
    }
  }

  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Monkey::SawBar>& list) {
    if (const auto* b = o.GetComponent<Parts::SawBar>()) {
      Monkey::SawBar s;
      s.at = World(o);
      s.angle = WorldAngle(o);
      // The bar's box is on the object itself, with x as its length and y as its width.
      if (const BoxCollider2D* box = Box(&o, "the saw bar " + at)) {
        s.length = box->size().x * ScaleX(o);
        s.width = box->size().y * ScaleY(o);
      }
      s.speedRotate = b->speedRotate;
      s.isClockWise = b->isClockWise;
      s.isHalf = b->isHalf;
      list.push_back(s);
    }
  }

  void Read(const SceneObject& o, const std::string&, Layout&, std::vector<Rotor>& list) {
    if (const auto* r = o.GetComponent<Rotate>()) {
      Rotor w;
      w.at = World(o);
      w.angle = WorldAngle(o);
      // Counted from the direct children that have a box collider, so the record must start at
      // zero.
      w.arms = 0;
      for (int i = 0; i < o.transform().childCount(); ++i) {
        const SceneObject& arm = o.transform().GetChild(i).object();
        const BoxCollider2D* box = arm.GetComponent<BoxCollider2D>();
        if (!box) continue;
        // True for the first arm alone, whose size stands for them all: four boxed children give
        // arms = 4 and the first one's length and width.
        if (w.arms++ == 0) {
          w.length = box->size().x * ScaleX(arm);
          w.width = box->size().y * ScaleY(arm);
        }
      }
      w.speed = r->speed;
      w.rotateType = static_cast<int>(r->rotateType);
      list.push_back(w);
    }
  }

  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<EllipseSaw>& list) {
    if (const auto* e = o.GetComponent<ElipCycle>()) {
      EllipseSaw s;
      const SceneObject* left = Need(e->Left, "the left marker of " + at);
      const SceneObject* right = Need(e->Right, "the right marker of " + at);
      const SceneObject* up = Need(e->Up, "the upper marker of " + at);
      const SceneObject* blade = Need(e->saw, "the blade of " + at);
      // The coordinates are filled in only when all four objects are there; a missing one has
      // already been reported.
      if (left && right && up && blade) {
        // Each marker gives one coordinate: the sides give x and the upper one gives y, so their
        // other coordinates have no effect.
        s.left = World(*left).x;
        s.right = World(*right).x;
        s.up = World(*up).y;
        s.start = World(*blade);
        s.radius = CircleRadius(blade, "the blade of " + at);
      }
      s.speedCycle = e->speedCycle;
      s.type = static_cast<int>(e->type);
      list.push_back(s);
    }
  }

  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Monkey::Pendulum>& list) {
    if (const auto* p = o.GetComponent<Parts::Pendulum>()) {
      Monkey::Pendulum w;
      w.at = World(o);
      w.angle = WorldAngle(o);
      const SceneObject* blade = nullptr;
      // Takes the first direct child with a circle collider and stops there.
      for (int i = 0; i < o.transform().childCount() && !blade; ++i)
        if (o.transform().GetChild(i).object().GetComponent<CircleCollider2D>())
          blade = &o.transform().GetChild(i).object();
      if (!blade) {
        Fail("the pendulum " + at + " has no blade");
      } else {
        // The blade's local position is in the pivot's space, hence the pivot's scale: a local y
        // of -3 under a y scale of 0.5 gives an arm of 1.5. The blade's local x is not counted.
        w.length = std::fabs(blade->transform().localPosition().y) * ScaleY(o);
        w.radius = CircleRadius(blade, "the blade of " + at);
      }
      w.moveSpeed = p->moveSpeed;
      w.leftAngle = p->leftAngle;
      w.rightAngle = p->rightAngle;
      list.push_back(w);
    }
  }

  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<Spring>& list) {
    if (const auto* s = o.GetComponent<SpringSwing>()) {
      Spring w;
      w.at = World(o);
      w.angle = WorldAngle(o);
      // The spring's length is its x scale itself, so an object scaled to 2 has length 2.
      w.length = ScaleX(o);
      const CircleCollider2D* fist = nullptr;
      for (int i = 0; i < o.transform().childCount() && !fist; ++i)
        fist = o.transform().GetChild(i).object().GetComponent<CircleCollider2D>();
      // The fist's radius is then taken as written, so the x scale that serves as the spring's
      // length does not enlarge it.
      if (!fist)
        Fail("the spring " + at + " has no fist");
      else
        w.radius = fist->radius();
      w.distance = s->distance;
      w.durationRest = s->durationRest;
      w.indexShoot = s->indexShoot;
      list.push_back(w);
    }
  }

  void Read(const SceneObject& o, const std::string&, Layout&, std::vector<LightningGun>& list) {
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
      // Only the number of pictures is passed on, to go with fps.
      w.frames = static_cast<int>(g->frames.size());
      list.push_back(w);
    }
  }

  void Read(const SceneObject& o, const std::string& at, Layout&, std::vector<ClawSet>& list) {
    if (const auto* t = o.GetComponent<TalonGun>()) {
      ClawSet s;
      s.durationRest = t->durationRest;
      for (size_t i = 0; i < t->listRotate.size(); ++i) {
        // Claws are numbered from 1 in messages. An unset one is reported and skipped, so the
        // others are still read.
        const SceneObject* claw = Need(t->listRotate[i], "claw " + std::to_string(i + 1) + " of " + at);
        if (!claw) continue;
        s.claws.push_back({World(*claw), WorldAngle(*claw)});
        // One radius serves the whole set, taken from the first claw in the list.
        if (i == 0) s.radius = CircleRadius(claw, "the claw of " + at);
      }
      list.push_back(s);
    }
  }

  // What each part of the frame adds to the layout, read from the object that carries it; then each
  // registered hazard kind's reader (a kind without one is refused by name).
  using PartReader = void (Reader::*)(const SceneObject&, const std::string&, Layout&);
  // A new part reader takes effect only once it is listed here. These run before the hazard
  // readers, which the balloon reader relies on to find its monkey in `trapped`.
  static constexpr PartReader kParts[] = {&Reader::ReadObstacles, &Reader::ReadPegs, &Reader::ReadSaws,
                                          &Reader::ReadTrapped};

  // Reads an object before its children, and children in their order, so the layout's lists follow
  // the order of the template's tree.
  void Visit(const SceneObject& o, const RopeSystem& rope, TemplateLevel& out) {
    rope_ = &rope;
    const std::string at = "'" + o.name() + "'";
    Layout& l = out.layout;
    for (PartReader read : kParts) (this->*read)(o, at, l);
    // Each kind comes with its own list type, and that type selects the Read overload at compile
    // time. A kind with no overload still compiles, but a level with an object that carries it is
    // refused.
    EachHazardKind(l.hazards, [&](const HazardKind& k, auto& list) {
      if constexpr (requires { Read(o, at, l, list); })
        Read(o, at, l, list);
      else if (Carries(o, k.component))
        Fail(std::string("nothing reads ") + k.component + " of " + at);
    });
    for (int i = 0; i < o.transform().childCount(); ++i) Visit(o.transform().GetChild(i).object(), rope, out);
  }

  // The target: the first object on the end's target layers with a circle collider.
  const SceneObject* FindTarget(const SceneObject& o, const LayerMask& layers) {
    // Depth first, with an object tested before its children, so a match higher on the same branch
    // wins.
    if (layers.Contains(o.layer()) && o.GetComponent<CircleCollider2D>()) return &o;
    for (int i = 0; i < o.transform().childCount(); ++i)
      if (const SceneObject* t = FindTarget(o.transform().GetChild(i).object(), layers)) return t;
    return nullptr;
  }
};

}  // namespace

// Works in two stages: first the controller's references, all of which must be set, then the
// contents of the tree. Each stage ends with a check of the Reader's error.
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
  // Looked up only when there is a rope; a missing rope has already been reported.
  const SceneObject* post = rope ? rd.Need(rope->startPos, "RopeSystem.startPos") : nullptr;
  // Speed, radius and target layers are read from the controller's component, so the rope has to
  // use the same one.
  if (rope && end && rope->rinkMovement != end) rd.Fail("the rope's RinkMovement is not the controller's");
  // The pointers gathered above are dereferenced from here on, so this return must stay ahead of
  // them.
  if (!rd.error.empty()) {
    r.error = rd.error;
    return r;
  }
  l.post = World(*post);
  l.ropeEnd = World(end->object());
  out.tuning.endSpeed = end->speed;
  out.tuning.endRadius = end->radius;
  out.tuning.timeBtwClick = gc->timeBtwClick;
  // The search includes the root itself, while the walk below starts at its children.
  const SceneObject* target = rd.FindTarget(root, end->targetLayer);
  if (!target) {
    r.error = "no object with a circle collider on the rope end's target layers";
    return r;
  }
  l.target = World(*target);
  l.targetRadius = rd.CircleRadius(target, "the target");
  const P2 b0 = World(*bars[0]), b1 = World(*bars[1]), e0 = World(*bars[2]), e1 = World(*bars[3]);
  // Sorted by x, so left stays below right whichever way the markers stand: markers at 3 and -2
  // give -2 and 3. The bar's height comes from the marker named left alone.
  l.startBarLeft = std::min(b0.x, b1.x);
  l.startBarRight = std::max(b0.x, b1.x);
  l.startBarY = b0.y;
  l.endBarLeft = std::min(e0.x, e1.x);
  l.endBarRight = std::max(e0.x, e1.x);
  l.endBarY = e0.y;
  // The car faces the way its holder's x scale says.
  const Transform* holder = car->transform().parent();
  // A holder scaled -0.5 in x gives -1; a car without a holder gets 1.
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
  // RopeSystem stands for the whole set, which is registered together, so this happens on the
  // first read or after the registry has been reset.
  if (!ComponentRegistry::Find("RopeSystem")) RegisterLevelParts();
  ReadResult<TemplateLevel> r;
  // The name must be longer than the ending: "Level 3.json" names the root "Level 3", while a bare
  // ".json" is left whole.
  const bool json = label.size() > 5 && label.compare(label.size() - 5, 5, ".json") == 0;
  // The built objects belong to this local root and last only for this call.
  SceneObject root(json ? label.substr(0, label.size() - 5) : label);
  std::vector<std::string> errors;
  // An entry in `errors` refuses the template even when the loader reports success.
  if (!TemplateLoader::BuildFromText(text, root, label, &errors) || !errors.empty()) {
    r.error = errors.empty() ? label + ": cannot be read" : errors.front();
    // Three errors give the first message followed by "(and 2 more)".
    if (errors.size() > 1) r.error += " (and " + std::to_string(errors.size() - 1) + " more)";
    return r;
  }
  return ReadLevelObjects(root);
}

}  // namespace Quorvale::Monkey
