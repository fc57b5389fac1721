/*
 * Opens the light game's panels and keeps the clock, the tutorial line and the sliding main view
 * in step with them. A level is entered by setting PuzzleManager::LEVEL and then calling JoinGame,
 * which closes the chooser and has the puzzle set itself up. Panels and the puzzle are plain
 * pointers that may be null, and a null one is skipped.
 */
#include "games/light/UIController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/light/CanvasSize.hpp"
#include "games/light/GetMoreTime.hpp"
#include "games/light/LevelErrorPanel.hpp"
#include "games/light/LevelSelect.hpp"
#include "games/light/LoseComponent.hpp"
#include "games/light/PauseComponent.hpp"
#include "games/light/PuzzleManager.hpp"
#include "games/light/Rate.hpp"
#include "games/light/TimeCounting.hpp"
#include "games/light/WinComponent.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::Brenlow::Puzzle::UI {
using namespace engine;

Vec2 UIController::ScreenSize() const { return CanvasSize(*this); }

void UIController::StopClock() {
  if (puzzle) puzzle->StopClock();
}
void UIController::RunClock() {
  if (puzzle) puzzle->ResumeClock();
}

void UIController::SetCounting(int couting) {
  if (counting) counting->text = "Counting: " + std::to_string(couting);
}

void UIController::SetNameLevel(int level) {
  if (levelName) levelName->text = "Level: " + std::to_string(level);
  // Offered on level 4 at most once for this controller, and not at all once the player has
  // pressed Rate, since that stores the key.
  if (level == 4 && !Store::HasKey(PuzzleManager::kRateKey) && !isShowRate && rate) {
    rate->OnShow();
    isShowRate = true;
  }
}

namespace {
void HideTutorialLine() {
  if (auto* p = PuzzleManager::Instance()) p->ShowTutorialLine(false);
}
}  // namespace

void UIController::ShowWin() {
  HideTutorialLine();
  StopClock();
  if (winComponent) winComponent->OnShow();
}

void UIController::OnShowPause() {
  HideTutorialLine();
  StopClock();
  if (pauseComponent) pauseComponent->OnShow();
}

void UIController::OnShowLevelSelect() {
  StopClock();
  // The game moves one canvas width to the right to make room for the chooser; CloseLevelSelect
  // brings it back to 0.
  if (mainGame) Tweens::AnchorX(*mainGame, ScreenSize().x, 0.25f);
  if (levelSelect) levelSelect->OnShow();
}

void UIController::CloseLevelSelect() {
  if (levelSelect) levelSelect->OnClose();
  if (mainGame) Tweens::AnchorX(*mainGame, 0.f, 0.25f);
  RunClock();
}

// Takes no level number: whoever calls it must have set the level first, as the video reward below
// does.
void UIController::JoinGame() {
  StopClock();
  CloseLevelSelect();
  if (puzzle) puzzle->SetUp(true, false);
}

void UIController::JoinTutorialGame() {
  PuzzleManager::LEVEL(0);
  StopClock();
  CloseLevelSelect();
  if (puzzle) puzzle->SetUp(true, false);
}

// Unlike JoinGame, this passes replay as true and ads as false, and leaves the level as it is.
void UIController::ResetGame() {
  StopClock();
  if (puzzle) puzzle->SetUp(false, true);
}

void UIController::BackMENU() { HubServices::ReturnToHub(); }

void UIController::WatchVideoToSkipLevel() {
  // The video can outlive this screen, so the callback holds a checked reference instead of a bare
  // pointer. The level is raised only inside it, so merely opening the video skips nothing.
  Ref<UIController> self = *this;
  bool shown = ADSManager::Instance() &&
               ADSManager::Instance()->OpenRewardedAd({*this,
                                                       [self] {
                                                         if (!self) return;  // the game was left before the reward came
                                                         PuzzleManager::LEVEL(PuzzleManager::lv + 1);
                                                         self->JoinGame();
                                                       }},
                                                      true, false);
  // Also reached when there is no ad manager at all.
  if (!shown && Toast::Instance()) Toast::Instance()->Show("ADS is not available!");
}

void UIController::ShowGetMoreTime() {
  HideTutorialLine();
  if (getMoreTime) getMoreTime->OnShow();
}

void UIController::OnShowLose() {
  HideTutorialLine();
  if (loseComponent) loseComponent->OnShow();
}

void UIController::ShowLevelError(int level) {
  if (levelError) levelError->OnShow(level);
}

bool UIController::IsRateOpen() const { return rate && rate->shown; }

// Reads each panel's own shown flag, with a null panel counting as closed. A new panel that must
// hold the clock has to be added to this list, and has to clear its flag before it asks for the
// clock back, as Rate::OnClose does.
bool UIController::IsClockHeld() const {
  auto open = [](const auto* panel) { return panel && panel->shown; };
  return open(winComponent) || open(loseComponent) || open(getMoreTime) || open(pauseComponent) || open(levelSelect) ||
         open(rate) || open(levelError);
}

}  // namespace Quorvale::Brenlow::Puzzle::UI
