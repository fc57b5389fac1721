#pragma once
// Clicking world objects: the frame loop calls PointerPicker2D::Process once per frame with the
// pointer; the topmost collider under it (Physics2D::PickAt) is the pointer's target, and the
// components of the collider's object that implement IPointerTarget2D hear about it.
#include <functional>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Collider2D;

// Implemented by a behaviour (alongside Behaviour) that wants pointer callbacks on its object's colliders.
class IPointerTarget2D {
 public:
  virtual ~IPointerTarget2D() = default;
  virtual void OnPointerDown2D() {}
  virtual void OnPointerUp2D() {}
  virtual void OnPointerEnter2D() {}
  virtual void OnPointerExit2D() {}
};

class PointerPicker2D {
 public:
  struct Pointer {
    Vec2 screenPoint;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    // Over an interface element: world objects under it are not targets.
    bool overInterface = false;
  };
  // Sends enter/exit when the target changes, then down on a press and up on a release (to the
  // collider pressed, wherever the pointer is released).
  static void Process(const Pointer& pointer, const std::function<Vec2(Vec2)>& screenToWorld) {
    Process(pointer, screenToWorld, nullptr);
  }
  // `asksOverInterface`, when given, is asked as well, only when a world object lies under the pointer:
  // answering it walks the whole interface, and most frames have nothing under the pointer to hide.
  static void Process(const Pointer& pointer, const std::function<Vec2(Vec2)>& screenToWorld,
                      const std::function<bool()>& asksOverInterface);
  static void Process(Vec2 screenPoint, bool pressedThisFrame, const std::function<Vec2(Vec2)>& screenToWorld) {
    Process(Pointer{screenPoint, pressedThisFrame, false, false}, screenToWorld);
  }
  static Collider2D* hovered();
  static void Reset();
};

}  // namespace engine
