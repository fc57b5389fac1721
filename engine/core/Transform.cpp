#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/RectPlacement.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"

namespace engine {
namespace {
// A half turn about x or y mirrors the object on the screen plane; other angles foreshorten it.
float AxisFactor(float degrees) {
  float c = std::cos(degrees * kDeg2Rad);
  if (std::fabs(c) < 1e-6f) return 0.f;
  if (std::fabs(std::fabs(c) - 1.f) < 1e-6f) return c > 0 ? 1.f : -1.f;
  return c;
}
}  // namespace

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform& Transform::GetChild(int index) const {
  return owner_.children_.at(static_cast<std::size_t>(index))->transform_;
}

Transform* Transform::Find(std::string_view path) const {
  const SceneObject* cur = &owner_;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part && !c->destroyPending_) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(&cur->transform_);
}

int Transform::GetSiblingIndex() const {
  const auto* list = owner_.parent_ ? &owner_.parent_->children_ : (owner_.scene_ ? &owner_.scene_->roots_ : nullptr);
  if (!list) return 0;
  for (std::size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == &owner_) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = owner_.parent_ ? &owner_.parent_->children_ : (owner_.scene_ ? &owner_.scene_->roots_ : nullptr);
  if (!list || list->empty()) return;
  int cur = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (cur == index) return;
  auto item = std::move((*list)[static_cast<std::size_t>(cur)]);
  list->erase(list->begin() + cur);
  list->insert(list->begin() + index, std::move(item));
  SceneObject::NoteTreeChange();
}

void Transform::SetAsLastSibling() {
  const auto* list = owner_.parent_ ? &owner_.parent_->children_ : (owner_.scene_ ? &owner_.scene_->roots_ : nullptr);
  if (list) SetSiblingIndex(static_cast<int>(list->size()) - 1);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  SceneObject* np = newParent ? &newParent->owner_ : nullptr;
  if (np == owner_.parent_) return;
  if (np && newParent->IsChildOf(*this)) return;  // no cycles
  Vec3 worldPos = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  // Live: in a scene and active. Detached template trees are not live, so moving a part between
  // one and a scene starts or ends its lifecycle like activation does.
  bool wasLive = owner_.scene_ && owner_.activeInHierarchy();

  // Take ownership out of the current list.
  std::unique_ptr<SceneObject> self;
  auto* list = owner_.parent_ ? &owner_.parent_->children_ : (owner_.scene_ ? &owner_.scene_->roots_ : nullptr);
  if (list) {
    for (auto it = list->begin(); it != list->end(); ++it)
      if (it->get() == &owner_) {
        self = std::move(*it);
        list->erase(it);
        break;
      }
  }
  if (!self) return;  // a detached object cannot be re-parented by pointer
  NoteLinkChange();
  SceneObject::NoteTreeChange();
  if (np) {
    owner_.parent_ = np;
    np->children_.push_back(std::move(self));
    owner_.SetSceneRecursive(np->scene_);
  } else {
    owner_.parent_ = nullptr;
    Scene& target = owner_.scene_ ? *owner_.scene_ : SceneManager::Active();
    target.roots_.push_back(std::move(self));
    owner_.SetSceneRecursive(&target);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent() ? parent()->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  bool nowLive = owner_.scene_ && owner_.activeInHierarchy();
  if (!wasLive && nowLive) owner_.ActivateTree();
  if (wasLive && !nowLive) owner_.DeactivateTree();
}

Vec3 Transform::localPosition() const {
  if (placement_) return placement_->ComputeLocalPosition();
  return localPosition_;
}

void Transform::SetLocalPosition(Vec3 p) {
  ++changes_;
  if (placement_) {
    placement_->SetFromLocalPosition(p);
    return;
  }
  localPosition_ = p;
}

Affine2 Transform::LocalMatrixAt(Vec3 lp) const {
  // Euler order: the z turn first, then the turns about x and y (on a flat screen a half turn mirrors
  // and other angles foreshorten), so those act on the already turned axes. Scale comes innermost.
  Affine2 turn = Affine2::TRS({0, 0}, localEuler_.z, {localScale_.x, localScale_.y});
  Affine2 tilt{AxisFactor(localEuler_.y), 0, 0, AxisFactor(localEuler_.x), lp.x, lp.y};
  return tilt * turn;
}

Affine2 Transform::localMatrix() const { return LocalMatrixAt(localPosition()); }

Affine2 Transform::worldMatrix() const {
  // The transforms up to the canvas root (which sits in screen space whatever its parents are) or the
  // top. A rectangle's local position needs its parent's rectangle, which needs its own parent's: asked
  // of each transform in turn, every rectangle above would be worked out again for each. So the
  // rectangles are worked out once, top down, and the matrices then composed bottom up as before.
  struct Link {
    const Transform* t;
    Rect parentRect;
  };
  constexpr std::size_t kInline = 24;
  Link inlineLinks[kInline];
  std::vector<Link> more;
  std::size_t n = 0;
  auto push = [&](const Transform* t) {
    if (n < kInline) {
      inlineLinks[n] = {t, {}};
    } else {
      if (more.empty()) more.assign(inlineLinks, inlineLinks + kInline);
      more.push_back({t, {}});
    }
    ++n;
  };
  push(this);
  if (!(placement_ && placement_->isCanvasRoot()))
    for (const Transform* p = parent(); p; p = p->parent()) {
      push(p);
      if (p->placement_ && p->placement_->isCanvasRoot()) break;
    }
  Link* chain = n <= kInline ? inlineLinks : more.data();
  // The top's rectangle sits in the screen (a canvas root's rectangle ignores it); each one below in
  // the rectangle of its parent when that has one, else in the screen.
  Rect above = RectPlacement::ScreenParentRect();
  bool aboveIsRect = false;
  for (std::size_t i = n; i-- > 0;) {
    Link& l = chain[i];
    l.parentRect = aboveIsRect ? above : RectPlacement::ScreenParentRect();
    if (const RectPlacement* r = l.t->placement_) {
      above = r->RectIn(r->isCanvasRoot() ? Rect{0, 0, 0, 0} : l.parentRect);
      aboveIsRect = true;
    } else {
      aboveIsRect = false;
    }
  }
  auto local = [](const Link& l) {
    const RectPlacement* r = l.t->placement_;
    return l.t->LocalMatrixAt(r ? r->LocalPositionIn(l.parentRect) : l.t->localPosition_);
  };
  Affine2 m = local(chain[0]);
  for (std::size_t i = 1; i < n; ++i) m = local(chain[i]) * m;
  return m;
}

float Transform::WorldZ() const {
  float z = placement_ ? placement_->z : localPosition_.z;
  if (!parent() || (placement_ && placement_->isCanvasRoot())) return z;
  return z + parent()->WorldZ();
}

Vec3 Transform::position() const {
  Vec3 lp = localPosition();
  if (!parent() || (placement_ && placement_->isCanvasRoot())) return lp;
  Vec2 w = parent()->worldMatrix().Apply({lp.x, lp.y});
  return {w.x, w.y, lp.z + parent()->WorldZ()};
}

void Transform::SetPosition(Vec3 p) {
  if (!parent() || (placement_ && placement_->isCanvasRoot())) {
    SetLocalPosition(p);
    return;
  }
  Vec2 l = parent()->worldMatrix().Inverse().Apply({p.x, p.y});
  SetLocalPosition({l.x, l.y, p.z - parent()->WorldZ()});
}

namespace {
bool Flips(float f) { return f < 0; }
}  // namespace

float Transform::WorldAngle(float localZ) const {
  // The angle of the world x axis once mirrors are factored out: a scale mirror sits inside the
  // z turn (it reverses the sense of what is below it), a half turn about x or y outside it.
  float r = localZ;
  if (Flips(AxisFactor(localEuler_.x) * AxisFactor(localEuler_.y))) r = -r;
  if (placement_ && placement_->isCanvasRoot()) return r;
  for (const Transform* p = parent(); p; p = p->parent()) {
    if (Flips(p->localScale_.x * p->localScale_.y)) r = -r;
    r += p->localEuler_.z;
    if (Flips(AxisFactor(p->localEuler_.x) * AxisFactor(p->localEuler_.y))) r = -r;
    if (p->placement_ && p->placement_->isCanvasRoot()) break;
  }
  return r;
}

float Transform::rotation() const { return WorldAngle(localEuler_.z); }

void Transform::SetRotation(float degrees) {
  float base = WorldAngle(0);
  float sense = WorldAngle(1) - base > 0 ? 1.f : -1.f;
  localEuler_.z = (degrees - base) * sense;
  ++changes_;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  if (placement_ && placement_->isCanvasRoot()) return s;
  for (const Transform* p = parent(); p; p = p->parent()) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
    if (p->placement_ && p->placement_->isCanvasRoot()) break;
  }
  return s;
}

Vec2 Transform::TransformDirection(Vec2 v) const {
  // A direction follows every turn and mirror above it; its length is kept.
  Vec2 w = worldMatrix().ApplyVector(v);
  float len = std::sqrt(w.x * w.x + w.y * w.y);
  float want = std::sqrt(v.x * v.x + v.y * v.y);
  if (len > 1e-9f) return {w.x * want / len, w.y * want / len};
  float r = rotation() * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace engine
