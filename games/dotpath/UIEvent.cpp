/*
 * Turns the animation event names "Demo" and "BackToMenu" into calls on the UIController instance;
 * both count as handled even when there is no instance, other names do not.
 */
#include "games/dotpath/UIEvent.hpp"

#include "games/dotpath/UIController.hpp"

namespace Trazel {

void UIEvent::Demo() {
  if (UIController* ui = UIController::Instance()) ui->PlayDemo();
}

void UIEvent::BackToMenu() {
  if (UIController* ui = UIController::Instance()) ui->ClickToMenu();
}

bool UIEvent::OnAnimationEvent(const std::string& method, const std::string& /*argument*/) {
  if (method == "Demo") {
    Demo();
    return true;
  }
  if (method == "BackToMenu") {
    BackToMenu();
    return true;
  }
  return false;
}

}  // namespace Trazel
