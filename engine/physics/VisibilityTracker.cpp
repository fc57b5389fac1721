#include "engine/physics/VisibilityTracker.hpp"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {
namespace {

struct Entry {
  std::weak_ptr<LifeToken> life;
  bool visible = false;
  unsigned long long pass = 0;
};

struct State {
  std::unordered_map<const SceneObject*, Entry> seen;
  VisibilityTracker::BoundsProvider provider;
  unsigned long long pass = 0;
};

State& S() {
  static State s;
  return s;
}

// An object with a behaviour besides its physics ones, one of them (of either kind) answering the
// visibility events: the calls to any other would do nothing, so no other is followed.
bool Followed(const SceneObject& o) {
  bool behaviour = false, hears = false;
  for (const auto& c : o.components())
    if (auto* b = As<const Behaviour>(c.get())) {
      behaviour = behaviour || !As<const PhysicsBehaviour2D>(c.get());
      hears = hears || b->hearsVisibility();
    }
  return behaviour && hears;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

}  // namespace

void VisibilityTracker::SetBoundsProvider(BoundsProvider provider) { S().provider = std::move(provider); }

std::optional<Rect> VisibilityTracker::BoundsOf(const SceneObject& o) {
  if (S().provider)
    if (auto r = S().provider(o)) return r;
  std::optional<Rect> box;
  // Read in place: this runs for every object with a behaviour, every frame.
  for (const auto& comp : o.components()) {
    if (comp->destroyed()) continue;
    auto* c = As<Collider2D>(comp.get());
    if (!c || !c->enabled()) continue;
    Rect r = c->bounds();
    if (!box) {
      box = r;
    } else {
      float x0 = std::min(box->x, r.x), y0 = std::min(box->y, r.y);
      float x1 = std::max(box->xMax(), r.xMax()), y1 = std::max(box->yMax(), r.yMax());
      box = Rect{x0, y0, x1 - x0, y1 - y0};
    }
  }
  if (box) return box;
  Vec3 p = o.transform().position();
  return Rect{p.x, p.y, 0, 0};
}

void VisibilityTracker::Process(const std::vector<Rect>& cameraWorldRects) {
  State& s = S();
  ++s.pass;
  // Nothing listens and nothing is remembered: no walk.
  if (Behaviour::visibilityListeners() == 0 && s.seen.empty()) return;
  struct Change {
    Ref<SceneObject> object;
    bool visible;
  };
  std::vector<Change> changes;
  SceneManager::ForEachObject([&](SceneObject& o) {
    if (!Followed(o)) return;
    std::optional<Rect> b = BoundsOf(o);
    bool visible = b && std::any_of(cameraWorldRects.begin(), cameraWorldRects.end(),
                                    [&](const Rect& r) { return Overlaps(*b, r); });
    auto [it, fresh] = s.seen.try_emplace(&o);
    Entry& e = it->second;
    if (!fresh && e.life.expired()) fresh = true;  // a new object at a freed address
    bool wasVisible = fresh ? false : e.visible;
    e.life = o.life();
    e.visible = visible;
    e.pass = s.pass;
    if (visible != wasVisible) changes.push_back({Ref<SceneObject>(o), visible});
  });
  // Forget objects that are gone or were not walked (inactive): they start afresh when back.
  for (auto it = s.seen.begin(); it != s.seen.end();)
    it = (it->second.pass != s.pass) ? s.seen.erase(it) : std::next(it);
  for (auto& c : changes) {
    SceneObject* o = c.object.get();
    if (!o) continue;
    std::vector<Ref<Behaviour>> targets;
    for (const auto& comp : o->components())
      if (auto* b = As<Behaviour>(comp.get()); b && !b->destroyed() && b->awoken()) targets.emplace_back(b);
    for (auto& t : targets) {
      if (!c.object || !t) break;
      if (c.visible)
        t->OnBecameVisible();
      else
        t->OnBecameInvisible();
    }
  }
}

void VisibilityTracker::Reset() { S() = State{}; }

}  // namespace engine
