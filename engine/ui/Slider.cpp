/*
 * Keeps a value within its range and shows it through the anchors of the fill and handle, or
 * through a filled image's amount. Pointer input runs the other way: a screen point becomes a
 * fraction of the track's length, then a value. The handle's offset_, taken on press, is shared by
 * the drag steps that follow.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {
float& Along(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Along(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

RectTransform* ParentRect(const RectTransform* rt) {
  if (!rt) return nullptr;
  Transform* p = rt->transform().parent();
  return p ? p->rect() : nullptr;
}
}  // namespace

float Slider::Constrain(float v) const {
  // The limits may be given in either order; std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (std::fabs(maxValue - minValue) < 1e-9f) return 0;
  // A range from 20 down to 10 works too: the value 13 gives -7 / -10 = 0.7.
  return Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(minValue, maxValue, Clamp01(n))); }

void Slider::Set(float v, bool sendCallback) {
  v = Constrain(v);
  float before = value();
  value_ = v;
  UpdateVisuals();
  // Compares the constrained value, so pushing on past an end sends no further events.
  if (sendCallback && v != before) onValueChanged.Invoke(v);
}

void Slider::Start() { UpdateVisuals(); }

void Slider::Update() {
  Selectable::Update();
  if (pressed_ && Input::GetMouseButton() && IsInteractable()) UpdateDrag(Input::mousePosition());
  // Repeated each frame, so that changes to the limits or the rectangles show without a call to
  // Set.
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  int a = axis();
  float n = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Image* image = fill->object().GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) {
      image->fillAmount = n;
    } else if (ParentRect(fill)) {
      Vec2 min{0, 0}, max{1, 1};
      // At 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed; the other axis
      // stays stretched.
      if (reversed())
        Along(min, a) = 1 - n;
      else
        Along(max, a) = n;
      fill->anchorMin = min;
      fill->anchorMax = max;
    }
  }
  if (RectTransform* handle = handleRect.get(); handle && ParentRect(handle)) {
    Vec2 min{0, 0}, max{1, 1};
    // Equal anchors pin the handle to a single point along the axis.
    Along(min, a) = Along(max, a) = reversed() ? 1 - n : n;
    handle->anchorMin = min;
    handle->anchorMax = max;
  }
}

RectTransform* Slider::ClickRect() const {
  // The handle's parent is the track if there is one; the fill's parent stands in for it.
  if (RectTransform* r = ParentRect(handleRect.get())) return r;
  return ParentRect(fillRect.get());
}

void Slider::UpdateDrag(Vec2 screenPoint) {
  RectTransform* area = ClickRect();
  if (!area) return;
  Rect r = area->rect();
  float length = Along(Vec2{r.width, r.height}, axis());
  Vec2 local;
  if (length <= 0 || !area->ScreenPointToLocalPoint(screenPoint, local)) return;
  local -= Vec2{r.x, r.y};
  // On a track 200 long, a point at 70 with the handle held 10 past its pivot gives (70 - 10) /
  // 200 = 0.3.
  float n = Clamp01((Along(local, axis()) - Along(offset_, axis())) / length);
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  pressed_ = true;
  offset_ = {};
  RectTransform* handle = handleRect.get();
  Vec2 onHandle;
  if (handle && ClickRect() && handle->ContainsScreenPoint(e.position) &&
      handle->ScreenPointToLocalPoint(e.position, onHandle)) {
    // Local to the handle's pivot, which sits on the value's point.
    offset_ = onHandle;
  } else {
    // A press beside the handle moves the value there at once.
    UpdateDrag(e.position);
  }
}

void Slider::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e.position);
}

}  // namespace engine
