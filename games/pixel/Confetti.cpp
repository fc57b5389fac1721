/*
 * Steps an image through a list of sprites on a repeating cycle while its rect moves down at
 * constant speed, both worked out from one clock that restarts on each enable.
 */
#include "games/pixel/Confetti.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::PixelArt {

void Confetti::OnEnable() {
  auto* rect = object().GetComponent<engine::RectTransform>();
  // The resting place is read on the first enable alone; later enables find the rect where the
  // last fall left it.
  if (rect && !homeKnown_) home_ = rect->anchoredPosition, homeKnown_ = true;
  if (rect) rect->anchoredPosition = home_;
  time_ = 0;
  shown_ = -1;
  Show(0);
}

void Confetti::Update() {
  time_ += engine::Time::deltaTime();
  // With 8 frames of 0.1 s, a time of 0.95 s gives step 9 and so frame 1.
  if (!frames.empty()) Show(static_cast<int>(std::floor(time_ / frameSeconds)) % static_cast<int>(frames.size()));
  if (auto* rect = object().GetComponent<engine::RectTransform>())
    rect->anchoredPosition = {home_.x, home_.y - fallPerSecond * time_};
}

void Confetti::Show(int frame) {
  if (frame == shown_ || frame < 0 || frame >= static_cast<int>(frames.size())) return;
  shown_ = frame;
  if (auto* image = object().GetComponent<engine::Image>()) image->SetSprite(frames[static_cast<std::size_t>(frame)]);
}

}  // namespace Quorvale::PixelArt
