#pragma once
// A ribbon left behind a moving object: the transform's position is recorded after the frame's
// updates (LateUpdate), a point lives `time` seconds, and the strip runs from the newest point (the
// start: startWidth, startColor) to the oldest (the end). The renderer adds a small driver behaviour
// to its object for the per-frame work.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/LineRenderer.hpp"

namespace engine {

class TrailRenderer : public Renderable {
 public:
  float time = 0.5f;               // seconds a point lives
  float minVertexDistance = 0.1f;  // the object moves at least this far before a new point is kept
  bool emitting = true;            // false: no new points; the old ones still fade out
  bool useUnscaledTime = false;
  LineStyle style;

  void SetWidth(float start, float end) {
    style.startWidth = start;
    style.endWidth = end;
  }
  void SetColors(Color start, Color end) {
    style.startColor = start;
    style.endColor = end;
  }

  // Forgets every point (a pooled bullet moved back to its start leaves no streak).
  void Clear();
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vec2 GetPosition(int index) const;  // 0 is the oldest
  // Ages the points by `dt` and records the transform's position; the driver calls it every LateUpdate.
  void Advance(float dt);
  std::vector<Vec2> StripPoints() const;  // newest first, ending at the head of the object

  void Render(const RenderContext& ctx) override;
  Rect bounds() const override;

 protected:
  void OnAdded() override;

 private:
  struct Point {
    Vec2 position;
    float age;
  };
  std::vector<Point> points_;  // oldest first
  bool hasHead_ = false;
  Vec2 head_;  // where the object is now; drawn but only kept once it is far enough from the last point

  class Driver;
};

}  // namespace engine
