/*
 * Restarts a pooled burst from full opacity, moves and fades its parts, and switches the object
 * off after duration.
 */
#include "games/tripletile/MergeEffect.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

void MergeEffect::Play() {
  playing_ = true;
  const float n = static_cast<float>(parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    Image* p = parts[i];
    // Tweens left from an earlier play would otherwise pull against the new ones.
    Tweens::Kill(&p->transform());
    Tweens::Kill(p);
    Color c = p->color;
    c.a = 1.f;
    p->color = c;
    if (i == 0) {
      // The ring grows from the tile's size.
      p->transform().SetLocalScale(0.6f);
      Tweens::Scale(p->transform(), 1.8f, duration).SetEase(Ease::OutQuad);
    } else {
      // The parts after the ring share the circle evenly: with 9 parts, 8 sparks fly out 45
      // degrees apart to a radius of 130.
      const float a = 6.2831853f * static_cast<float>(i) / std::max(n - 1.f, 1.f);
      p->rectTransform().anchoredPosition = {0, 0};
      p->transform().SetLocalScale(1.f);
      Tweens::Anchor(p->rectTransform(), {std::cos(a) * 130.f, std::sin(a) * 130.f}, duration).SetEase(Ease::OutQuad);
      Tweens::Scale(p->transform(), 0.2f, duration);
    }
    Tweens::Fade(*p, 0.f, duration).SetEase(Ease::InQuad);
  }
  // The effect may be destroyed before the delay ends, so the callback tests the Ref.
  Ref<MergeEffect> self(this);
  Tweens::DelayedCall(*this, duration, [self] {
    if (!self) return;
    self->playing_ = false;
    self->object().SetActive(false);
  });
}

}  // namespace Quorvale::Tesselot
