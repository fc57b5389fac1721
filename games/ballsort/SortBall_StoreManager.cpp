/*
 * Fills a skin store with a grid of buttons and lets a tap choose a skin, directly if it is
 * unlocked or through a rewarded advertisement if not. The buttons are made on enabling and
 * afterwards only redrawn, with InitSkin deriving the whole look from the skin's name. Unlock
 * state and the current skin come from SortBall_GameManager, so a choice becomes visible only when
 * the buttons are initialised again. That is why a tap ends by calling the store's refreshStores.
 */
#include "games/ballsort/SortBall_StoreManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/ballsort/SortBall_AnimationButton.hpp"
#include "games/ballsort/SortBall_Data.hpp"
#include "games/ballsort/SortBall_GameManager.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/Toast.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::SortBall {

namespace {
const SortBall_Data& Data() {
  // Without a game manager the catalogue stands in, so buttons can still be drawn.
  return SortBall_GameManager::Instance() ? *SortBall_GameManager::Instance()->data : SortBall_Data::Catalogue();
}
}  // namespace

void SortBall_StoreManager::OnEnable() {
  // An empty list means nothing has been built yet. If contentLevel was missing the list stays
  // empty, and the next enabling tries again.
  if (listButtonSkins.empty())
    GenerateButtons();
  else
    RefreshSkinStore();
}

void SortBall_StoreManager::GenerateButtons() {
  if (!contentLevel) return;
  std::vector<std::string> names;
  if (typeStore == TYPE::BALL)
    for (const auto& b : Data().listBalls) names.push_back(b.skinName);
  else
    for (const auto& b : Data().backgrounds) names.push_back(b.skinName);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SortBall_SkinButton& b = SortBall_SkinButton::Build(*contentLevel, typeStore);
    b.object().SetName("Skin" + names[i]);
    auto* rt = b.object().GetComponent<engine::RectTransform>();
    // Three buttons to a row, with i / 3 as whole-number division. Index 4 is column 1 of row 1,
    // which gives x = 0 and y = -440.
    rt->anchoredPosition = {-270.f + 270.f * static_cast<float>(i % 3), -150.f - 290.f * static_cast<float>(i / 3)};
    b.store = this;
    b.InitSkin(names[i]);
    listButtonSkins.push_back(&b);
  }
}

void SortBall_StoreManager::RefreshSkinStore() {
  // Passes each button its own name, which rereads its unlock state and the current skin.
  for (SortBall_SkinButton* b : listButtonSkins) b->InitSkin(b->skinName);
}

void SortBall_StoreManager::OnShow() {
  object().SetActive(true);
  if (contentUI) engine::Tweens::LocalMoveY(contentUI->transform(), 0.f, 0.3f).SetChannels(engine::TweenChannel::kY);
}

void SortBall_StoreManager::OnClose() {
  // The Ref lets the callback find out whether the store still exists when the slide ends.
  engine::Ref<SortBall_StoreManager> self(this);
  if (!contentUI) {
    object().SetActive(false);
    return;
  }
  // The object stays active during the slide and is switched off on completion; doing it at once
  // would hide the movement.
  engine::Tweens::LocalMoveY(contentUI->transform(), -1920.f, 0.3f)
      .SetChannels(engine::TweenChannel::kY)
      .OnComplete([self] {
        if (self) self->object().SetActive(false);
      });
}

SortBall_SkinButton& SortBall_SkinButton::Build(engine::SceneObject& parent, SortBall_StoreManager::TYPE type) {
  auto& frame = UiKit::Image(parent, "Skin", "sortball/ui/round_unlock", {0.5f, 1.f}, {0, 0}, {240, 240});
  frame.raycastTarget = true;
  auto& b = frame.object().AddComponent<SortBall_SkinButton>();
  frame.object().AddComponent<SortBall_AnimationButton>();
  b.type = type;
  b.background = &frame;
  b.skinImage = &UiKit::Image(frame.object(), "Picture", "", {0.5f, 0.5f}, {0, 0}, {190, 190});
  // The frame's object carries the click handler, so the picture on top of it must not take the
  // raycast.
  b.skinImage->raycastTarget = false;
  b.adIcon = &UiKit::Image(frame.object(), "Ad", "sortball/ui/ad_badge", {1, 1}, {-30, -25}, {90, 63}).object();
  return b;
}

void SortBall_SkinButton::InitSkin(const std::string& name) {
  const SortBall_Data& d = Data();
  const bool ball = type == SortBall_StoreManager::TYPE::BALL;
  // The argument may be this very field, as in RefreshSkinStore. Assigning a string to itself
  // leaves it unchanged.
  skinName = name;
  isUnlock = ball ? SortBall_GameManager::IsUnlockBallSkin(name) : SortBall_GameManager::IsUnlockBackgroundSkin(name);
  if (adIcon) adIcon->SetActive(!isUnlock);
  std::string frame =
      ball ? (isUnlock ? d.roundBallUnlock : d.roundBallLock) : (isUnlock ? d.roundBgUnlock : d.roundBgLock);
  const std::string& picture = ball ? d.GetSpriteOnStore(isUnlock, name) : d.GetSpriteBackgroundOnStore(isUnlock, name);
  if (skinImage) {
    // A locked skin uses the picture the catalogue gives for the locked state, turned grey.
    skinImage->sprite =
        isUnlock ? engine::Sprites::Load(picture) : engine::Sprites::Greyscale(engine::Sprites::Load(picture));
    skinImage->preserveAspect = true;
  }
  if (SortBall_GameManager::Instance()) {
    const std::string& current =
        ball ? SortBall_GameManager::Instance()->ballSkin : SortBall_GameManager::Instance()->backgroundSkin;
    // Comes after the choice between locked and unlocked frames because the current skin's frame
    // overrides both.
    if (name == current) frame = ball ? d.roundBallCurrent : d.roundBgCurrent;
  }
  if (background) background->SetSprite(frame);
}

void SortBall_SkinButton::OnPointerClick(engine::PointerEventData&) {
  const bool ball = type == SortBall_StoreManager::TYPE::BALL;
  // The name and the kind are copied into the lambda, since the reward may arrive long after this
  // call returns.
  const std::string name = skinName;
  auto choose = [ball, name] {
    if (ball)
      SortBall_GameManager::SetSkin(name);
    else
      SortBall_GameManager::SetSkinBackground(name);
  };
  std::function<void()> refresh = store ? store->refreshStores : nullptr;
  if (isUnlock) {
    choose();
  } else {
    // A missing service and a refused request both leave ok false and lead to the toast. The
    // choice itself is made only in the reward callback, which also refreshes, because the refresh
    // below does not wait for the advertisement.
    bool ok = ADSManager::Instance() && ADSManager::Instance()->OpenRewardedAd({*this,
                                                                                [choose, refresh] {
                                                                                  choose();
                                                                                  if (refresh) refresh();
                                                                                }},
                                                                               false, false);
    if (!ok && Toast::Instance()) Toast::Instance()->Show("ADS is not available");
  }
  if (refresh) refresh();
  engine::Log::Debug("RefreshUI");
}

}  // namespace Quorvale::SortBall
