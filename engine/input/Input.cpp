#include "engine/input/Input.hpp"

#include <array>
#include <mutex>

namespace engine {
namespace {
struct State {
  std::mutex mutex;
  std::vector<PointerEvent> queue;
  std::vector<PointerEvent> frame;
  bool held = false, down = false, up = false;
  Vec2 position{}, lastPosition{}, wheel{};
  std::array<bool, 8> keyHeld{}, keyDown{}, keyUp{};
  // A key pressed and released in one frame: the release is seen a frame later, so GetKey is true once.
  std::array<bool, 8> keyReleasePending{};
  // A release in the same frame as its press is held back a frame so that the press reads as a whole frame.
  bool releasePending = false;
  Vec2 releasePosition{};
};
State& S() {
  static State s;
  return s;
}
std::size_t K(Key k) { return static_cast<std::size_t>(k); }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vec2 Input::mousePosition() { return S().position; }
Vec2 Input::mouseScrollDelta() { return S().wheel; }
int Input::touchCount() { return S().held || S().up ? 1 : 0; }
bool Input::GetKeyDown(Key key) { return S().keyDown[K(key)]; }
bool Input::GetKey(Key key) { return S().keyHeld[K(key)]; }
bool Input::GetKeyUp(Key key) { return S().keyUp[K(key)]; }
Vec2 Input::pointerDelta() { return S().position - S().lastPosition; }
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
  s.down = s.up = false;
  s.wheel = {};
  s.lastPosition = s.position;
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.frame.clear();
  for (std::size_t k = 0; k < s.keyReleasePending.size(); ++k)
    if (s.keyReleasePending[k]) {
      s.keyReleasePending[k] = false;
      s.keyHeld[k] = false;
      s.keyUp[k] = true;
    }
  if (s.releasePending) {
    s.releasePending = false;
    s.held = false;
    s.up = true;
    s.position = s.releasePosition;
    s.frame.push_back({PointerEvent::Type::Release, s.position});
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    const PointerEvent& e = events[i];
    switch (e.type) {
      case PointerEvent::Type::Press:
        if (s.held) break;
        s.held = s.down = true;
        s.position = e.position;
        s.frame.push_back(e);
        break;
      case PointerEvent::Type::Move:
        s.position = e.position;
        s.frame.push_back(e);
        break;
      case PointerEvent::Type::Release:
        if (!s.held) break;
        if (s.down) {
          // Pressed this very frame: report the release next frame, and keep later events for then too.
          s.releasePending = true;
          s.releasePosition = e.position;
          std::lock_guard lock(s.mutex);
          s.queue.insert(s.queue.begin(), events.begin() + static_cast<std::ptrdiff_t>(i + 1), events.end());
          return;
        }
        s.held = false;
        s.up = true;
        s.position = e.position;
        s.frame.push_back(e);
        break;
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
  }
}

void Input::Reset() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.queue.clear();
  s.frame.clear();
  s.held = s.down = s.up = s.releasePending = false;
  s.position = s.lastPosition = s.wheel = {};
  s.keyHeld.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.keyReleasePending.fill(false);
}

}  // namespace engine
