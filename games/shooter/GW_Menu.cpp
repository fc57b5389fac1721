/*
 * Runs a loading bar whose end starts the level-change curtain, and stops running tweens when the
 * opening screen goes. The level label is a fixed text.
 */
#include "games/shooter/GW_Menu.hpp"

#include "engine/core/Scene.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_Popups.hpp"
#include "hub/services/ADSManager.hpp"

namespace Quorvale::Gunwick {

void UIMenu::Start() {
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(true, true);
  engine::Ref<UIMenu> self(this);
  // The tween is bound to this menu, so Kill(this) in OnDestroy finds it; the callback checks self
  // before it touches the slider.
  engine::Tweens::Value(
      0.f, 1.f, 2.f,
      [self](float v) {
        if (self && self->slider) self->slider->fillAmount = v;
      },
      this)
      .OnComplete([] { GameStats::OpenAnimationLoading(); });
}

void UIMenu::OnDestroy() {
  // Its bar, and with it the play screen's running tweens: the bullet icons, the curtain, the lose popup.
  engine::Tweens::Kill(this);
  if (GameManager::Exists()) {
    GameManager* gm = GameManager::Instance();
    // The icons' tweens are stopped one by one through their transforms, the lose popup's and the
    // curtains' through their whole object trees.
    for (auto& icon : gm->bulletsList)
      if (icon) engine::Tweens::Kill(&icon->transform());
    if (gm->LoseGame) engine::Tweens::KillTree(gm->LoseGame->object());
  }
  if (GameStats::Instance())
    for (EventAnimation* curtain : {GameStats::Instance()->open.get(), GameStats::Instance()->close.get()})
      if (curtain) engine::Tweens::KillTree(curtain->object());
}

void UIMenu::ClickPlayGame() { engine::SceneManager::LoadSceneAsync("Play"); }

void LevelTextMenu::Start() {
  if (text) text->SetText("LEVEL 1");
  if (outline) outline->SetText("LEVEL 1");
}

}  // namespace Quorvale::Gunwick
