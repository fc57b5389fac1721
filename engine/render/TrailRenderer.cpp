/*
 * Turns an object's recent positions into a ribbon. Each LateUpdate the driver has Advance age and
 * drop old points before it samples the transform; StripPoints then gives drawing and bounds the
 * same newest-first list.
 */
#include "engine/render/TrailRenderer.hpp"

#include <algorithm>

#include "engine/core/Bounds.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class TrailRenderer::Driver : public Behaviour {
 public:
  explicit Driver(TrailRenderer& trail) : trail_(trail) {}
  void OnEnable() override {
    // A reactivated object starts a fresh trail instead of streaking from where it was hidden.
    if (trail_) trail_->Clear();
  }
  void LateUpdate() override {
    // The driver is a separate component, so it removes itself once its trail is gone.
    if (!trail_) {
      Destroy(*this);
      return;
    }
    trail_->Advance(trail_->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  std::string TypeName() const override { return "TrailRenderer.Driver"; }

 private:
  Ref<TrailRenderer> trail_;
};

void TrailRenderer::OnAdded() { object().AddComponent<Driver>(*this); }

void TrailRenderer::Clear() {
  points_.clear();
  hasHead_ = false;
}

Vec2 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Advance(float dt) {
  for (auto& p : points_) p.age += dt;
  std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
  // Disabled, the trail still ages its points, but its head stays where it was.
  if (!enabled) return;
  head_ = transform().position();
  hasHead_ = emitting;
  if (!emitting) return;
  // Measured from the last kept point, so slow steps add up: at 0.1, steps of 0.04 along a line
  // keep a point on the third (0.12).
  if (points_.empty() || Vec2::Distance(points_.back().position, head_) >= minVertexDistance)
    points_.push_back({head_, 0.f});
}

std::vector<Vec2> TrailRenderer::StripPoints() const {
  std::vector<Vec2> out;
  out.reserve(points_.size() + 1);
  // Just after a point is kept, the head equals it and the strip starts with two equal points.
  if (hasHead_) out.push_back(head_);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) out.push_back(it->position);
  return out;
}

void TrailRenderer::Render(const RenderContext& ctx) {
  DrawLineMesh(ctx, BuildLineMesh(StripPoints(), style), style.texture);
}

Rect TrailRenderer::bounds() const {
  return BoundsOf(StripPoints(), 1.5f * std::max(style.startWidth, style.endWidth));
}

}  // namespace engine
