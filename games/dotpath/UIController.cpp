#include "games/dotpath/UIController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/dotpath/Board.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/HubLink.hpp"
#include "games/dotpath/Line.hpp"
#include "games/dotpath/SoundManager.hpp"
#include "games/dotpath/rules/LevelFlow.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Trazel {
using namespace engine;

void UIController::SlideY(SceneObject* panel, float y, float seconds, std::function<void()> done) {
  RectTransform* rt = panel ? panel->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  Tween t = Tweens::AnchorY(*rt, y, seconds);
  if (done) t.OnComplete(std::move(done));
}

void UIController::SlideX(SceneObject* panel, float x, float seconds, std::function<void()> done) {
  RectTransform* rt = panel ? panel->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  Tween t = Tweens::AnchorX(*rt, x, seconds);
  if (done) t.OnComplete(std::move(done));
}

void UIController::PlaceY(SceneObject* panel, float y) {
  if (RectTransform* rt = panel ? panel->GetComponent<RectTransform>() : nullptr) {
    Tweens::Kill(rt);
    rt->anchoredPosition.y = y;
  }
}

void UIController::PlaceX(SceneObject* panel, float x) {
  if (RectTransform* rt = panel ? panel->GetComponent<RectTransform>() : nullptr) {
    Tweens::Kill(rt);
    rt->anchoredPosition.x = x;
  }
}

void UIController::SetActive(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

void UIController::InputBackIfInGame() {
  if (game && game->isInGame) game->start = true;
}

void UIController::Start() {
  SetInstance();
  if (!game) game = GameManager::Instance();
  if (game) game->ui = this;
  if (animMain) animMain->SetTrigger("playDemo");
  if (SoundManager* s = SoundManager::Instance(); s && Quorvale::GM_Utils::music) s->PlayBackgroundMusic();
  OnJoinGameNow();
}

void UIController::OnJoinGameNow() {
  SetActive(fakeBlur, false);
  if (!game) return;
  game->isInGame = true;
  SetActive(mainMenu, false);
  SetActive(demo, false);
  SetActive(playUI, true);
  game->level = Store::GetInt(GameManager::LevelKey, 1);
  PlaceX(playUI, 0);
  PlaceX(selectLevel, -1000);
  // The level starts when the level select has been moved away, in the next frame.
  Tweens::DelayedCall(*this, 0.f, [this] { LevelStart(); });
  game->setLevelText();
}

void UIController::LevelStart() {
  if (!game || !board) return;
  if (!board->GenerateRandom()) {
    ShowLevelFailed();
    return;
  }
  board->ResetScaleBG();
  if (line) line->ResetLine();
  if (game->level == 2 && line) line->StartHintLine();
  if (game->level == 1) {
    if (line) line->StartHintLine();
    if (textLevel1) textLevel1->SetText(AppInfo::systemLanguage() == "vi" ? kTutorialVietnamese : kTutorialEnglish);
  }
  if (textLevel1) textLevel1->object().SetActive(game->level == 1);
  SetActive(selectLevel, false);
  game->start = true;
}

void UIController::OnWinGame() {
  if (!game) return;
  HubLink::OnWinGame("Trazel", game->level);
  SetActive(fakeBlur, true);
  if (confetti) {
    confetti->SetActive(false);
    confetti->SetActive(true);
  }
  if (line) line->StopHint();
  SetActive(winGameUI, true);
  SlideY(winGameUI, 0, 0.2f);
  if (game->level <= game->levelMax) {
    game->setLevelText();
    game->level += 1;
  }
}

void UIController::CloseWinGame() {
  if (!game) return;
  SetActive(fakeBlur, false);
  if (board) board->ResetScaleBG();
  game->win = false;
  Tweens::DelayedCall(*this, 0.2f, [this] {
    if (game->level > game->levelMax) {
      game->start = false;
      SlideY(winGameUI, -1200, 0.3f, [this] {
        OpenCommingSoon();
        SetActive(winGameUI, false);
      });
      return;
    }
    if (LevelFlow::AsksInterstitial(game->level, Quorvale::GM_Utils::SHOWRATEME)) game->showAds();
    RectTransform* bar = topbarPlay ? topbarPlay->GetComponent<RectTransform>() : nullptr;
    auto next = [this] {
      if (board) board->Clear();
      if (line) line->ResetLine();
      game->setLevelText();
      if (board && !board->GenerateRandom()) {
        ShowLevelFailed();
        return;
      }
      if (textLevel1) textLevel1->object().SetActive(game->level == 1);
      game->start = true;
    };
    if (bar) {
      Tweens::Sequence(&object())
          .Append(Tweens::AnchorY(*bar, 300, 0.2f))
          .Append(Tweens::AnchorY(*bar, -40.5f, 0.2f))
          .AppendCallback(next);
    } else {
      next();
    }
    SlideY(winGameUI, -1100, 0.2f, [this] { SetActive(winGameUI, false); });
  });
}

void UIController::OpenCommingSoon() {
  SetActive(fakeBlur, true);
  SetActive(commingSoon, true);
  SlideY(commingSoon, 0, 0.3f);
}

void UIController::CloseCommingSoon() {
  SetActive(fakeBlur, false);
  Tweens::DelayedCall(*this, 0.2f, [this] {
    SlideY(commingSoon, -1200, 0.3f, [this] { SetActive(commingSoon, false); });
    ClickToMenu();
  });
}

void UIController::ClickToMenu() {
  if (SoundManager* s = SoundManager::Instance()) s->StopBackgroundMusic();
  HubLink::ReturnToHub();
}

void UIController::ClickToShowOption() {
  SetActive(optionUI, true);
  Tweens::DelayedCall(*this, 0.2f, [this] {
    SetActive(fakeBlur, true);
    SlideY(optionUI, 0, 0.2f);
    if (game) game->start = false;
  });
  if (game) game->setLevelText();
}

void UIController::ResumeGame() {
  Tweens::DelayedCall(*this, 0.2f, [this] {
    SetActive(fakeBlur, false);
    if (game) game->start = true;
    SlideY(optionUI, -1100, 0.2f, [this] { SetActive(optionUI, false); });
  });
  if (game) game->setLevelText();
}

void UIController::RestartGame() {
  Tweens::DelayedCall(*this, 0.2f, [this] {
    SetActive(fakeBlur, false);
    if (game) game->start = true;
    SlideY(optionUI, -1100, 0.2f, [this] { SetActive(optionUI, false); });
    if (board) board->ResetBoard();
    if (line) line->ResetLine();
  });
  if (game) game->setLevelText();
}

void UIController::ActiveOption(bool x) { SetActive(optionUI, x); }

void UIController::CloseOptionNow() {
  SetActive(optionUI, false);
  PlaceY(optionUI, -1100);
}

void UIController::ClickToLevelSelect() {
  if (!game) return;
  SetActive(fakeBlur, false);
  game->isInGame = false;
  game->start = false;
  if (board) board->Clear();
  if (line) line->ResetLine();
  game->win = false;
  if (Camera* cam = Camera::main()) cam->orthographicSize = 6;
  if (board) board->ResetScaleBG();
  SetActive(mainMenu, false);
  SetActive(demo, false);
  SetActive(selectLevel, true);
  PlaceX(selectLevel, 0);
  game->setLevelText();
  for (SceneObject* o : {playUI, gameOverUI, winGameUI, levelLock, uiStartAd, levelFailed}) SetActive(o, false);
  // The closed screens go to their places at once: sliding them there would show nothing, and a slide
  // still running would carry off one the player opens within it (a level tapped, a locked level's
  // notice), leaving it off the frame.
  PlaceX(playUI, 1000);
  for (SceneObject* o : {winGameUI, gameOverUI, levelLock, uiStartAd}) PlaceY(o, -1100);
  Tweens::DelayedCall(*this, 0.1f, [this] { SlideY(optionUI, -1100, 0.5f); });
}

void UIController::OpenGame() {
  if (!game) return;
  SetActive(fakeBlur, false);
  game->isInGame = true;
  SetActive(mainMenu, false);
  SetActive(demo, false);
  SetActive(playUI, true);
  game->setLevelText();
  Tweens::DelayedCall(*this, 0.1f, [this] {
    game->setLevelText();
    SlideX(playUI, 0, 0.3f);
    SlideX(selectLevel, -1000, 0.2f, [this] { LevelStart(); });
  });
}

void UIController::LockedLevel() {
  SetActive(levelLock, true);
  SetActive(fakeBlur, true);
  SlideY(levelLock, 0, 0.2f);
}

void UIController::Back() {
  SetActive(fakeBlur, false);
  SlideY(levelLock, -1100, 0.2f, [this] { SetActive(levelLock, false); });
}

void UIController::ShowLevelFailed() {
  if (game) game->start = false;
  if (levelFailedText && game)
    levelFailedText->SetText("Level " + std::to_string(game->level) + " could not be loaded.");
  SetActive(fakeBlur, true);
  SetActive(levelFailed, true);
  PlaceY(levelFailed, 0);
}

void UIController::CloseLevelFailed() {
  SetActive(levelFailed, false);
  SetActive(fakeBlur, false);
}

}  // namespace Trazel
