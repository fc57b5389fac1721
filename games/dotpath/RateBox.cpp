/*
 * Records the rating before opening the store page, so the stored flag does not depend on what the
 * player does there, then closes through the interface controller.
 */
#include "games/dotpath/RateBox.hpp"

#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/UIController.hpp"

namespace Trazel {

void RateBox::RateMeClick() {
  engine::Store::SetInt(GameManager::RateKey, 1);
  engine::Url::Open("market://details?id=" + engine::AppInfo::identifier());
  CloseRateBox();
}

void RateBox::CloseRateBox() {
  if (UIController* ui = UIController::Instance()) ui->CloseDialogRateMe();
}

}  // namespace Trazel
