/*
 * Scales a background from its sprite's measured bounds, either to fill the camera's view or to
 * span the loaded grid. For the frame, SetGrid must come before ApplyScale, which needs its
 * numbers.
 */
#include "games/dotpath/BGScaler.hpp"

#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace Trazel {
using namespace engine;

void BGScaler::Start() {
  if (x)
    transform().SetLocalScale({0, 0, transform().localScale().z});
  else
    ScreenFit();
}

void BGScaler::ScreenFit() {
  Camera* cam = Camera::main();
  if (!cam || !sr || Screen::height() <= 0) return;
  const Rect b = sr->bounds();
  if (b.width <= 0 || b.height <= 0) return;
  const float s = cam->orthographicSize;
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  const Vec3 cur = transform().localScale();
  // Wanted size over present size, times the present scale: a view 10 high and a sprite 4 high at
  // scale 1 give 2.5.
  transform().SetLocalScale({2 * s * aspect / b.width * cur.x, 2 * s / b.height * cur.y, cur.z});
}

void BGScaler::ApplyScale() {
  const float z = transform().localScale().z;
  // The frame's formula ignores the present scale, so the bounds must be measured at 1.
  transform().SetLocalScale({1, 1, z});
  if (!x) {
    ScreenFit();
    return;
  }
  if (!sr || dotWidth_ < 0 || rows_ <= 0 || cols_ <= 0) return;
  const Rect b = sr->bounds();
  if (b.width <= 0 || b.height <= 0) return;
  const float d = dotWidth_ * static_cast<float>(rows_) * 1.65f;
  // The rows cancel out of the width: dots 1 wide in a 4 by 4 grid give a frame 6.6 high and 6.27
  // wide.
  transform().SetLocalScale(
      {d * static_cast<float>(cols_) / static_cast<float>(rows_) / b.width * 0.95f, d / b.height, z});
}

}  // namespace Trazel
