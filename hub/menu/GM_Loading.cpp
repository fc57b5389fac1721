#include "hub/menu/GM_Loading.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Templates.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "hub/menu/GM_LoadingScene.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/GM_Firebase.hpp"
#include "hub/services/GM_Utils.hpp"
#include "hub/services/PushNotification.hpp"
#include "hub/services/SaveNotice.hpp"
#include "hub/services/Toast.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale {
using namespace engine;

void GM_Loading::Start() {
  GM_Utils::Load();
  Color c = icon ? icon->color : Color::White();
  c.a = 0;
  if (icon) icon->color = c;
  if (footer) footer->color = c;
  if (footer) Tweens::Fade(*footer, 1.f, 1.f);
  auto startLoad = [this] {
    load_ = SceneManager::LoadSceneAsync("MENUGAME");
    load_->allowSceneActivation = false;
    auto* group = object().GetComponent<CanvasGroup>();
    if (!group) {
      load_->allowSceneActivation = true;
      return;
    }
    auto load = load_;
    Tweens::Fade(*group, 0.f, 0.3f).SetDelay(3.f).OnComplete([load] { load->allowSceneActivation = true; });
  };
  if (icon)
    Tweens::Fade(*icon, 1.f, 1.f).OnComplete(startLoad);
  else
    startLoad();
}

void GM_Loading::RegisterScene() {
  SceneManager::Register(SCENE, [](Scene&) {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.backgroundColor = Color::Hex("#fbe3d2");
    // The hub's services: the advertising manager (with the app-open trigger), the toast and the
    // notice of unsaved progress outlive this scene; the analytics starter and the reminder act once
    // per start.
    ADSManager::Create();
    if (!Toast::Instance()) Toast::CreatePersistent();
    if (!SaveNotice::Instance()) SaveNotice::CreatePersistent();
    SceneObject::Create("GM_Firebase").AddComponent<GM_Firebase>();
    SceneObject::Create("PushNotification").AddComponent<PushNotification>();
    SceneObject& root = UiKit::Canvas("Splash");
    root.AddComponent<CanvasGroup>();
    UiKit::FillImage(root, "Background", "hub/splash_bg");
    auto& icon = UiKit::Image(root, "Logo", "hub/logo", {0.5f, 0.5f}, {0, 120}, {600, 600});
    UiKit::Label(root, "Title", "Quorvale Games", 96, {0.5f, 0.5f}, {0, -290}, {1000, 140}, Color::Hex("#6a2c8c"))
        .outlineColor = Color(1, 1, 1, 0.8f);
    auto& footer = UiKit::Image(root, "Footer", "hub/footer", {0.5f, 0}, {0, 140}, {900, 80});
    auto& splash = root.AddComponent<GM_Loading>();
    splash.icon = &icon;
    splash.footer = &footer;
  });
}

namespace {
Sequence CreateNextFrame(const Template* menu, Ref<SceneObject> cover) {
  // One frame later: the scene settles before the menu is built.
  co_await NextFrame{};
  if (menu) {
    // Building it and making it ready take long: the screen still shows the cover meanwhile.
    RenderSystem::KeepLastFrame();
    Instantiate(menu);
    // Its screens and popups (the shop, the wheel, settings) are made ready at the sizes they open at
    // while it is built, not in the frame of the tap that opens one; held while a game is played over
    // the hidden menu too, ready when it shows again.
    RenderSystem::PrepareFrame(true);
  }
  if (cover) Destroy(*cover);
}
}  // namespace

void GM_MENU::Awake() {
  // The cover is made with the scene, not in its first update: a scene loaded at once from a game's
  // update is drawn before its objects start, and would show its bare backdrop for a frame.
  menu_ = Resources::Load("MENU");
  cover_ = Ref<SceneObject>(menu_ ? GM_LoadingScene::StillCover() : nullptr);
}

void GM_MENU::Start() { Run(CreateNextFrame(menu_, cover_)); }

void GM_MENU::RegisterScene() {
  SceneManager::Register("MENUGAME", [](Scene&) {
    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 9.6f;
    camera.backgroundColor = Color::Hex("#bfe4ff");
    cam.transform().SetPosition({0, 0, -10});
    SceneObject::Create("GM_MENU").AddComponent<GM_MENU>();
  });
}

}  // namespace Quorvale
