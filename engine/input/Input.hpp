#pragma once
// Pointer and key state per frame. The mouse is the first finger (pointer 0); further fingers are touches
// by id. Tests and scripts inject presses through the same queue.
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

enum class Key { Escape, Space, Return, Left, Right, Up, Down, Other };

struct PointerEvent {
  enum class Type { Press, Move, Release, Wheel, KeyDown, KeyUp } type;
  Vec2 position;  // screen pixels, y up
  Key key = Key::Other;
  float wheel = 0;
  int pointerId = 0;  // 0 is the mouse
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, y up
  Vec2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // The primary pointer (button 0).
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 mousePosition();
  static Vec2 mouseScrollDelta();
  // Fingers down this frame (and those lifted this frame), the mouse's pointer 0 among them, in the
  // order they went down.
  static int touchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  // The pointer moved this frame while pressed.
  static Vec2 pointerDelta();

  // Event side: the platform layer and tests queue events; BeginFrame turns them into this frame's state.
  // Several events may queue between frames; a press and release in one frame both count.
  static void Queue(const PointerEvent& e);
  static void InjectPress(Vec2 p) { Queue({PointerEvent::Type::Press, p}); }
  static void InjectMove(Vec2 p) { Queue({PointerEvent::Type::Move, p}); }
  static void InjectRelease(Vec2 p) { Queue({PointerEvent::Type::Release, p}); }
  static void InjectTouchPress(int id, Vec2 p) { Queue({PointerEvent::Type::Press, p, Key::Other, 0, id}); }
  static void InjectTouchMove(int id, Vec2 p) { Queue({PointerEvent::Type::Move, p, Key::Other, 0, id}); }
  static void InjectTouchRelease(int id, Vec2 p) { Queue({PointerEvent::Type::Release, p, Key::Other, 0, id}); }
  static void InjectWheel(Vec2 p, float delta) { Queue({PointerEvent::Type::Wheel, p, Key::Other, delta}); }
  static void InjectKey(Key k) {
    Queue({PointerEvent::Type::KeyDown, {}, k});
    Queue({PointerEvent::Type::KeyUp, {}, k});
  }
  static void BeginFrame();
  static void Reset();
  // Events of this frame in order, for the pointer event router.
  static const std::vector<PointerEvent>& frameEvents();
};

}  // namespace engine
