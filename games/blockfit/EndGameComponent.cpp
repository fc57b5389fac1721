/*
 * Opens the end panel for a lost game and closes it again. OnShow fills in the scores and shrinks
 * the buttons, then a delayed call pops them in; Replay clears isShow, so the next game can open
 * the panel again.
 */
#include "games/blockfit/EndGameComponent.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Text.hpp"
#include "games/blockfit/BlockFitHub.hpp"
#include "games/blockfit/BoardManager.hpp"
#include "games/blockfit/JewelSound.hpp"
#include "games/blockfit/UIController.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::BlockFit {
using namespace engine;

void EndGameComponent::OnShow() {
  // Several lose checks can be pending for one game, so a second call must not report the loss or
  // play the sound again.
  if (isShow) return;
  GM_Firebase::Firebase_OnLoseGame(BoardManager::kAnalyticsName, 0);
  isShow = true;
  object().SetActive(true);
  if (JewelSound* s = JewelSound::Instance()) s->PlayVFX(s->loseGame);
  BoardManager* bm = BoardManager::Instance();
  if (scoreCurrent) scoreCurrent->SetText(std::to_string(bm ? bm->SCORE() : 0));
  if (scoreBest) scoreBest->SetText(std::to_string(Store::GetInt(BoardManager::GAME)));
  for (Transform* b : Zumbrin_Buttons) b->SetLocalScale(0.f);
  if (content) content->SetActive(true);
  if (textParent) textParent->SetActive(false);
  int round = bm ? bm->round() : 0;
  Ref<EndGameComponent> self(this);
  Tweens::DelayedCall(*this, kButtonsDelay, [self, round] {
    BoardManager* b = BoardManager::Instance();
    // A replay raises the round, so a late call from the old game is dropped even if the panel is
    // open again.
    if (!self || !self->isShow || (b && b->round() != round)) return;
    if (self->textParent) self->textParent->SetActive(true);
    auto seq = Tweens::Sequence(&self->object());
    // Appended scales run one after another: three buttons take 0.6 s after the delay.
    for (Transform* button : self->Zumbrin_Buttons) seq.Append(Tweens::Scale(*button, 1.f, 0.2f));
  });
}

void EndGameComponent::Replay() {
  isShow = false;
  if (BoardManager* bm = BoardManager::Instance()) bm->ReplayGame();
  if (content) content->SetActive(false);
  if (textParent) textParent->SetActive(false);
  object().SetActive(false);
}

void EndGameComponent::Home() { ReturnToHub(); }

void EndGameComponent::Share() {
  if (BoardManager* bm = BoardManager::Instance(); bm && bm->ui) bm->ui->Share();
}

}  // namespace Quorvale::BlockFit
