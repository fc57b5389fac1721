#pragma once
// The picture's scroll-and-zoom area. Fingers on the picture make taps (paint one cell), one-finger
// moves (pan), two-finger pinches (zoom about the second finger) and, after a finger rests
// `delayTillDrag` seconds, colouring drags; the mouse wheel zooms about the pointer. The content is
// kept inside the area; along an axis where it is smaller than the area it is centred. Each gesture is
// reported through the events.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class RectTransform;
}

namespace Quorvale::PixelArt {

class PictureScrollArea : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler {
 public:
  enum class State { None = 0, Click = 1, Drag = 2, Pinch = 3, Move = 4 };
  struct Pointer {
    int id = 0;
    engine::Vec2 position;  // screen pixels
  };

  engine::RectTransform* content = nullptr;
  float minZoom = 1, maxZoom = 2;
  float zoomScale = 0.01f;            // scale per screen pixel of change in the fingers' distance
  float mouseWheelZoomScale = 0.03f;  // scale per wheel step
  float delayTillDrag = 1;            // seconds a finger rests before it paints by dragging; 0: never
  // Room the pan may leave under a larger content's bottom edge (area units), so that its last row can
  // be pulled clear of the zoom button over the area's bottom-right corner.
  float bottomReach = 0;
  State state = State::None;
  std::vector<Pointer> pointers;
  engine::Vec2 moveOffset;  // the first finger minus the content's position, in the area's units
  float lastPinchDist = 0;
  float timeTillDrag = 0;
  bool hasFirstDragHappened = false;
  engine::Vec2 contentPosition{1, 1};  // the content's scale at start

  std::function<void(engine::Vec2)> OnClick, OnZoom, OnMove, OnDragStart, OnDragged;
  std::function<void()> OnDragEnd;

  bool PowerUpMode() const { return powerUpMode_; }
  void SetPowerUpMode(bool on) { powerUpMode_ = on; }
  engine::RectTransform& RectT() const;
  float MinZoom() const { return minZoom; }
  void SetMinZoom(float z) { minZoom = z; }
  float MaxZoom() const { return maxZoom; }
  void SetMaxZoom(float z) { maxZoom = z; }
  engine::Vec2 CurrentZoom() const;
  void SetCurrentZoom(float z);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;

  void ResetObj();
  void CancelAllPointers();
  void Zoom();
  void KeepInScrollArea();
  // Scales the content to `scale` about a screen point, which stays where it is; then keeps it in the area.
  void ZoomTo(engine::Vec2 screen, float scale) { ZoomAbout(screen, scale); }
  // The wheel: zooms about the mouse while it is over the area.
  void UpdateMouseWheel();

  void Start() override;
  void Update() override;

 private:
  Pointer* Find(int id);
  float PinchDistance() const;
  engine::Vec2 AreaLocal(engine::Vec2 screen) const;
  void ZoomAbout(engine::Vec2 screen, float newScale);
  void ResertStartingValues();
  void Raise(const std::function<void(engine::Vec2)>& event, engine::Vec2 value);
  bool powerUpMode_ = false;
};

}  // namespace Quorvale::PixelArt
