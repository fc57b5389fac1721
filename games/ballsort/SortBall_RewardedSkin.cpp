/*
 * Offers a ball skin in return for a rewarded ad. OnShow picks the skin and keeps two callbacks:
 * actionWin, the caller's own follow-up, and action, which applies the skin. Taking the offer
 * leads through the ad and a notice to both callbacks, while declining runs only actionWin. Both
 * ways end in OnClose, which plays the closing animation before it runs the callback it was given.
 */
#include "games/ballsort/SortBall_RewardedSkin.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/ballsort/SortBall_Data.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "games/ballsort/SortBall_PopupController.hpp"
#include "games/ballsort/SortBall_SoundManager.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/Toast.hpp"

namespace Quorvale::SortBall {

using engine::Tweens;

void SortBall_RewardedSkin::OnShow(REWARD_TYPE kind, std::function<void()> actionAfter) {
  type = kind;
  if (!data) data = &SortBall_Data::Catalogue();
  object().SetActive(true);
  if (skinBg) skinBg->SetActive(true);
  if (skinBall) skinBall->SetActive(true);
  if (SortBall_SoundManager::Instance()) SortBall_SoundManager::Instance()->RewardedSoundOn();
  if (skinBall) skinBall->transform().SetLocalScale(0.f);
  if (skinBg) skinBg->transform().SetLocalScale(0.f);
  // The first skin is the fallback when every one is already unlocked, so the list must not be
  // empty.
  skinName = data->listBalls.front().skinName;
  for (const auto& b : data->listBalls)
    if (!GM_Utils::IsUnlockItem(TypeItem::BALL_SB, b.skinName)) {
      skinName = b.skinName;
      break;
    }
  const SortBall_Data::Ball& skin = data->GetSkinBall(skinName);
  for (engine::Image* img : listBallsReward) img->SetSprite(skin.GetSkinBallByID(engine::Random::Range(0, 7)));
  actionWin = std::move(actionAfter);
  // The lambda holds its own copy of the name, so a later change to skinName does not alter what
  // this offer grants.
  std::string granted = skinName;
  action = [granted] { SortBall_GameManager::SetSkin(granted); };

  transform().SetLocalScale(0.f);
  for (engine::SceneObject* o : {bg, getItBtn, closeItBtn})
    if (o) o->transform().SetLocalScale(0.f);
  auto* headerRect = header ? header->GetComponent<engine::RectTransform>() : nullptr;
  // Parks the header left of its resting place by 1.7 screen widths, -1836 on a screen 1080 wide;
  // the sequence brings it back to 0.
  if (headerRect) headerRect->anchoredPosition.x = -static_cast<float>(engine::Screen::width()) * 1.7f;
  engine::Ref<SortBall_RewardedSkin> self(this);
  auto seq = Tweens::Sequence(&object());
  if (headerRect) seq.Append(Tweens::AnchorX(*headerRect, 0.f, 0.25f));
  if (bg) seq.Join(Tweens::Scale(bg->transform(), 1.f, 0.2f));
  if (skinBall) seq.Append(Tweens::Scale(skinBall->transform(), 1.f, 0.2f));
  if (getItBtn) seq.Append(Tweens::Scale(getItBtn->transform(), 1.f, 0.15f));
  // The close button comes last: with all parts set, the sequence takes 0.25 + 0.2 + 0.15 = 0.6 s
  // and the popup's own scaling 0.3 s, so the button starts to grow at 0.9 s.
  seq.OnComplete([self] {
    if (!self) return;
    Tweens::Scale(self->transform(), 1.f, 0.3f).OnComplete([self] {
      if (self && self->closeItBtn) Tweens::Scale(self->closeItBtn->transform(), 1.f, 0.2f);
    });
  });
}

void SortBall_RewardedSkin::GetItButton() {
  engine::Ref<SortBall_RewardedSkin> self(this);
  bool ok = ADSManager::Instance() &&
            ADSManager::Instance()->OpenRewardedAd({*this,
                                                    [self] {
                                                      if (!self || !self->popupController) return;
                                                      self->popupController->ShowNotify("You got new SKIN!!",
                                                                                        {*self, [self] {
                                                                                           if (!self) return;
                                                                                           if (self->actionWin)
                                                                                             self->actionWin();
                                                                                           // The caller's follow-up has already run here,
                                                                                           // before the closing animation; the skin is applied
                                                                                           // after it.
                                                                                           self->OnClose(self->action);
                                                                                         }});
                                                    }},
                                                   false, false);
  // Reached with no ad manager or when the ad does not open; the popup stays up, so the player can
  // try again or close it.
  if (!ok && Toast::Instance()) Toast::Instance()->Show("ADS is not available");
}

void SortBall_RewardedSkin::CloseItButton() { OnClose(actionWin); }

void SortBall_RewardedSkin::OnClose(std::function<void()> callbacks) {
  engine::Ref<SortBall_RewardedSkin> self(this);
  auto seq = Tweens::Sequence(&object());
  // Everything is inserted at time 0, so the parts leave together and the header's 0.25 s, the
  // longest, sets the length.
  if (auto* headerRect = header ? header->GetComponent<engine::RectTransform>() : nullptr)
    seq.Insert(0.f, Tweens::AnchorX(*headerRect, -static_cast<float>(engine::Screen::width()) * 1.7f, 0.25f));
  for (engine::SceneObject* o : {bg, skinBall})
    if (o) seq.Insert(0.f, Tweens::Scale(o->transform(), 0.f, 0.2f));
  for (engine::SceneObject* o : {getItBtn, closeItBtn})
    if (o) seq.Insert(0.f, Tweens::Scale(o->transform(), 0.f, 0.15f));
  // The callback is captured by value because it runs after OnClose has returned. It may also
  // destroy the popup, so self is checked after the call.
  seq.OnComplete([self, callbacks] {
    if (callbacks) callbacks();
    if (self) self->object().SetActive(false);
  });
}

}  // namespace Quorvale::SortBall
