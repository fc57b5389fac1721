/*
 * Keeps a pass count drawn over a fixed world point. Init stores the point, UpdateText changes the
 * number, and Place converts the point to canvas units, again after each frame's updates so that
 * the label follows a moving camera.
 */
#include "games/onestroke/OneStroke_RepeatBox.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvale::OneStroke {
using namespace engine;

void OneStroke_RepeatBox::Init(int repeat, Vec2 pos) {
  pos_ = pos;
  if (repeatText) repeatText->text = std::to_string(repeat);
  Place();
}

void OneStroke_RepeatBox::UpdateText(int v) {
  if (repeatText) repeatText->text = std::to_string(v);
  object().SetActive(v != 0);
  if (v != 0) Place();
}

void OneStroke_RepeatBox::LateUpdate() { Place(); }

void OneStroke_RepeatBox::Place() {
  // The label sits on a full-screen rectangle anchored at the lower-left corner, in canvas units.
  if (!camera_) camera_ = Camera::main();
  Camera* cam = camera_.get();
  auto* rt = object().GetComponent<RectTransform>();
  Canvas* canvas = object().GetComponentInParent<Canvas>();
  if (!cam || !rt || !canvas) return;
  const float scale = canvas->scaleFactor();
  if (scale <= 0) return;
  // Screen pixels divided by the canvas scale: at scale 2, pixel (300, 500) becomes (150, 250).
  rt->anchoredPosition = cam->WorldToScreenPoint(pos_) * (1.f / scale);
}

}  // namespace Quorvale::OneStroke
