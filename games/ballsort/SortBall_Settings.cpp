/*
 * Shows one stored sound flag as an icon and slides the panel in and out. The flag lives in
 * SortBall_SoundManager, so the panel keeps no copy and reads it again each time the icon is
 * drawn. Opening activates the object before the slide, while closing deactivates it only once the
 * slide has ended.
 */
#include "games/ballsort/SortBall_Settings.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/device/Device.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/ballsort/SortBall_SoundManager.hpp"

namespace Quorvale::SortBall {

void SortBall_Settings::RefreshIcon() {
  if (musicIcon) musicIcon->SetSprite(SortBall_SoundManager::MUSIC() ? on : off);
}

void SortBall_Settings::OnEnable() { RefreshIcon(); }

void SortBall_Settings::OnShow() {
  object().SetActive(true);
  if (content) engine::Tweens::AnchorY(*content, 0.f, 0.25f);
}

void SortBall_Settings::OnClose() {
  // The slide outlives this call, so its callback holds a Ref and tests it before touching the
  // panel.
  engine::Ref<SortBall_Settings> self(this);
  if (!content) {
    object().SetActive(false);
    return;
  }
  // The distance follows the screen: at a height of 1920 the content goes to -3072.
  engine::Tweens::AnchorY(*content, -static_cast<float>(engine::Screen::height()) * 1.6f, 0.25f).OnComplete([self] {
    if (self) self->object().SetActive(false);
  });
}

void SortBall_Settings::OnClickMusicButton() {
  SortBall_SoundManager::MUSIC(!SortBall_SoundManager::MUSIC());
  RefreshIcon();
}

void SortBall_Settings::OnClickPolicy() {
  if (!policyUrl.empty()) engine::Url::Open(policyUrl);
}

}  // namespace Quorvale::SortBall
