/*
 * Moves the game between play, level select and its dialogs by sliding and activating panels;
 * GameManager's start says whether play runs, isInGame whether the player is on the play screen.
 * Start enters through OnJoinGameNow, whose delayed LevelStart builds the board. OnWinGame opens
 * the win panel and raises the level, and CloseWinGame then builds the next board or, past the
 * last level, shows the coming-soon dialog. Many steps run as calls delayed on this controller, so
 * start can change later than the press that caused it.
 */
#include "games/dotpath/UIController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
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

// Without a panel or a RectTransform on it nothing slides and done is dropped, so a step chained
// on the slide's end, such as the deactivation in Close, does not happen.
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
    // A slide still running on the panel would overwrite the position set here, so it is ended
    // first.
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

void UIController::Open(SceneObject* dialog, float seconds) {
  SetActive(dialog, true);
  SlideY(dialog, 0, seconds);
}

void UIController::Close(SceneObject* dialog, float y, float seconds) {
  SlideY(dialog, y, seconds, [this, dialog] { SetActive(dialog, false); });
}

bool UIController::AnyDimmedDialogOpen() const {
  for (SceneObject* d :
       {winGameUI, commingSoon, optionUI, levelLock, levelFailed, uiStartAd, endAds, rateMe, notAvailableAds}) {
    RectTransform* rt = d && d->activeInHierarchy() ? d->GetComponent<RectTransform>() : nullptr;
    if (!rt) continue;
    // Being active is not enough: ClickToShowOption, for one, activates its dialog 0.2 seconds
    // before sliding it in. Testing the middle of the rectangle brings the dim only once the
    // dialog is well into the frame.
    const Vec2 c = rt->ScreenRect().center();
    if (c.x >= 0 && c.y >= 0 && c.x <= static_cast<float>(Screen::width()) &&
        c.y <= static_cast<float>(Screen::height()))
      return true;
  }
  return false;
}

void UIController::LateUpdate() {
  const bool dim = AnyDimmedDialogOpen();
  if (fakeBlur && fakeBlur->activeSelf() != dim) fakeBlur->SetActive(dim);
}

// Used as a dialog closes: play resumes only on the play screen, and a close pressed on the level
// select leaves start as it is.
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
  // A board that cannot be built ends the start here, with play held by ShowLevelFailed. Otherwise
  // start is set last, after the board, line and text are ready.
  if (!board->GenerateRandom()) {
    ShowLevelFailed();
    return;
  }
  board->ResetScaleBG();
  if (line) line->ResetLine();
  // Levels 1 and 2 open with the hint line running; the tutorial text belongs to level 1 alone.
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
  if (confetti) {
    confetti->SetActive(false);
    confetti->SetActive(true);
  }
  if (line) line->StopHint();
  Open(winGameUI, 0.2f);
  // The level may step one past the last, which CloseWinGame takes as the sign that none is left:
  // with levelMax 50, winning level 50 gives 51, and 51 > 50 leads to the coming-soon dialog. From
  // 51 it rises no further.
  if (game->level <= game->levelMax) {
    game->setLevelText();
    game->level += 1;
  }
}

void UIController::CloseWinGame() {
  if (!game) return;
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
      // The next board is built after both bar moves, 0.4 seconds in, when the 0.2-second slide of
      // the win panel is over. Without a bar it is built at once.
      Tweens::Sequence(&object())
          .Append(Tweens::AnchorY(*bar, 300, 0.2f))
          .Append(Tweens::AnchorY(*bar, -40.5f, 0.2f))
          .AppendCallback(next);
    } else {
      next();
    }
    Close(winGameUI, -1100, 0.2f);
  });
}

void UIController::OpenCommingSoon() { Open(commingSoon, 0.3f); }

void UIController::CloseCommingSoon() {
  Tweens::DelayedCall(*this, 0.2f, [this] {
    Close(commingSoon, -1200, 0.3f);
    ClickToMenu();
  });
}

void UIController::ClickToMenu() {
  if (SoundManager* s = SoundManager::Instance()) s->StopBackgroundMusic();
  HubLink::ReturnToHub();
}

void UIController::ClickToShowOption() {
  SetActive(optionUI, true);
  // Opened whole in its step: a close pressed before it may have put the dialog away meanwhile.
  Tweens::DelayedCall(*this, 0.2f, [this] {
    Open(optionUI, 0.2f);
    // Play is held in this step, not at the press. Resume and restart wait the same 0.2 seconds,
    // so when one is pressed later its step also comes later, and start ends up true.
    if (game) game->start = false;
  });
  if (game) game->setLevelText();
}

void UIController::ResumeGame() {
  Tweens::DelayedCall(*this, 0.2f, [this] {
    if (game) game->start = true;
    Close(optionUI, -1100, 0.2f);
  });
  if (game) game->setLevelText();
}

void UIController::RestartGame() {
  Tweens::DelayedCall(*this, 0.2f, [this] {
    if (game) game->start = true;
    Close(optionUI, -1100, 0.2f);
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
  // The play screen's steps still to come (a dialog opening, a resume) belong to the screen left.
  Tweens::Kill(this);
  // With isInGame false, a dialog closed from now on cannot set play running through
  // InputBackIfInGame.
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
  for (SceneObject* o :
       {playUI, gameOverUI, winGameUI, levelLock, uiStartAd, levelFailed, optionUI, rateMe, endAds, notAvailableAds})
    SetActive(o, false);
  // The closed screens go to their places at once: sliding them there would show nothing, and a slide
  // still running would carry off one the player opens within it (a level tapped, a locked level's
  // notice), leaving it off the frame.
  PlaceX(playUI, 1000);
  for (SceneObject* o : {winGameUI, gameOverUI, levelLock, uiStartAd, optionUI, rateMe, notAvailableAds})
    PlaceY(o, -1100);
  PlaceY(endAds, -1200);
}

void UIController::OpenGame() {
  if (!game) return;
  game->isInGame = true;
  SetActive(mainMenu, false);
  SetActive(demo, false);
  SetActive(playUI, true);
  game->setLevelText();
  Tweens::DelayedCall(*this, 0.1f, [this] {
    game->setLevelText();
    SlideX(playUI, 0, 0.3f);
    // LevelStart waits for the end of this slide because it hides the level select. It comes 0.1 +
    // 0.2 = 0.3 seconds after the press, while the play screen still has 0.1 seconds to slide.
    SlideX(selectLevel, -1000, 0.2f, [this] { LevelStart(); });
  });
}

void UIController::LockedLevel() { Open(levelLock, 0.2f); }

void UIController::Back() { Close(levelLock, -1100, 0.2f); }

void UIController::ShowLevelFailed() {
  if (game) game->start = false;
  if (levelFailedText && game)
    levelFailedText->SetText("Level " + std::to_string(game->level) + " could not be loaded.");
  SetActive(levelFailed, true);
  PlaceY(levelFailed, 0);
}

void UIController::CloseLevelFailed() { SetActive(levelFailed, false); }

}  // namespace Trazel
