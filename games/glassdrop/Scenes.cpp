/*
 * Takes the player from the loading bar into a level. LoadScene starts an asynchronous load and
 * holds it back until its bar is full; in the play scene UIMainMenu::Init then asks the controller
 * to build the level and puts up a notice when that fails. RegisterScenes ties scene names to the
 * functions that build them, so the name "Shardrop" there must stay the same as the one
 * StartLoading loads.
 */
#include "games/glassdrop/Scenes.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Store.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/glassdrop/Privacy.hpp"
#include "games/glassdrop/Props.hpp"
#include "games/glassdrop/SoundManager.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/LoadingCover.hpp"
#include "hub/services/SceneCamera.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::Shardrop {

using engine::Color;
using engine::SceneObject;

void LoadScene::Start() {
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(true, true);
  if (privacyPanel) privacyPanel->SetActive(false);
  StartLoading();
}

void LoadScene::StartLoading() {
  if (load_) return;  // one load, whichever way it was started
  load_ = engine::SceneManager::LoadSceneAsync("Shardrop");
  // Held back from the start; the loaded scene may take over only when `allow` sets this flag.
  load_->allowSceneActivation = false;
  auto load = load_;
  engine::Ref<engine::Image> bar = slider;
  float from = bar ? bar->fillAmount : 0.f;
  // The play scene is built behind the full bar.
  auto allow = [load] {
    // The tween goes on stepping after the bar is full, so this test keeps the cover from being
    // requested again at each step.
    if (load->allowSceneActivation) return;
    load->allowSceneActivation = true;
    LoadingCover::CoverNextSwitch();
  };
  auto apply = [bar, allow](float v) {
    if (!bar) return;
    // The clamp yields exactly 1, which makes the equality test dependable: a v of 1.1 stores 1
    // and calls `allow`, while 0.9 stores 0.9 and does not.
    bar->fillAmount = std::min(v, 1.f);
    if (bar->fillAmount == 1.f) allow();
  };
  // Aiming at 1.2 rather than 1 fills the bar before the tween ends. The completion step serves a
  // missing bar, for which `apply` returns early and would never release the scene.
  engine::Tweens::Value(from, 1.2f, 2.f, apply, this).OnComplete([bar, allow] {
    if (!bar || bar->fillAmount == 1.f) allow();
  });
  HubServices::PushRecentGame("SD");
}

void LoadScene::onMenuClosed() {
  engine::Store::SetInt(Privacy::NPA, 1);
  StartLoading();
}
void LoadScene::onMenuClosed2() {
  engine::Store::SetInt(Privacy::NPA, 0);
  StartLoading();
}

void UIMainMenu::Init() {
  if (Controller::Instance()) controller = Controller::Instance();
  if (main) return InitMenu();
  // Stays false both without a controller and when LoadLevel fails, so either case ends in the
  // notice.
  bool built = false;
  if (controller) built = controller->LoadLevel();
  if (!built) ShowCommingSoon();
}

void UIMainMenu::ClickHome() {
  // The sound manager outlives scene loads, so its music would play on after the switch if it were
  // not stopped here.
  if (SoundManager::Instance()) SoundManager::Instance()->Stop();
  engine::SceneManager::LoadSceneAsync("MENUGAME");
}

void UIMainMenu::ShowCommingSoon() {
  SceneObject& canvas = UiKit::Canvas(object(), "Canvas", 20);
  SceneObject& panel = UiKit::Fill(canvas, "CommingSoon");
  UiKit::FillImage(panel, "Background", "Shardrop/art/background");
  UiKit::Label(panel, "Title", "MORE LEVELS\nCOMING SOON!", 84, {0.5f, 0.5f}, {0, 200}, {900, 300},
               Color::Hex("#2D5BA8"));
  UIMainMenu* self = this;
  UiKit::TextButton(panel, "Home", "hub/button_green", "HOME", 60, {0.5f, 0.5f}, {0, -200}, {420, 150},
                    [self] { self->ClickHome(); });
}

void RegisterScenes() {
  engine::SceneManager::Register("Loading_SD", [](engine::Scene&) {
    SceneCamera::Create("Main Camera", Color::Hex("#BFE8FF"));
    SceneObject& canvas = UiKit::Canvas("Loading", 0);
    UiKit::FillImage(canvas, "Background", "Shardrop/art/background");
    UiKit::Image(canvas, "Logo", "Shardrop/art/glass", {0.5f, 0.5f}, {0, 260}, {300, 420});
    UiKit::Label(canvas, "Title", "GLASS DROP", 110, {0.5f, 0.5f}, {0, -60}, {1000, 160}, Color::Hex("#2D5BA8"));
    auto& frame = UiKit::Image(canvas, "BarFrame", "Shardrop/art/bar_frame", {0.5f, 0}, {0, 320}, {760, 70});
    // 740 by 50 inside the 760 by 70 frame leaves an edge of 10 on every side.
    auto& bar = UiKit::Image(frame.object(), "Bar", "Shardrop/art/bar_fill", {0.5f, 0.5f}, {0, 0}, {740, 50});
    bar.type = engine::Image::Type::Filled;
    bar.fillAmount = 0;
    auto& load = canvas.AddComponent<LoadScene>();
    // LoadScene::Start reads both references, so they have to be set here, before it runs.
    load.slider = &bar;
    load.privacyPanel = &BuildPrivacyPanel(canvas);
  });
  engine::SceneManager::Register("Shardrop", [](engine::Scene&) {
    SceneCamera::Create("Main Camera", Color::Hex("#BFE8FF")).transform().SetPosition({0, 0, -10});
    SceneObject::Create("Controller").AddComponent<Controller>();
    SceneObject::Create("SoundManager").AddComponent<SoundManager>();
    SceneObject::Create("SettingsShardrop").AddComponent<SettingsShardrop>();
    // `main` keeps its default of false, which sends Init down the branch that loads a level.
    SceneObject::Create("UIMainMenu").AddComponent<UIMainMenu>();
  });
  RegisterMenuScene();
}

}  // namespace Quorvale::Shardrop
