/*
 * Opens and closes the message popups and the two end screens by sliding their panels with tweens.
 * A panel is placed above the screen and drops to its rest, and on closing leaves downwards, with
 * its object switched off only when the slide ends. The end screens use isShow to ignore a second
 * OnShow while open; OnDisable clears it. Replay, Revive and NextPlay then hand control back to
 * the board.
 */
#include "games/tripletile/Popup.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/tripletile/Board.hpp"
#include "games/tripletile/GoalTarget.hpp"
#include "games/tripletile/MergeEffect.hpp"
#include "games/tripletile/PoolingSystem.hpp"
#include "games/tripletile/SoundManager.hpp"
#include "games/tripletile/rules/TileLevel.hpp"
#include "hub/services/GM_Firebase.hpp"

namespace Quorvale::Tesselot {
using namespace engine;

namespace {
void HideHand() {
  if (Board* b = Board::Instance())
    if (b->handTutorial) b->handTutorial->object().SetActive(false);
}
// Without a board, the level is reported as 1.
int CurrentLevel() { return Board::Instance() ? Board::Instance()->pLevel() : 1; }
}  // namespace

void Popup::OnShow() {
  object().SetActive(true);
  if (!content) return;
  // A slide still running from Close would otherwise fight the new drop over the same position.
  Tweens::Kill(content);
  content->anchoredPosition = {0, 1000};
  Tweens::AnchorY(*content, 0, 0.5f).SetEase(Ease::OutBounce);
}

void Popup::Close() {
  if (!content) {
    object().SetActive(false);
    return;
  }
  // The callback runs half a second later, so it holds a Ref and checks that the popup still
  // exists.
  Ref<Popup> self(this);
  Tweens::AnchorY(*content, -1500, 0.5f).OnComplete([self] {
    if (self) self->object().SetActive(false);
  });
}

void WinComponent::OnShow() {
  if (isShow) return;
  HideHand();
  isShow = true;
  if (SoundManager* s = SoundManager::Instance()) s->PlayVFX(s->Tesselot_win);
  GM_Firebase::Firebase_OnWinGame("tesselot", CurrentLevel());
  object().SetActive(true);
  if (levelText) levelText->SetText(LevelText(CurrentLevel()));
  // The button starts at scale zero and grows after 0.75 s, well after the banner's 0.25 s slide
  // has ended.
  if (buttonNextPlay) buttonNextPlay->transform().SetLocalScale(0.f);
  if (banner) banner->anchoredPosition = {0, 1000};
  if (auto* e = dynamic_cast<MergeEffect*>(winEffect)) {
    e->object().SetActive(true);
    e->Play();
  }
  if (banner) Tweens::AnchorY(*banner, kBannerY, 0.25f);
  WaitForAction(0.75f, [this] {
    if (buttonNextPlay) Tweens::Scale(buttonNextPlay->transform(), 1.f, 0.25f).SetEase(Ease::OutBounce);
  });
}

void WinComponent::WaitForAction(float time, std::function<void()> action) {
  Tweens::DelayedCall(*this, time, [action] {
    // Calling an empty std::function throws, so an empty action is skipped.
    if (action) action();
  });
}

void WinComponent::NextPlay() {
  object().SetActive(false);
  if (Board* b = Board::Instance()) b->NextLevel();
}

void LoseComponent::OnShow() {
  if (isShow) return;
  HideHand();
  Board* b = Board::Instance();
  // The revive button is hidden only when a board exists and its rules refuse another slot.
  if (revive) revive->SetActive(!(b && !b->game().CanAddSlot()));
  isShow = true;
  GM_Firebase::Firebase_OnLoseGame("tesselot", CurrentLevel());
  if (SoundManager* s = SoundManager::Instance()) s->PlayVFX(s->Tesselot_lose);
  object().SetActive(true);
  if (!content) return;
  Tweens::Kill(content);
  content->anchoredPosition = {0, 1000};
  Tweens::AnchorY(*content, 0, 0.5f).SetEase(Ease::OutBounce);
}

void LoseComponent::Replay() {
  Ref<LoseComponent> self(this);
  auto done = [self] {
    if (!self) return;
    self->object().SetActive(false);
    // The pool takes its tiles back before GenerateLevel, so the new level starts from the pool's
    // first tile.
    if (PoolingSystem* p = PoolingSystem::Instance()) p->ResetPool();
    if (Board* b = Board::Instance()) b->GenerateLevel();
  };
  if (content)
    Tweens::AnchorY(*content, -1500, 0.5f).OnComplete(done);
  else
    done();
}

void LoseComponent::Revive() {
  Board* b = Board::Instance();
  GoalTarget* tray = b ? b->goalPanel : nullptr;
  if (!tray) return;
  Ref<LoseComponent> self(this);
  // The advertisement is asked for first; the screen leaves only with the reward, since a full tray
  // without the eighth slot leaves nothing to tap.
  tray->AddNewSlot([self] {
    if (!self) return;
    // Cleared at once rather than on disable, so a new loss during the half-second slide can open
    // the screen again.
    self->isShow = false;
    if (SoundManager* s = SoundManager::Instance()) s->PlayVFX(s->Tesselot_reward);
    auto done = [self] {
      if (self) self->object().SetActive(false);
    };
    if (self->content)
      Tweens::AnchorY(*self->content, -1500, 0.5f).OnComplete(done);
    else
      done();
  });
}

}  // namespace Quorvale::Tesselot
