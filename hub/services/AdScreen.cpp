#include "hub/services/AdScreen.hpp"

#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/render/ReadyWhenShown.hpp"
#include "engine/ui/Canvas.hpp"
#include "hub/services/AdService.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;

void AdScreen::Ensure() {
  if (instance_) return;
  SceneObject& root = UiKit::Canvas("AdService", kSortingOrder);
  SceneManager::DontDestroyOnLoad(root);
  auto& screen = root.AddComponent<AdScreen>();
  instance_ = &screen;

  // The strip first, so that a full-screen advertisement covers it.
  SceneObject& banner = UiKit::Rect(root, "AdBanner", {0.5f, 0}, {0, 80}, {1080, 160});
  auto& strip = banner.AddComponent<Image>();
  strip.color = Color::Hex("#2b2440");
  strip.raycastTarget = false;  // touches reach the screen below, so no game button is lost under it
  UiKit::Image(banner, "AdBannerMark", "hub/ad_card", {0, 0.5f}, {80, 0}, {90, 140});
  UiKit::Label(banner, "AdBannerText", "AD  \xC2\xB7  banner stand-in", 44, {0.5f, 0.5f}, {40, 0}, {820, 120},
               Color::Hex("#e8e4ff"));
  screen.banner_ = &banner;

  SceneObject& full = UiKit::Fill(root, "AdFullScreen");
  auto& dim = UiKit::FillImage(full, "AdBackdrop", "", Color(0.05f, 0.04f, 0.12f, 0.96f));
  dim.raycastTarget = true;  // the game behind takes no touches while an advertisement runs
  UiKit::Image(full, "AdCard", "hub/ad_card", {0.5f, 0.5f}, {0, -90}, {860, 1338});
  UiKit::Label(full, "AdTitle", "ADVERTISEMENT", 78, {0.5f, 1}, {0, -190}, {1000, 120}, Color::Hex("#ffd84a"))
      .outlineColor = Color(0, 0, 0, 0.6f);
  screen.kind_ = &UiKit::Label(full, "AdKind", "", 44, {0.5f, 1}, {0, -285}, {1000, 80}, Color::White());
  screen.countdown_ = &UiKit::Label(full, "AdCountdown", "", 52, {0.5f, 0}, {0, 110}, {1000, 100}, Color::White());
  screen.close_ = &UiKit::Button(full, "AdClose", "hub/btn_close", {1, 1}, {-80, -80}, {120, 120}, [] {
                     AdService::Close();
                   }).object();
  screen.full_ = &full;
  // Left out of the scenes' warm-ups, not held in every scene for an advertisement that may never show:
  // made ready in the frame it opens, which shows the frame before again (Refresh).
  full.AddComponent<ReadyWhenShown>();

  screen.Refresh();
}

void AdScreen::Forget() {
  if (instance_) Destroy(instance_->object());
  instance_ = nullptr;
}

void AdScreen::Update() {
  AdService::Tick(Time::unscaledDeltaTime());
  Refresh();
}

void AdScreen::Refresh() {
  auto shown = AdService::Showing();
  const bool opening = shown && !full_->activeSelf();
  full_->SetActive(shown != nullptr);
  banner_->SetActive(AdService::VisibleBanner() != nullptr);
  if (!shown) return;
  const AdBehaviour& b = AdService::behaviour();
  float elapsed = AdService::ShowingElapsed();
  int left = static_cast<int>(std::ceil(std::max(0.f, b.duration - elapsed)));
  bool rewarded = shown->kind() == AdKind::Rewarded;
  switch (shown->kind()) {
    case AdKind::Rewarded:
      kind_->SetText("Rewarded video");
      break;
    case AdKind::AppOpen:
      kind_->SetText("Welcome back");
      break;
    default:
      kind_->SetText("Interstitial");
      break;
  }
  if (rewarded)
    countdown_->SetText(left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned!");
  else if (left > 0)
    countdown_->SetText("Ends in " + std::to_string(left) + " s");
  else
    countdown_->SetText("Tap X to close");
  close_->SetActive(AdService::CanClose());
  if (opening) {
    // It covers the screen: its pictures, the close button that comes later among them, are made now,
    // under the frame before shown again, and it shows from the next frame rasterising nothing. Only
    // its own: the scene's are made ready and held already.
    RenderSystem::KeepLastFrame();
    if (auto* canvas = object().GetComponent<Canvas>()) RenderSystem::PrepareCanvas(*canvas);
  }
}

}  // namespace Quorvale
