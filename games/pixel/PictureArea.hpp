#pragma once
// The picture's scroll-and-zoom area: a tap paints, a drag paints along its way, the mouse wheel
// zooms about the pointer. It forwards to the colouring controller.
#include "engine/core/Component.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
class Image;
class CanvasGroup;
}  // namespace engine

namespace Quorvale::PixelArt {

class PictureArea : public engine::Behaviour,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IScrollHandler {
 public:
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData&) override {}
  void OnScroll(engine::PointerEventData& e, float amount) override;
};

// The opening overlay: its bar fills over 2 s, then it fades over 0.3 s and loads the switches.
class Loading : public engine::Behaviour {
 public:
  engine::Image* progress = nullptr;
  engine::CanvasGroup* canvas = nullptr;
  void Start() override;
  void Update() override;

 private:
  float time_ = 0;
  bool done_ = false;
};

}  // namespace Quorvale::PixelArt
