#include "engine/input/Input.hpp"

#include <algorithm>
#include <array>
#include <mutex>

namespace engine {
namespace {
// One finger: the mouse is pointer 0.
struct Finger {
  int id = 0;
  bool held = false, down = false, up = false;
  Vec2 position{}, lastPosition{};
  bool moved = false;
  long long order = 0;  // when it went down, for listing fingers in that order
  // A release in the same frame as its press is held back a frame so that the press reads as a whole frame.
  bool releasePending = false;
  Vec2 releasePosition{};
};
struct State {
  std::mutex mutex;
  std::vector<PointerEvent> queue;
  std::vector<PointerEvent> frame;
  Finger mouse;
  std::vector<Finger> touches;  // pointers other than 0, in the order they went down
  Vec2 wheel{};
  std::array<bool, 8> keyHeld{}, keyDown{}, keyUp{};
  // A key pressed and released in one frame: the release is seen a frame later, so GetKey is true once.
  std::array<bool, 8> keyReleasePending{};
  long long presses = 0;
};
State& S() {
  static State s;
  return s;
}
std::size_t K(Key k) { return static_cast<std::size_t>(k); }

Finger* Find(int id, bool create) {
  auto& s = S();
  if (id == 0) return &s.mouse;
  for (Finger& f : s.touches)
    if (f.id == id) return &f;
  if (!create) return nullptr;
  Finger f;
  f.id = id;
  s.touches.push_back(f);
  return &s.touches.back();
}

void StartFrame(Finger& f) {
  f.down = f.up = f.moved = false;
  f.lastPosition = f.position;
}

Touch ToTouch(const Finger& f) {
  TouchPhase phase = f.down    ? TouchPhase::Began
                     : f.up    ? TouchPhase::Ended
                     : f.moved ? TouchPhase::Moved
                               : TouchPhase::Stationary;
  return {f.id, f.position, f.position - f.lastPosition, phase};
}

bool Counts(const Finger& f) { return f.held || f.up; }

// Last frame's edges cleared; the releases held back from last frame reported now.
void StartInputFrame(State& s) {
  // Touches lifted last frame are gone now.
  s.touches.erase(
      std::remove_if(s.touches.begin(), s.touches.end(), [](const Finger& f) { return !f.held && !f.releasePending; }),
      s.touches.end());
  s.wheel = {};
  StartFrame(s.mouse);
  for (Finger& f : s.touches) StartFrame(f);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.frame.clear();
  for (std::size_t k = 0; k < s.keyReleasePending.size(); ++k)
    if (s.keyReleasePending[k]) {
      s.keyReleasePending[k] = false;
      s.keyHeld[k] = false;
      s.keyUp[k] = true;
    }
  auto releaseHeldBack = [&](Finger& f) {
    if (!f.releasePending) return;
    f.releasePending = false;
    f.held = false;
    f.up = true;
    f.position = f.releasePosition;
    s.frame.push_back({PointerEvent::Type::Release, f.position, Key::Other, 0, f.id});
  };
  releaseHeldBack(s.mouse);
  for (Finger& f : s.touches) releaseHeldBack(f);
}

// A press, move or release of a pointer.
bool ApplyPointer(State& s, const PointerEvent& e) {
  switch (e.type) {
    case PointerEvent::Type::Press: {
      Finger* f = Find(e.pointerId, true);
      if (f->held) break;
      f->order = ++s.presses;
      f->held = f->down = true;
      f->position = e.position;
      s.frame.push_back(e);
      break;
    }
    case PointerEvent::Type::Move: {
      Finger* f = Find(e.pointerId, e.pointerId == 0);
      if (!f || (e.pointerId != 0 && !f->held)) break;  // a touch exists only while down
      f->position = e.position;
      f->moved = true;
      s.frame.push_back(e);
      break;
    }
    case PointerEvent::Type::Release: {
      Finger* f = Find(e.pointerId, false);
      if (!f || !f->held) break;
      if (f->down) {
        // Pressed this very frame: report the release next frame, and keep later events for then too.
        f->releasePending = true;
        f->releasePosition = e.position;
        return false;
      }
      f->held = false;
      f->up = true;
      f->position = e.position;
      s.frame.push_back(e);
      break;
    }
    default:
      break;
  }
  return true;
}

// One queued event into this frame's state; false when it is a release held back to the next frame.
bool ApplyEvent(State& s, const PointerEvent& e) {
  switch (e.type) {
    case PointerEvent::Type::Press:
    case PointerEvent::Type::Move:
    case PointerEvent::Type::Release:
      return ApplyPointer(s, e);
    case PointerEvent::Type::Wheel:
      s.wheel.y += e.wheel;
      s.frame.push_back(e);
      break;
    case PointerEvent::Type::KeyDown:
      if (!s.keyHeld[K(e.key)]) s.keyDown[K(e.key)] = true;
      s.keyHeld[K(e.key)] = true;
      break;
    case PointerEvent::Type::KeyUp:
      if (s.keyDown[K(e.key)])
        s.keyReleasePending[K(e.key)] = true;
      else {
        s.keyHeld[K(e.key)] = false;
        s.keyUp[K(e.key)] = true;
      }
      break;
  }
  return true;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().mouse.down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().mouse.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().mouse.up; }
Vec2 Input::mousePosition() { return S().mouse.position; }
Vec2 Input::mouseScrollDelta() { return S().wheel; }

int Input::touchCount() {
  int n = Counts(S().mouse) ? 1 : 0;
  for (const Finger& f : S().touches) n += Counts(f);
  return n;
}

Touch Input::GetTouch(int index) {
  auto& s = S();
  std::vector<const Finger*> order;
  if (Counts(s.mouse)) order.push_back(&s.mouse);
  for (const Finger& f : s.touches)
    if (Counts(f)) order.push_back(&f);
  std::sort(order.begin(), order.end(), [](const Finger* a, const Finger* b) { return a->order < b->order; });
  if (index < 0 || index >= static_cast<int>(order.size())) return {};
  return ToTouch(*order[static_cast<std::size_t>(index)]);
}

bool Input::GetKeyDown(Key key) { return S().keyDown[K(key)]; }
bool Input::GetKey(Key key) { return S().keyHeld[K(key)]; }
bool Input::GetKeyUp(Key key) { return S().keyUp[K(key)]; }
Vec2 Input::pointerDelta() { return S().mouse.position - S().mouse.lastPosition; }
const std::vector<PointerEvent>& Input::frameEvents() { return S().frame; }

void Input::Queue(const PointerEvent& e) {
  std::lock_guard lock(S().mutex);
  S().queue.push_back(e);
}

void Input::BeginFrame() {
  auto& s = S();
  std::vector<PointerEvent> events;
  {
    std::lock_guard lock(s.mutex);
    events.swap(s.queue);
  }
  StartInputFrame(s);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!ApplyEvent(s, events[i])) {
      // The rest waits for the frame that reports the held-back release.
      std::lock_guard lock(s.mutex);
      s.queue.insert(s.queue.begin(), events.begin() + static_cast<std::ptrdiff_t>(i + 1), events.end());
      return;
    }
  }
}

void Input::Reset() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.queue.clear();
  s.frame.clear();
  s.mouse = Finger{};
  s.touches.clear();
  s.wheel = {};
  s.presses = 0;
  s.keyHeld.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.keyReleasePending.fill(false);
}

}  // namespace engine
