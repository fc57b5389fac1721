/*
 * Pops the rate box's content in when enabled and shrinks it away on either choice before hiding
 * the box. Without content there is nothing to animate, so both choices act at once.
 */
#include "games/monkey/RatingBox.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/monkey/Utils.hpp"

namespace Quorvale::Monkey {
using namespace engine;

void RatingBoxPopup::OnEnable() {
  if (!content) return;
  Tweens::Kill(&content->transform());
  content->transform().SetLocalScale(0.f);
  Tweens::Scale(content->transform(), 1.f, 0.3f);
}

void RatingBoxPopup::OnDisable() {
  if (!content) return;
  Tweens::Kill(&content->transform());
  content->transform().SetLocalScale(0.f);
}

void RatingBoxPopup::Rate() {
  // Written at the press itself; RateCheck follows only once the box has closed.
  Store::SetInt("GM RATE", 1);
  auto done = [this] {
    object().SetActive(false);
    Url::Open(Utils::URL());
    Store::SetInt("RateCheck", 1);
    // FirstRun reads the stored key only at startup, so the field is set too for the current run.
    Utils::RateCheck = true;
  };
  if (!content) {
    done();
    return;
  }
  Tweens::Kill(&content->transform());
  Tweens::Scale(content->transform(), 0.f, 0.3f).OnComplete(done);
}

void RatingBoxPopup::Later() {
  if (!content) {
    object().SetActive(false);
    return;
  }
  Tweens::Kill(&content->transform());
  Tweens::Scale(content->transform(), 0.f, 0.3f).OnComplete([this] { object().SetActive(false); });
}

}  // namespace Quorvale::Monkey
