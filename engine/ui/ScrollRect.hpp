#pragma once
// A scroll view: dragging (or the mouse wheel) moves its content inside the viewport. Released, the
// content keeps its speed and slows by decelerationRate per second; past the edges it springs back
// (elastic), stops at them (clamped) or goes on (unrestricted). A drag that starts on a button inside
// the content scrolls and does not click it, because the event system gives no click after a drag.
// Positions and speeds are in the content's parent units (canvas units when it sits in the viewport).
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // none: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // the fraction of speed kept after one second
  float scrollSensitivity = 30.f;   // canvas units per wheel notch
  // Heard whenever the content moved or the bounds changed, with the normalised position.
  Event<Vec2> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  // 0 at the left or bottom end, 1 at the right or top end; content no larger than the view reads 0.
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const { return NormalizedAlong(0); }
  float verticalNormalizedPosition() const { return NormalizedAlong(1); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAlong(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAlong(1, v); }

  RectTransform& viewRect() const;

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e, float amount) override;

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  void OnAdded() override;

 private:
  // Content bounds in the viewport's local space, grown to the view's size when smaller.
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content must move to be back inside the view, after moving it by delta.
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(int axis, float v);
  bool LocalCursor(Vec2 screenPoint, Vec2& local) const;

  Vec2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vec2 pointerStartLocal_{};
  Vec2 contentStartPosition_{};
  Vec2 prevPosition_{};
  Bounds prevView_{}, prevContent_{};
  bool havePrev_ = false;
};

}  // namespace engine
