#pragma once
// The colouring game's opening overlay.
#include "engine/core/Component.hpp"

namespace engine {
class Image;
class CanvasGroup;
}  // namespace engine

namespace Quorvale::PixelArt {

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
