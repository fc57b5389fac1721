#pragma once
// Pointer events for the interface: press, release, click, enter, exit and drags go to the topmost
// graphic under the pointer and from there up to the first object that handles them. Each pointer (the
// mouse is 0, further fingers by id) presses, drags and clicks on its own; the event data carries its id.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;  // screen pixels, y up
  Vec2 pressPosition;
  Vec2 delta;  // since the last event
  bool dragging = false;
  SceneObject* pointerPress = nullptr;  // the object that took the press
  SceneObject* pointerCurrentRaycast = nullptr;
  bool used = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e, float amount) = 0;
};

class EventSystem {
 public:
  // Turns this frame's pointer events into interface events. The frame loop runs it after input.
  static void Process();
  // Whether the pointer is over a graphic that takes pointer events.
  static bool IsPointerOverGameObject();
  static bool IsPointerOver(Vec2 screenPoint);
  // The topmost raycastable graphic's object at a screen point.
  static SceneObject* RaycastTop(Vec2 screenPoint);
  // What a finger's tap at `screenPoint` sends to `target` (press, release, click), for a press that
  // comes from elsewhere (the back key) and must look the same to every handler on the object.
  static void Tap(SceneObject& target, Vec2 screenPoint);
  // Pixels the pointer must move before a press becomes a drag.
  static inline float dragThreshold = 10.f;
  static void Reset();
};

}  // namespace engine
