#include "engine/ui/EventSystem.hpp"

#include <map>
#include <optional>

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/CanvasWalk.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

// What one pointer pressed, drags and will click; each finger has its own.
struct PointerState {
  PointerEventData data;
  Ref<SceneObject> press, drag, click;
  bool pressed = false;
};
struct State {
  std::map<int, PointerState> pointers;
  Ref<SceneObject> hover;  // the mouse's
  // While one frame's events are routed, the interface's list from the last walk, kept until a handler
  // runs: between two events nothing else can change what lies where.
  bool routing = false;
  bool keptValid = false;
  std::vector<UIEntry> kept;
};
State& S() {
  static State s;
  return s;
}
// Handlers running now (a handler may send events of its own); apart from State, which a handler may reset.
int handlersRunning = 0;

template <class H>
SceneObject* FindHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parentObject())
    for (auto& c : o->components())
      if (!c->destroyed() && As<H>(c.get())) return o;
  return nullptr;
}

template <class H, class Fn>
void Send(SceneObject* target, Fn fn) {
  if (!target) return;
  Ref<SceneObject> alive(target);
  // Handlers may destroy things: collect first.
  std::vector<std::pair<H*, std::weak_ptr<LifeToken>>> hs;
  for (auto& c : target->components())
    if (!c->destroyed())
      if (auto* h = As<H>(c.get())) hs.push_back({h, c->life()});
  if (hs.empty()) return;
  // While handlers run, anything may change between two questions: the kept list is not used, and
  // not trusted after them.
  struct Running {
    Running() { ++handlersRunning; }
    ~Running() {
      --handlersRunning;
      S().keptValid = false;
    }
  } running;
  for (auto& [h, life] : hs)
    if (!life.expired()) fn(*h);
}

void SetHover(SceneObject* top, PointerEventData& d) {
  auto& s = S();
  SceneObject* enterTarget = FindHandler<IPointerEnterHandler>(top);
  SceneObject* exitTarget = s.hover.get();
  if (enterTarget == exitTarget) return;
  if (exitTarget)
    Send<IPointerExitHandler>(FindHandler<IPointerExitHandler>(exitTarget), [&](auto& h) { h.OnPointerExit(d); });
  s.hover = Ref<SceneObject>(enterTarget);
  if (enterTarget) Send<IPointerEnterHandler>(enterTarget, [&](auto& h) { h.OnPointerEnter(d); });
}

// Whether a point lies inside every mask around a graphic: what a mask hides takes no pointer events.
bool InsideMasks(const SceneObject& o, Vec2 p) {
  for (const SceneObject* m = &o; m; m = m->parentObject())
    for (RectMask2D* mask : m->GetComponents<RectMask2D>()) {
      if (!mask->enabled) continue;
      if (auto* shaped = dynamic_cast<Mask*>(mask)) {
        if (!shaped->Contains(p)) return false;
      } else if (RectTransform* rt = m->GetComponent<RectTransform>(); rt && !rt->ContainsScreenPoint(p)) {
        return false;
      }
    }
  return true;
}

}  // namespace

SceneObject* EventSystem::RaycastTop(Vec2 p) {
  auto& s = S();
  const bool keeps = s.routing && handlersRunning == 0;
  std::vector<UIEntry> fresh;
  if (keeps && !s.keptValid) {
    s.kept = CollectUI();
    s.keptValid = true;
  } else if (!keeps) {
    fresh = CollectUI();
  }
  const auto& entries = keeps ? s.kept : fresh;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->raycastable && it->graphic->HitTest(p) && InsideMasks(it->graphic->object(), p))
      return &it->graphic->object();
  return nullptr;
}

bool EventSystem::IsPointerOver(Vec2 p) { return RaycastTop(p) != nullptr; }
bool EventSystem::IsPointerOverGameObject() { return IsPointerOver(Input::mousePosition()); }

void EventSystem::Reset() { S() = State{}; }

void EventSystem::Tap(SceneObject& target, Vec2 p) {
  PointerEventData d;
  d.pointerId = -1;  // no finger's: the fingers' own presses go on undisturbed
  d.position = d.pressPosition = p;
  d.pointerCurrentRaycast = &target;
  Ref<SceneObject> down(FindHandler<IPointerDownHandler>(&target));
  Ref<SceneObject> click(FindHandler<IPointerClickHandler>(&target));
  d.pointerPress = down ? down.get() : click.get();
  if (down) Send<IPointerDownHandler>(down.get(), [&](auto& h) { h.OnPointerDown(d); });
  if (down) Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(down.get()), [&](auto& h) { h.OnPointerUp(d); });
  if (click) Send<IPointerClickHandler>(click.get(), [&](auto& h) { h.OnPointerClick(d); });
}

void EventSystem::Process() {
  // Dropped however the routing ends (a handler may throw).
  struct Routing {
    Routing() { S().routing = true; }
    ~Routing() {
      S().routing = S().keptValid = false;
      S().kept.clear();
    }
  };
  std::optional<Routing> routing(std::in_place);
  for (const PointerEvent& e : Input::frameEvents()) {
    auto& s = S().pointers[e.type == PointerEvent::Type::Wheel ? 0 : e.pointerId];
    auto& d = s.data;
    d.pointerId = e.pointerId;
    d.delta = e.position - d.position;
    d.position = e.position;
    switch (e.type) {
      case PointerEvent::Type::Press: {
        SceneObject* top = RaycastTop(e.position);
        d.pressPosition = e.position;
        d.delta = {};
        d.dragging = false;
        d.pointerCurrentRaycast = top;
        d.used = false;
        if (e.pointerId == 0) SetHover(top, d);
        SceneObject* down = FindHandler<IPointerDownHandler>(top);
        SceneObject* clickTarget = FindHandler<IPointerClickHandler>(top);
        s.press = Ref<SceneObject>(down ? down : clickTarget);
        s.click = Ref<SceneObject>(clickTarget);
        s.drag = Ref<SceneObject>(FindHandler<IDragHandler>(top));
        s.pressed = true;
        d.pointerPress = s.press.get();
        if (down) Send<IPointerDownHandler>(down, [&](auto& h) { h.OnPointerDown(d); });
        break;
      }
      case PointerEvent::Type::Move: {
        SceneObject* top = RaycastTop(e.position);
        d.pointerCurrentRaycast = top;
        if (e.pointerId == 0) SetHover(top, d);
        if (!s.pressed) break;
        if (!d.dragging && s.drag && (e.position - d.pressPosition).Length() >= dragThreshold) {
          d.dragging = true;
          Send<IBeginDragHandler>(FindHandler<IBeginDragHandler>(s.drag.get()), [&](auto& h) { h.OnBeginDrag(d); });
        }
        if (d.dragging && s.drag) Send<IDragHandler>(s.drag.get(), [&](auto& h) { h.OnDrag(d); });
        break;
      }
      case PointerEvent::Type::Release: {
        if (!s.pressed) break;
        s.pressed = false;
        SceneObject* top = RaycastTop(e.position);
        d.pointerCurrentRaycast = top;
        if (s.press)
          Send<IPointerUpHandler>(FindHandler<IPointerUpHandler>(s.press.get()), [&](auto& h) { h.OnPointerUp(d); });
        // A click needs the release over the object that took the press, and no drag in between.
        SceneObject* releaseClick = FindHandler<IPointerClickHandler>(top);
        if (!d.dragging && s.click && releaseClick == s.click.get())
          Send<IPointerClickHandler>(s.click.get(), [&](auto& h) { h.OnPointerClick(d); });
        if (d.dragging && s.drag)
          Send<IEndDragHandler>(FindHandler<IEndDragHandler>(s.drag.get()), [&](auto& h) { h.OnEndDrag(d); });
        d.dragging = false;
        s.press = s.click = s.drag = Ref<SceneObject>();
        d.pointerPress = nullptr;
        break;
      }
      case PointerEvent::Type::Wheel: {
        SceneObject* target = FindHandler<IScrollHandler>(RaycastTop(e.position));
        Send<IScrollHandler>(target, [&](auto& h) { h.OnScroll(d, e.wheel); });
        break;
      }
      default:
        break;
    }
    // A lifted finger is forgotten; the mouse keeps its place for hovering.
    if (e.type == PointerEvent::Type::Release && e.pointerId != 0) S().pointers.erase(e.pointerId);
  }
  routing.reset();
  if (Input::GetKeyDown(Key::Escape)) BackKey::Press();
}

}  // namespace engine
