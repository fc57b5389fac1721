/*
 * Turns pointer events into one gesture at a time through a small state machine. A press starts as
 * Click; movement makes it Move, a second finger makes it Pinch, and resting long enough makes it
 * Drag, which Update decides. Panning and zooming change the content's position and scale, and
 * both end in KeepInScrollArea before the new value is reported. The order of the pointer list
 * matters: the first entry leads a pan and the second anchors a pinch.
 */
#include "games/pixel/PictureScrollArea.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::PixelArt {
using engine::Vec2;

engine::RectTransform& PictureScrollArea::RectT() const { return *object().GetComponent<engine::RectTransform>(); }

Vec2 PictureScrollArea::CurrentZoom() const {
  if (!content) return {1, 1};
  const auto s = content->transform().localScale();
  return {s.x, s.y};
}

void PictureScrollArea::SetCurrentZoom(float z) {
  if (content) content->transform().SetLocalScale(engine::Vec3(z, z, 1));
}

void PictureScrollArea::Start() {
  pointers.clear();
  contentPosition = CurrentZoom();
  state = State::None;
}

PictureScrollArea::Pointer* PictureScrollArea::Find(int id) {
  for (Pointer& p : pointers)
    if (p.id == id) return &p;
  return nullptr;
}

float PictureScrollArea::PinchDistance() const {
  return pointers.size() < 2 ? 0.f : (pointers[0].position - pointers[1].position).Length();
}

Vec2 PictureScrollArea::AreaLocal(Vec2 screen) const {
  Vec2 local;
  RectT().ScreenPointToLocalPoint(screen, local);
  return local;
}

void PictureScrollArea::Raise(const std::function<void(Vec2)>& event, Vec2 value) {
  if (!event) return;
  // A failure in a handler drops that event; the gesture goes on with the next.
  try {
    event(value);
  } catch (const std::exception& ex) {
    engine::Log::Error(std::string("[PictureScrollArea] a gesture handler failed: ") + ex.what());
  }
}

void PictureScrollArea::OnPointerDown(engine::PointerEventData& e) {
  if (!enabled()) return;
  switch (state) {
    case State::None:
      // An armed power-up takes the next press as its target at once and disarms itself. The
      // pointer is not recorded, so the later release of that finger finds no entry and cannot
      // raise a second click.
      if (powerUpMode_) {
        powerUpMode_ = false;
        Raise(OnClick, e.position);
        return;
      }
      pointers.push_back({e.pointerId, e.position});
      timeTillDrag = delayTillDrag;
      state = State::Click;
      return;
    case State::Click:
    case State::Move:
      pointers.push_back({e.pointerId, e.position});
      state = State::Pinch;
      lastPinchDist = PinchDistance();
      return;
    case State::Drag:
    case State::Pinch:
      return;  // a further finger is ignored
  }
}

void PictureScrollArea::OnPointerUp(engine::PointerEventData& e) {
  if (!enabled()) return;
  auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == e.pointerId; });
  if (it == pointers.end()) return;
  // Removed before the switch, so in a pinch the finger that stays down is now the first entry,
  // which the pan follows.
  pointers.erase(it);
  switch (state) {
    case State::Click:
      state = State::None;
      Raise(OnClick, e.position);
      return;
    case State::Drag:
      state = State::None;
      if (OnDragEnd) OnDragEnd();
      return;
    case State::Pinch:
      state = State::Move;
      // Takes the offset anew from the remaining finger; with the old offset the content would
      // jump when the pinch turns into a pan.
      ResertStartingValues();
      return;
    case State::Move:
      state = State::None;
      pointers.clear();
      return;
    case State::None:
      return;
  }
}

// Movement before the delay has run out makes the press a pan, so only a finger that rests can
// start painting by dragging.
void PictureScrollArea::OnBeginDrag(engine::PointerEventData& e) {
  if (!enabled() || !Find(e.pointerId)) return;
  if (state == State::Click) {
    state = State::Move;
    ResertStartingValues();
  } else if (state == State::Pinch) {
    lastPinchDist = PinchDistance();
  }
}

void PictureScrollArea::OnDrag(engine::PointerEventData& e) {
  if (!enabled()) return;
  Pointer* p = Find(e.pointerId);
  if (!p) return;
  p->position = e.position;
  if (state == State::Drag) {
    hasFirstDragHappened = true;
    Raise(OnDragged, e.position);
  } else if (state == State::Pinch && pointers.size() >= 2 && content) {
    const float d = PinchDistance();
    const float s = CurrentZoom().x;
    // With a zoomScale of 0.01, fingers moving from 200 to 250 pixels apart add 50 x 0.01 = 0.5,
    // so scale 1 becomes 1.5 if the limits allow it.
    ZoomAbout(pointers[1].position, std::clamp(s + (d - lastPinchDist) * zoomScale, minZoom, maxZoom));
    lastPinchDist = d;
    Raise(OnZoom, CurrentZoom());
  } else if (state == State::Move && !pointers.empty() && content) {
    content->anchoredPosition = AreaLocal(pointers[0].position) - moveOffset;
    KeepInScrollArea();
    Raise(OnMove, content->anchoredPosition);
  }
}

void PictureScrollArea::ZoomAbout(Vec2 screen, float newScale) {
  // The point under the anchor stays put: position += q × (s − s'), q in the content's own units.
  Vec2 q;
  // The local point and the old scale must both be read before SetCurrentZoom, as the conversion
  // depends on the scale in force.
  content->ScreenPointToLocalPoint(screen, q);
  const float s = CurrentZoom().x;
  SetCurrentZoom(newScale);
  // For q.x = 100 and a scale going from 1 to 1.5 the position moves by 100 x (1 - 1.5) = -50: the
  // point is now 150 from the content's centre, which cancels the shift.
  content->anchoredPosition = content->anchoredPosition + q * (s - newScale);
  KeepInScrollArea();
}

// Treats the position as the offset between the two centres, so an edge lies at the position plus
// or minus half the scaled size.
void PictureScrollArea::KeepInScrollArea() {
  if (!content) return;
  const Vec2 scale = CurrentZoom();
  const float w = content->sizeDelta.x * scale.x, h = content->sizeDelta.y * scale.y;
  const Vec2 area = RectT().size();
  Vec2& pos = content->anchoredPosition;
  // Smaller than the area along an axis: centred there. Larger: no gap inside the area.
  if (w <= area.x) {
    pos.x = 0;
  } else {
    // Content 1500 wide in an area 1000 wide may move between -250 and 250; at 250 its left edge
    // meets the area's left edge.
    if (pos.x - w / 2 > -area.x / 2) pos.x = -area.x / 2 + w / 2;
    if (pos.x + w / 2 < area.x / 2) pos.x = area.x / 2 - w / 2;
  }
  if (h <= area.y) {
    pos.y = 0;
  } else {
    if (pos.y + h / 2 < area.y / 2) pos.y = area.y / 2 - h / 2;
    // With the same sizes vertically and a bottomReach of 130, the upper limit is -500 + 130 + 750
    // = 380 instead of 250.
    if (pos.y - h / 2 > -area.y / 2 + bottomReach) pos.y = -area.y / 2 + bottomReach + h / 2;
  }
  // Measures the pan again from the clamped position, so a finger that ran past the limit moves
  // the content as soon as it turns back.
  ResertStartingValues();
}

void PictureScrollArea::ResertStartingValues() {
  if (state == State::Pinch)
    lastPinchDist = PinchDistance();
  else if (state == State::Move && !pointers.empty() && content)
    moveOffset = AreaLocal(pointers[0].position) - content->anchoredPosition;
}

void PictureScrollArea::CancelAllPointers() {
  // Works on a copy because OnPointerUp erases from the list. Each held finger goes through the
  // normal release, so a running drag still reports its end.
  const std::vector<Pointer> held = pointers;
  for (const Pointer& p : held) {
    engine::PointerEventData e;
    e.pointerId = p.id;
    e.position = p.position;
    OnPointerUp(e);
  }
  // OnPointerUp returns early while the component is disabled, so whatever is left is dropped
  // here.
  pointers.clear();
  state = State::None;
}

void PictureScrollArea::ResetObj() {
  if (!content) return;
  SetCurrentZoom(1);
  content->anchoredPosition = {0, 0};
}

void PictureScrollArea::Zoom() { Raise(OnZoom, contentPosition); }

void PictureScrollArea::UpdateMouseWheel() {
  const float delta = engine::Input::mouseScrollDelta().y;
  if (delta == 0 || !content || !isActiveAndEnabled()) return;
  const Vec2 at = engine::Input::mousePosition();
  if (!RectT().ContainsScreenPoint(at)) return;
  ZoomAbout(at, std::clamp(CurrentZoom().x + delta * mouseWheelZoomScale, minZoom, maxZoom));
  Raise(OnZoom, CurrentZoom());
}

void PictureScrollArea::Update() {
  UpdateMouseWheel();
  // The countdown runs only while the press is still a Click; moving or adding a finger leaves
  // that state and so prevents the drag.
  if (delayTillDrag != 0 && state == State::Click) {
    timeTillDrag -= engine::Time::deltaTime();
    if (timeTillDrag <= 0 && !pointers.empty()) {
      state = State::Drag;
      hasFirstDragHappened = false;
      Raise(OnDragStart, pointers[0].position);
    }
    return;
  }
  if (state == State::Drag && !hasFirstDragHappened)
    Raise(OnDragged, engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : Vec2{0, 0});
}

}  // namespace Quorvale::PixelArt
