/*
 * Runs the win popup from reward to exit. OnShow pays the coins, slides the panel up and then lets
 * AnimateStarList pop the stars. Next, Replay and Home all leave through OnClose, which runs their
 * action only once the panel has slid out and the popup is inactive. The closing_ flag lets one
 * such action through per opening, and OnShow clears it.
 */
#include "games/unblock/Unblock_WinPopup.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/unblock/Unblock_GameManager.hpp"
#include "games/unblock/Unblock_HubLink.hpp"
#include "games/unblock/Unblock_SoundManager.hpp"
#include "hub/services/GM_Utils.hpp"

namespace Quorvale::Unblock {
using namespace engine;

float Unblock_WinPopup::HiddenY() const {
  // The screen's height in the canvas's units, so the panel starts wholly below the screen.
  float scale = 1.f;
  if (containerUI)
    if (Canvas* c = containerUI->canvas()) scale = c->scaleFactor();
  // On a screen 2400 pixels high with a canvas scale of 1.25 this gives -1920. A scale of zero or
  // less counts as 1, which avoids a division by zero.
  return -static_cast<float>(Screen::height()) / (scale > 0 ? scale : 1.f);
}

void Unblock_WinPopup::OnShow() {
  HubLink::OnWinGame(Unblock_GameManager::kAnalyticsName, Unblock_GameManager::LevelCurrent());
  // Paid before the total is written below, so the number shown already includes this win.
  GM_Utils::AddCoins(kWinCoins);
  if (coinUser) coinUser->text = std::to_string(GM_Utils::coin);
  if (coinGameState) coinGameState->text = "+" + std::to_string(kWinCoins);
  closing_ = false;
  // OnVideoClicked switches the button off after a reward, so each win has to switch it on again.
  if (videoButton) videoButton->interactable = true;
  object().SetActive(true);
  for (Transform* star : starList) star->SetLocalScale(0.f);
  // Without a panel there is no slide to wait for, and the stars stay at zero scale.
  if (!containerUI) return;
  Tweens::Kill(containerUI);
  containerUI->anchoredPosition.y = HiddenY();
  Tweens::AnchorY(*containerUI, 0, kSlideSeconds).OnComplete([this] { AnimateStarList(); });
}

void Unblock_WinPopup::AnimateStarList() {
  auto seq = Tweens::Sequence(&object());
  for (size_t k = 0; k < starList.size(); ++k) {
    Transform* star = starList[k];
    star->SetLocalScale(0.f);
    const int bell = static_cast<int>(k);
    // Each star waits for the one before it, so with three stars the bells ring 0.3, 0.6 and 0.9
    // seconds after the slide ends. The index is copied because the bell rings long after the loop
    // is over.
    seq.Append(Tweens::Scale(*star, 1.f, kStarSeconds).OnComplete([bell] {
      if (auto* sound = Unblock_SoundManager::Instance()) sound->BellSound(bell);
    }));
  }
}

void Unblock_WinPopup::OnClose(std::function<void()> ac) {
  // A second press during the slide is ignored, along with its action, so a double tap on Next
  // cannot skip a level.
  if (closing_) return;
  closing_ = true;
  auto stars = Tweens::Sequence(&object());
  for (Transform* star : starList) {
    Tweens::Kill(star);
    star->SetLocalScale(0.f);
    stars.Join(Tweens::Scale(*star, 0.f, 0.1f));
  }
  auto done = [this, ac = std::move(ac)] {
    // The popup is switched off before the action runs, so the next level is set up with it
    // already gone.
    object().SetActive(false);
    if (ac) ac();
  };
  if (!containerUI) {
    done();
    return;
  }
  Tweens::Kill(containerUI);
  Tweens::AnchorY(*containerUI, HiddenY(), kSlideSeconds).OnComplete(done);
}

void Unblock_WinPopup::OnNextButtonClicked() {
  // Past the last level of the table the next one is the table's wrap to its first board, so the
  // player always has a level to go on with.
  OnClose([] {
    Unblock_GameManager::LevelCurrent(Unblock_GameManager::LevelCurrent() + 1);
    if (auto* gm = Unblock_GameManager::Instance()) gm->SetUp(true, false);
  });
}

void Unblock_WinPopup::OnReplayButtonClicked() {
  OnClose([] {
    if (auto* gm = Unblock_GameManager::Instance()) gm->SetUp(true, false);
  });
}

void Unblock_WinPopup::OnVideoClicked() {
  // The reward arrives on a later frame, and only while this popup is still there.
  Ref<Unblock_WinPopup> self(this);
  const bool shown = HubLink::OpenRewardedAd({*this, [self] {
                                                GM_Utils::AddCoins(kVideoCoins);
                                                if (!self) return;
                                                if (self->coinGameState)
                                                  self->coinGameState->text =
                                                      "+" + std::to_string(kWinCoins + kVideoCoins);
                                                if (self->coinUser)
                                                  self->coinUser->text = std::to_string(GM_Utils::coin);
                                                // One doubling per win.
                                                if (self->videoButton) self->videoButton->interactable = false;
                                              }});
  // A false answer means no advertisement opened; the button stays usable for another try.
  if (!shown) HubLink::ShowToast(HubLink::kNoAdsText);
}

void Unblock_WinPopup::OnHomeClicked() {
  OnClose([] { HubLink::ReturnToHub(); });
}

}  // namespace Quorvale::Unblock
