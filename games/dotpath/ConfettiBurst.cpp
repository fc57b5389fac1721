/*
 * Restarts the drop and the fade on each enable, killing tweens still running so they cannot fight
 * the new ones.
 */
#include "games/dotpath/ConfettiBurst.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Trazel {
using namespace engine;

void ConfettiBurst::OnEnable() {
  auto* rt = object().GetComponent<RectTransform>();
  auto* img = object().GetComponent<Image>();
  if (!rt || !img) return;
  Tweens::Kill(rt);
  Tweens::Kill(img);
  rt->anchoredPosition.y = fromY;
  img->color.a = 1;
  Tweens::AnchorY(*rt, toY, seconds).SetEase(Ease::OutQuad);
  // With 1.6 s the picture stays opaque for 0.8 s, then fades over the last 0.8 s.
  Tweens::Fade(*img, 0.f, seconds * 0.5f).SetDelay(seconds * 0.5f);
}

}  // namespace Trazel
