/*
 * Closes the rate box after a short delay, by way of Shrink; submitting also opens the store page
 * and saves the answer.
 */
#include "games/glassdrop/RatingBox.hpp"

#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/glassdrop/Controller.hpp"

namespace Quorvale::Shardrop {

using engine::Tweens;

void RatingBox::Shrink() {
  engine::Transform& t = transform();
  // Stops any scaling still running on the box, which would work against the shrink.
  Tweens::Kill(&t);
  Tweens::Scale(t, 0.f, 0.2f).OnComplete([this] {
    object().SetActive(false);
    transform().SetLocalScale(1.f);
  });
}

void RatingBox::CancelRating() {
  Tweens::DelayedCall(*this, 0.2f, [this] { Shrink(); });
}

void RatingBox::Submiting() {
  Tweens::DelayedCall(*this, 0.1f, [this] {
    engine::Url::Open(Controller::storeURL);
    Shrink();
    engine::Store::SetInt(kRateKey, 1);
  });
}

}  // namespace Quorvale::Shardrop
