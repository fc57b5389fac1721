#include "hub/menu/GM_LoadingScene.hpp"

#include <memory>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Templates.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/render/KeptReady.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;

void GM_LoadingScene::Start() {
  Run(Bar());
  HubServices::RequestHiddenBanner();
}

Sequence GM_LoadingScene::Bar() {
  if (image) image->fillAmount = 0;
  co_await NextFrame{};
  if (image) {
    auto done = std::make_shared<bool>(false);
    Tweens::Fill(*image, 1.f, duration).SetEase(Ease::Linear).OnComplete([done] { *done = true; });
    while (!*done) co_await NextFrame{};
  } else {
    co_await Wait{duration};
  }
  // The game is built while the overlay still covers it, and its Start runs in the next frame (before
  // this goes on); then its pictures are made ready at the sizes it draws them at, and it shows.
  if (endLoading) {
    RenderSystem::KeepLastFrame();  // the bar, full, covers the game being built
    endLoading();
  }
  co_await NextFrame{};
  RenderSystem::PrepareFrame();
  builtFrame_ = true;
}

void GM_LoadingScene::LateUpdate() {
  if (!builtFrame_) return;
  // Once more after the calls the game put off to the end of that update (a level laid out once every
  // Start has run), still in that frame: what they resized is made ready at the size the next frames
  // draw it, and what the first pass made stays held.
  RenderSystem::PrepareFrame();
  Destroy(object());
}

SceneObject* GM_LoadingScene::StillCover() {
  const Template* overlay = Templates::Find("Hub/LOADING");
  SceneObject* cover = overlay ? Instantiate(overlay) : nullptr;
  if (auto* bar = cover ? cover->GetComponent<GM_LoadingScene>() : nullptr) {
    bar->SetEnabled(false);
    if (bar->image) bar->image->fillAmount = 1;
  }
  return cover;
}

void GM_LoadingScene::RegisterTemplate() {
  Templates::Register("Hub/LOADING", [](SceneObject& root) {
    root.AddComponent<Canvas>().sortingOrder = 100;
    auto& overlay = root.AddComponent<GM_LoadingScene>();
    auto& bg = UiKit::FillImage(root, "Background", "hub/splash_bg");
    bg.raycastTarget = true;  // nothing behind takes touches while it loads
    UiKit::Image(root, "Logo", "hub/logo", {0.5f, 0.5f}, {0, 160}, {520, 520});
    UiKit::Label(root, "Title", "Loading...", 64, {0.5f, 0.5f}, {0, -230}, {800, 100}, Color::Hex("#5b2a6e"));
    UiKit::Image(root, "BarBack", "hub/progress_bg", {0.5f, 0.5f}, {0, -350}, {800, 60});
    auto& fill = UiKit::Image(root, "BarFill", "hub/progress_fill", {0.5f, 0.5f}, {0, -350}, {800, 60});
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    overlay.image = &fill;
    // It covers every way into and back from a game: its first frame only draws. Its pictures stay
    // ready for the run once made, and their sprites loaded (the copies are of those pictures).
    root.AddComponent<KeptReady>();
    static std::vector<SpriteRef> kept;
    if (kept.empty())
      for (Image* img : root.GetComponentsInChildren<Image>())
        if (img->sprite) kept.push_back(img->sprite);
  });
}

}  // namespace Quorvale
