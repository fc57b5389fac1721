/*
 * Asks for the hidden banner, then fills the slider by a linear tween and hides the panel when it
 * completes; the time is fixed and follows no real loading progress.
 */
#include "games/dotpath/LoadScene.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Slider.hpp"
#include "games/dotpath/HubLink.hpp"

namespace Trazel {
using namespace engine;

void LoadScene::Start() {
  HubLink::RequestHiddenBanner();
  if (slider) slider->SetValueWithoutNotify(0);
  Tweens::Value(
      0.f, 1.f, kSeconds,
      [this](float v) {
        if (slider) slider->SetValueWithoutNotify(v);
      },
      this)
      .SetEase(Ease::Linear)
      .OnComplete([this] { object().SetActive(false); });
}

}  // namespace Trazel
