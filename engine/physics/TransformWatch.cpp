/*
 * Detects transform changes by comparing a remembered snapshot with the present values, and
 * supplies the matrix helpers for that. Remember takes the snapshot and Changed tests against it;
 * both can share parent matrices through a memo.
 */
#include "engine/physics/TransformWatch.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"

namespace engine {

const Affine2& ParentMatrixMemo::WorldOf(const Transform& parent) {
  // The pointer stays good while the table grows, because unordered_map does not move its
  // elements. Cached matrices are not refreshed, so Clear is needed once parents may have moved.
  if (&parent == last_) return *lastWorld_;
  auto [it, inserted] = memo_.try_emplace(&parent);
  if (inserted) it->second = parent.worldMatrix();
  last_ = &parent;
  lastWorld_ = &it->second;
  return it->second;
}

bool SameMatrix(const Affine2& a, const Affine2& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool NearlySameMatrix(const Affine2& a, const Affine2& b, float tolerance) {
  // The tolerance grows with the value: 1e-5 allows 0.00001 at 0 but about 0.01 at 1000.
  auto near = [tolerance](float x, float y) { return std::fabs(x - y) <= tolerance * (1.f + std::fabs(x)); };
  return near(a.a, b.a) && near(a.b, b.b) && near(a.c, b.c) && near(a.d, b.d) && near(a.tx, b.tx) && near(a.ty, b.ty);
}

bool LocalChain(const SceneObject& from, const SceneObject& ancestor, Affine2& out) {
  Affine2 m;
  for (const SceneObject* o = &from; o; o = o->parentObject()) {
    if (o == &ancestor) {
      out = m;
      return true;
    }
    // Parents multiply from the left, so child values are transformed first.
    m = o->transform().localMatrix() * m;
  }
  return false;
}

bool TransformWatch::Changed(const Transform& t, ParentMatrixMemo* memo) const {
  if (!valid) return true;
  if (!(t.localPosition() == localPosition) || !(t.localEulerAngles() == localEuler) || !(t.localScale() == localScale))
    return true;
  const Transform* p = t.parent();
  const SceneObject* po = p ? &p->object() : nullptr;
  // A new parent counts as a change even if its matrix is equal.
  if (po != parent) return true;
  if (!p) return false;
  return !SameMatrix(memo ? memo->WorldOf(*p) : p->worldMatrix(), parentWorld);
}

void TransformWatch::Remember(const Transform& t, ParentMatrixMemo* memo) {
  localPosition = t.localPosition();
  localEuler = t.localEulerAngles();
  localScale = t.localScale();
  const Transform* p = t.parent();
  parent = p ? &p->object() : nullptr;
  parentWorld = p ? (memo ? memo->WorldOf(*p) : p->worldMatrix()) : Affine2{};
  valid = true;
}

}  // namespace engine
