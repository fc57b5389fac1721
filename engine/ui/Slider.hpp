#pragma once
// A value between minValue and maxValue, shown by a fill rectangle and a handle and set by pressing or
// dragging along the slider. The fill and the handle are placed by anchors in their parents (the fill
// area and the handle area), or a filled image's fill amount when the fill is one.
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  // The value is kept inside the range and, with wholeNumbers, rounded; a changed range applies on read.
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return Constrain(value_); }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

  void Start() override;
  // Follows the pointer while pressed (also below the drag threshold) and keeps the visuals current.
  void Update() override;

 private:
  float Constrain(float v) const;
  void Set(float v, bool sendCallback);
  void UpdateVisuals();
  void UpdateDrag(Vec2 screenPoint);
  RectTransform* ClickRect() const;
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  float value_ = 0;
  Vec2 offset_{};  // where on the handle the press landed, so the handle does not jump to the pointer
};

}  // namespace engine
