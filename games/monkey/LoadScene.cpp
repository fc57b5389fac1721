#include "games/monkey/LoadScene.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/ADSManager.hpp"
#include "hub/services/HubServices.hpp"
#include "hub/services/LoadingCover.hpp"

namespace Quorvale::Monkey {
using namespace engine;

void LoadScene::Start() {
  Store::SetInt("TIME", Store::HasKey("TIME") ? Store::GetInt("TIME") + 1 : 1);
  if (ADSManager::Instance()) ADSManager::Instance()->ShowBanner(true, true);
  load_ = SceneManager::LoadSceneAsync(Utils::PLAYSCENE);
  if (load_) load_->allowSceneActivation = false;
  HubServices::PushRecentGame("Monkey");
  if (slider) slider->fillAmount = 0;
  // The bar runs to 1.2 over 3 s, capped at full; the scene may switch once it is full.
  auto load = load_;
  Image* bar = slider;
  Tweens::Value(
      0.f, 1.2f, 3.f,
      [load, bar](float v) {
        const float fill = std::min(v, 1.f);
        if (bar) bar->fillAmount = fill;
        if (fill >= 1.f && load && !load->allowSceneActivation) {
          load->allowSceneActivation = true;
          LoadingCover::CoverNextSwitch();  // the play scene is built behind the full bar
        }
      },
      this);
}

}  // namespace Quorvale::Monkey
