/*
 * Drives the opening overlay from one running clock: the bar and the fade are both computed from
 * it, and at its end control passes to the game once.
 */
#include "games/pixel/PictureArea.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "games/pixel/GameController.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

void Loading::Start() {
  if (progress) progress->fillAmount = 0;
  if (ADSManager::Instance()) ADSManager::Instance()->HideBanner();
  HubServices::PushRecentGame("Paint");
}

void Loading::Update() {
  if (done_) return;
  time_ += Time::deltaTime();
  if (progress) progress->fillAmount = std::min(time_ / 2.f, 1.f);
  // At 2.15 s the alpha is 1 - 0.15 / 0.3 = 0.5; the clamp stops a long frame from going below 0.
  if (time_ > 2.f && canvas) canvas->alpha = std::max(0.f, 1.f - (time_ - 2.f) / 0.3f);
  if (time_ >= 2.3f) {
    done_ = true;
    Utils::LoadData();
    if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(true, false);
    object().SetActive(false);
  }
}

}  // namespace Quorvale::PixelArt
