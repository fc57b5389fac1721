/*
 * Animates popups open and shut, finds them by id, and runs the permissions, settings and rating
 * popups. PopupController::Show looks a popup up and hands it the data and the closing callback;
 * Popup::Show then animates it in and lets the subclass fill itself through OnShowing. Hide
 * reverses the animation and reports to the callback. isShowing pairs the two, so a Hide without a
 * Show does nothing.
 */
#include "games/pixel/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/Device.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/pixel/PaintSounds.hpp"
#include "games/pixel/Tween.hpp"
#include "games/pixel/Utils.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/HubServices.hpp"

namespace Quorvale::PixelArt {
using namespace engine;

void Popup::KillOwnTweens() {
  if (background) Tween::RemoveAllTweens(&background->object());
  if (uiContainer) Tween::RemoveAllTweens(&uiContainer->object());
}

void Popup::Show(const PopupData& inData, PopupClosed closed) {
  // Stored before the check: a second Show on an open popup replaces the callback, but restarts no
  // animation and passes on no data.
  callback = std::move(closed);
  if (isShowing) return;
  isShowing = true;
  // A close still running would deactivate the popup at its end: its tweens go first.
  KillOwnTweens();
  object().SetActive(true);
  const auto style = Tween::TweenStyle::EaseOut;
  if (background) {
    // Only the alpha moves, from 0 to backgroundAlpha; the image keeps its own colour.
    Color from = background->color, to = background->color;
    from.a = 0;
    to.a = backgroundAlpha;
    background->color = from;
    Tween::Colour(background, style, from, to, animationDuration);
  }
  if (uiContainer) {
    SceneObject* panel = &uiContainer->object();
    panel->transform().SetLocalScale(Vec3(0, 0, 0));
    Tween::ScaleX(panel, style, 0, 1, animationDuration);
    Tween::ScaleY(panel, style, 0, 1, animationDuration);
  }
  OnShowing(inData);
}

void Popup::Hide(bool cancelled, const PopupData& outData) {
  if (!isShowing) return;
  // Cleared before the callback runs, so the callback can show this popup again. A second Hide
  // returns above and reports nothing.
  isShowing = false;
  KillOwnTweens();
  const auto style = Tween::TweenStyle::EaseOut;
  if (background) {
    Color from = background->color, to = background->color;
    from.a = backgroundAlpha;
    to.a = 0;
    background->color = from;
    Tween::Colour(background, style, from, to, animationDuration);
  }
  if (uiContainer) {
    SceneObject* panel = &uiContainer->object();
    panel->transform().SetLocalScale(Vec3(1, 1, 1));
    Tween::ScaleX(panel, style, 1, 0, animationDuration);
    // Both scales run equally long, so one finish callback is enough; the Ref keeps it off a popup
    // that is already gone.
    Ref<Popup> self(this);
    Tween::ScaleY(panel, style, 1, 0, animationDuration)->SetFinishCallback([self](SceneObject&) {
      if (self) self->object().SetActive(false);
    });
  } else {
    object().SetActive(false);
  }
  if (callback) {
    PopupClosed cb = callback;  // it stays stored; a copy, as it may open this popup again
    cb(cancelled, outData);
  }
}

void Popup::OnGet100Coins() {
  if (!ADSManager::Instance()) return;
  // The balance is read when the reward runs, not when the advertisement is requested: 40 coins at
  // that moment become 140.
  ADSManager::Instance()->OpenRewardedAd({*this, [] { GM_Utils::COIN(GM_Utils::coin + 100); }}, true, false);
}

void PopupController::Show(const std::string& id, const PopupData& inData, Popup::PopupClosed popupClosed) {
  Popup* p = GetPopupById(id);
  if (!p) {
    Log::Error("[PopupController] Popup with id " + id + " does not exist");
    return;
  }
  p->Show(inData, std::move(popupClosed));
}

// The first match wins if an id is registered twice; an unknown id gives null, which Show logs.
Popup* PopupController::GetPopupById(const std::string& id) const {
  for (const PopupInfo& info : popupInfos)
    if (info.popupId == id) return info.popup;
  return nullptr;
}

std::string PermissionsPopup::Message(const std::string& permission) {
  std::string body = messageBody;
  // The text must contain {0}: its three characters are swapped for the name, and replace would
  // throw if they were not found.
  const auto at = body.find("{0}");
  return body.replace(at, 3, permission);
}

void PermissionsPopup::OnShowing(const PopupData& inData) {
  std::string name;
  // Only the first value counts, and only if it is a string; otherwise the name stays empty.
  if (!inData.empty()) {
    if (auto* s = std::get_if<std::string>(&inData[0])) name = *s;
  }
  if (messageText) messageText->SetText(Message(name));
}

bool ToggleButton::IsOn() const {
  switch (type) {
    case ButtonType::MUSIC:
      return Utils::music;
    case ButtonType::SOUND:
      return Utils::sfx;
    case ButtonType::VIBRATE:
      return Utils::vibrate;
  }
  return false;
}

void ToggleButton::Start() {
  if (!btn) btn = object().GetComponent<Button>();
  Ref<ToggleButton> self(this);
  if (btn)
    btn->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
}

void ToggleButton::Register(SettingsPopup& settingsPopup) {
  p = &settingsPopup;
  ShowState();
}

void ToggleButton::ShowState() {
  // Draws nothing before Register, as the sprite names come from the settings popup.
  if (image && p) image->SetSprite(IsOn() ? p->on : p->off);
}

void ToggleButton::OnClick() {
  switch (type) {
    case ButtonType::MUSIC:
      Utils::SetMusic(!Utils::music);
      break;
    case ButtonType::SOUND:
      Utils::SetSfx(!Utils::sfx);
      break;
    case ButtonType::VIBRATE:
      Utils::SetVibrate(!Utils::vibrate);
      break;
  }
  ShowState();
}

void SettingsPopup::Start() {
  for (ToggleButton* t : toggleButtons)
    if (t) t->Register(*this);
}

void SettingsPopup::OnClickShowPolicy() {
  Hide(false);
  Url::Open(urlPolicy);
}

// Rate and Later both close with cancelled false, so a closing callback cannot tell them apart.
void RateBox::Rate() {
  Url::Open(AppInfo::StorePageUrl());
  Hide(false);
}

void RateBox::Later() { Hide(false); }

}  // namespace Quorvale::PixelArt
