/*
 * Runs what follows an attempt: win and lose screens that report the result and animate themselves
 * in, a pin-skin offer, and small button, timer and camera helpers. Win and lose latch on isShow,
 * so their entry work runs once until OnClose. They are left through Splash, which covers the
 * level, closes the end screens under the cover and then asks the game manager for the next level
 * or a replay. What an ad earns is given in the ad's callback, which first checks that its screen
 * still exists.
 */
#include "games/pinpull/PB_Screens.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pinpull/PB_GameController.hpp"
#include "games/pinpull/PB_GameManager.hpp"
#include "games/pinpull/PB_Loading.hpp"
#include "games/pinpull/PB_PigController.hpp"
#include "games/pinpull/PB_SoundManager.hpp"
#include "games/pinpull/PB_Utils.hpp"
#include "games/pinpull/PinPullServices.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/SortBall_Popup.hpp"

namespace Quorvale::PinPull {

namespace {
void Zero(const engine::Ref<engine::SceneObject>& o) {
  if (o) o->transform().SetLocalScale(0.f);
}
// Needs an object that is set, unlike Zero; the callers test it first.
engine::Tween Grow(const engine::Ref<engine::SceneObject>& o, float d) {
  return engine::Tweens::Scale(o->transform(), 1.f, d);
}
void PickSticker(engine::Image* sticker, const std::vector<std::string>& sprites) {
  if (!sticker) return;
  // Pick gives null when there is nothing to choose from, and the sticker then keeps the sprite it
  // has.
  if (const std::string* s = engine::Random::Pick(sprites)) {
    sticker->SetSprite(*s);
    sticker->SetNativeSize();
  }
  sticker->transform().SetLocalScale(0.f);
}
void ShowLevel(engine::Text* label) {
  if (label) label->SetText("LEVEL " + std::to_string(PB_Utils::levelName));
}
// Under the splash: every end screen closed, then `next` (the next level or the replay).
void Splash(const PB_ScreenWays& ways, void (PB_GameManager::*next)()) {
  if (!ways.splash) return;
  // closeAll is copied into the callback, so it does not depend on the screen that asked, which
  // may be closed by the time it runs.
  ways.splash([closeAll = ways.closeAll, next] {
    if (closeAll) closeAll();
    if (PB_GameManager* gm = PB_GameManager::Instance()) (gm->*next)();
  });
}
}  // namespace

void ShowPopup(engine::SceneObject& popup, const std::string& text, engine::Bound<void()> then) {
  if (auto* p = popup.GetComponent<SortBall::SortBall_Popup>()) {
    p->OnShow(text, std::move(then));
    return;
  }
  // A plain panel: shown with its message; the caller's action runs when the panel is hidden again.
  if (!text.empty())
    if (auto* t = popup.GetComponentInChildren<engine::Text>(true)) t->SetText(text);
  popup.SetActive(true);
  then();
}

// ---- win

void PB_Win::OnShow() {
  // A repeated OnShow while the screen is open must not pay the 20 coins or report the win again.
  if (!isShow) {
    PinPullServices::OnWinGame(PB_Utils::level);
    if (PB_SoundManager* s = PB_SoundManager::Instance()) s->WinUISound();
    object().SetActive(true);
    PickSticker(sticker.get(), stickerSprite);
    Zero(FrameImage);
    Zero(buttonNext);
    Zero(buttonPlayVideo);
    if (coin) coin->transform().SetLocalScale(0.f);
    GM_Utils::AddCoins(20);
    ShowPaid(20);
    ShowLevel(levelLabel.get());
    if (skeletonGraphic) PB_PigController::PlayState(*skeletonGraphic, PB_PigController::WIN, true, 1.f, false);
    if (FrameImage) {
      FrameImage->transform().SetLocalEulerAngles({0, 0, 270});
      auto seq = engine::Tweens::Sequence(&object());
      // Append waits for what came before, Join runs beside the last appended step. With all parts
      // present the frame turns and grows from 0 to 0.5 s, the sticker follows until 0.8 s, then
      // the coin grows until 1.8 s while the buttons are done at 1.3 s.
      seq.Append(engine::Tweens::Rotate(FrameImage->transform(), 0.f, 0.5f)).Join(Grow(FrameImage, 0.5f));
      if (sticker) seq.Append(engine::Tweens::Scale(sticker->transform(), 1.f, 0.3f));
      if (coin) seq.Append(engine::Tweens::Scale(coin->transform(), 1.f, 1.f));
      if (buttonNext) seq.Join(Grow(buttonNext, 0.5f));
      if (buttonPlayVideo) seq.Join(Grow(buttonPlayVideo, 0.5f));
    }
  }
  isShow = true;
}

// The text says what this win paid, so a new win does not show the last one's videos.
void PB_Win::ShowPaid(int coins) {
  paid = coins;
  if (coin) coin->SetText("x" + std::to_string(coins));
}

void PB_Win::OnClose() {
  isShow = false;
  object().SetActive(false);
}

void PB_Win::Next() {
  engine::Tweens::DelayedCall(*this, 0.1f, [ways = ways] { Splash(ways, &PB_GameManager::NextLevel); });
}

void PB_Win::PlayVideo() {
  engine::Ref<PB_Win> self(this);
  PinPullServices::OpenRewardedAd({*this,
                                   [self] {
                                     if (!self) return;
                                     engine::Tweens::DelayedCall(*self, 0.1f, [self] {
                                       GM_Utils::AddCoins(20);
                                       // The win itself paid 20, so the first video makes the text
                                       // x40 and a second one x60.
                                       self->ShowPaid(self->paid + 20);
                                     });
                                   }},
                                  true, false);
}

// ---- lose

void PB_Lose::OnShow() {
  if (!isShow) {
    PinPullServices::OnLoseGame(PB_Utils::level);
    object().SetActive(true);
    PickSticker(sticker.get(), stickerSprite);
    ShowLevel(levelLabel.get());
    if (skeletonGraphic) {
      // The pig as it lost: the reaction states loop their window, any other plays once.
      std::string state = PB_PigController::ANGRY;
      // The state is read from the level's pig while it is still there; without a controller or
      // pig the screen shows the angry one.
      if (PB_GameController* gc = PB_GameController::Instance())
        if (gc->pig) state = gc->pig->GetCurrentState();
      PB_PigController::PlayState(*skeletonGraphic, state, true, 1.f, false);
      if (reasonLabel) reasonLabel->SetText(Reason(state));
    }
    Zero(buttonReplay);
    Zero(buttonSkip);
    Zero(FrameImage);
    if (FrameImage) {
      FrameImage->transform().SetLocalEulerAngles({0, 0, 270});
      auto seq = engine::Tweens::Sequence(&object());
      seq.Append(engine::Tweens::Rotate(FrameImage->transform(), 0.f, 0.5f)).Join(Grow(FrameImage, 0.5f));
      if (sticker) seq.Append(engine::Tweens::Scale(sticker->transform(), 1.f, 0.3f));
      // The skip button opens a new step after the sticker, and the replay button grows beside it,
      // from 0.8 to 1.3 s when every part is present.
      if (buttonSkip) seq.Append(Grow(buttonSkip, 0.5f));
      if (buttonReplay) seq.Join(Grow(buttonReplay, 0.5f));
    }
  }
  isShow = true;
}

// Every state other than bomb and ice gets the hungry line, so a pig that was idle or chewing at
// the loss is covered too.
std::string PB_Lose::Reason(const std::string& state) {
  if (state == PB_PigController::BOMB) return "Boom! Keep bombs away from the pig.";
  if (state == PB_PigController::ICE) return "Brrr! Ice froze the pig.";
  return "The pig is still hungry!";
}

void PB_Lose::OnClose() {
  isShow = false;
  object().SetActive(false);
}

// Skipping the level is earned by the ad: the move to the next level hangs on its callback alone,
// and until then the screen stays as it is.
void PB_Lose::Next() {
  engine::Ref<PB_Lose> self(this);
  PinPullServices::OpenRewardedAd(
      {*this,
       [self] {
         if (!self) return;
         engine::Tweens::DelayedCall(*self, 0.1f, [ways = self->ways] { Splash(ways, &PB_GameManager::NextLevel); });
       }},
      true, false);
}

void PB_Lose::ReplayGame() {
  engine::Tweens::DelayedCall(*this, 0.1f, [ways = ways] { Splash(ways, &PB_GameManager::ResetLevel); });
}

// ---- pin-skin offer

void PB_Rewarded::OnShow(std::function<void()> win) {
  actionWin = std::move(win);
  object().SetActive(true);
  // Comes before SetAnimation, which slides the pin in from the place set here.
  SetPinSkin();
  SetAnimation();
}

// Offers the first skin still locked: with 0 and 1 unlocked and 2 locked it is 2. When all are
// unlocked it is a random one, and with no catalogue currentSpin stays -1, which the reward
// callback refuses.
void PB_Rewarded::SetPinSkin() {
  currentSpin = -1;
  PB_Loading* loading = PB_Loading::Instance();
  int count = loading ? static_cast<int>(loading->pinSkin.size()) : 0;
  for (int id = 0; id < count; ++id)
    if (!GM_Utils::IsUnlockItem(TypeItem::PIN_PB, std::to_string(id))) {
      currentSpin = id;
      break;
    }
  if (currentSpin < 0 && count > 0) currentSpin = engine::Random::Range(0, count);
  if (!pinSkin || !loading) return;
  pinSkin->sprite = loading->GetPinSkin(currentSpin);
  if (engine::RectTransform* rt = pinSkin->transform().rect()) {
    // The width is kept and the height follows the sprite at 100 interface units per world unit,
    // so a sprite 2.5 units high gets 250.
    if (pinSkin->sprite) rt->sizeDelta = {rt->sizeDelta.x, pinSkin->sprite->worldSize().y * 100.f};
    // Parked one screen width to the side, out of view until its slide to 0.
    rt->anchoredPosition = {static_cast<float>(engine::Screen::width()), rt->anchoredPosition.y};
  }
}

void PB_Rewarded::SetAnimation() {
  // The parts come in one after another: header until 0.25 s, background 0.45, skeleton 0.65, pin
  // 0.9, get button 1.0 and close button 1.4 when all are present. A missing part takes no time,
  // so the rest move up.
  auto seq = engine::Tweens::Sequence(&object());
  if (skeleton) skeleton->transform().SetLocalScale(0.f);
  if (getIt) getIt->transform().SetLocalScale(0.f);
  if (closeIt) closeIt->transform().SetLocalScale(0.f);
  if (header)
    if (engine::RectTransform* rt = header->transform().rect()) {
      rt->anchoredPosition = {-1.5f * static_cast<float>(engine::Screen::width()), rt->anchoredPosition.y};
      seq.Append(engine::Tweens::AnchorX(*rt, 0.f, 0.25f));
    }
  if (background) seq.Append(engine::Tweens::Scale(background->transform(), 1.f, 0.2f));
  if (skeleton) seq.Append(engine::Tweens::Scale(skeleton->transform(), 1.f, 0.2f));
  if (pinSkin)
    if (engine::RectTransform* rt = pinSkin->transform().rect()) seq.Append(engine::Tweens::AnchorX(*rt, 0.f, 0.25f));
  if (getIt) seq.Append(engine::Tweens::Scale(getIt->transform(), 1.f, 0.1f));
  if (closeIt) seq.Append(engine::Tweens::Scale(closeIt->transform(), 1.f, 0.4f));
}

void PB_Rewarded::OnClose() {
  object().SetActive(false);
  if (actionWin) {
    // Taken out and cleared before the call, so the action runs once per OnShow even if it closes
    // the offer again. It runs whether the skin was taken or declined.
    auto a = std::move(actionWin);
    actionWin = nullptr;
    a();
  }
}

void PB_Rewarded::GetRewardedBtnClicked() {
  engine::Ref<PB_Rewarded> self(this);
  bool shown =
      PinPullServices::OpenRewardedAd({*this,
                                       [self] {
                                         if (!self || self->currentSpin < 0) return;
                                         PB_Utils::SetSkinPin(std::to_string(self->currentSpin));
                                         auto then = [self] {
                                           if (PB_SoundManager* s = PB_SoundManager::Instance()) s->GetSkin();
                                           // Checked again because the popup may call this later,
                                           // when the offer could be gone.
                                           if (self) self->OnClose();
                                         };
                                         if (self->popup)
                                           ShowPopup(*self->popup, "Congrat!\nYou Get This Skin!!!", {*self, then});
                                         else
                                           then();
                                       }},
                                      true, false);
  // The offer stays open behind the message, so the player can try again or close it.
  if (!shown && popup) ShowPopup(*popup, "ADS not available", nullptr);
}

// ---- helpers

void PB_AnimationButton::OnPointerClick(engine::PointerEventData&) {
  // The click also reaches this handler when the button is disabled, so that is checked here; an
  // object with no button still gets the effect.
  if (auto* b = object().GetComponent<engine::Button>(); b && !b->IsInteractable()) return;
  Press();
}

void PB_AnimationButton::Press() {
  if (PB_SoundManager* s = PB_SoundManager::Instance()) s->ButtonClickedSound();
  engine::Ref<PB_AnimationButton> self(this);
  engine::Tweens::Scale(transform(), 1.1f, 0.05f).OnComplete([self] {
    if (self) engine::Tweens::Scale(self->transform(), 1.f, 0.05f);
  });
}

// Stops the press effect from running on while the button is hidden.
void PB_AnimationButton::OnDisable() { engine::Tweens::Kill(&transform()); }

void PB_SetActive::OnEnable() {
  engine::Ref<PB_SetActive> self(this);
  engine::Tweens::DelayedCall(*this, 2.f, [self] {
    if (self) self->object().SetActive(false);
  });
}

float PB_CameraScreen::OrthographicSize(float width, float height) {
  float a = width / height;
  // Up to 9:16 the visible width is held at 10.8 units: 1080x2400 has a = 0.45 and gives 12, and 2
  // x 12 x 0.45 is 10.8. At 0.5625 the formula gives 9.6, so it meets the fixed height used for
  // wider screens without a jump.
  return a <= 0.5625f ? 10.8f / (2.f * a) : 9.6f;
}

void PB_CameraScreen::Start() {
  auto fit = [](engine::Camera& cam) {
    cam.orthographicSize =
        OrthographicSize(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  };
  if (auto* cam = object().GetComponent<engine::Camera>()) {
    fit(*cam);
    // Left with the camera so that the same fit can be applied again for another screen size.
    cam->fitToScreen = fit;
  }
}

}  // namespace Quorvale::PinPull
