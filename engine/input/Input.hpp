#pragma once
// Pointer and key state per frame. The mouse is the finger; tests inject presses through the same queue.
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
};

class Input {
 public:
  // The primary pointer (button 0).
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static Vec2 mousePosition();
  static Vec2 mouseScrollDelta();
  static int touchCount();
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
