/*
 * Gives each piece endless fall, sway and spin tweens on enable and ends them on disable. Both the
 * RectTransform and its transform are tween targets, so both are killed, also before a restart.
 */
#include "games/numberpath/CN_Confetti.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

void CN_Confetti::OnEnable() {
  for (size_t i = 0; i < pieces.size(); ++i) {
    RectTransform* p = pieces[i];
    Tweens::Kill(p);
    Tweens::Kill(&p->transform());
    const float x = Random::Range(-520.f, 520.f);
    // With the default height of 1920, y starts between 980 and 1360 and the fall ends at -1020.
    p->anchoredPosition = {x, height * 0.5f + Random::Range(20.f, 400.f)};
    const float fall = Random::Range(2.2f, 3.6f);
    Tweens::AnchorY(*p, -height * 0.5f - 60.f, fall).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    Tweens::AnchorX(*p, x + Random::Range(-90.f, 90.f), fall / 3).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Tweens::Rotate(p->transform(), Random::Range(-360.f, 360.f), fall / 2, AngleMode::AsGiven)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
  }
}

void CN_Confetti::OnDisable() {
  for (RectTransform* p : pieces) {
    Tweens::Kill(p);
    Tweens::Kill(&p->transform());
  }
}

}  // namespace Quorvale::ChainsNumber
