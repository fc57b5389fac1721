/*
 * Refits on Awake and again every LateUpdate, so a changed screen size is picked up without an
 * event.
 */
#include "games/blockfit/ScreenFit.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/Canvas.hpp"

namespace Quorvale::BlockFit {

void ScreenFit::Apply() {
  auto* canvas = object().GetComponent<engine::Canvas>();
  if (!canvas || engine::Screen::height() <= 0) return;
  float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  // The margin keeps an exact 9:16 screen (0.5625) matching width despite float rounding.
  canvas->matchWidthOrHeight = aspect > 1080.f / 1920.f + 1e-3f ? 1.f : 0.f;
}

}  // namespace Quorvale::BlockFit
