#include "games/monkey/CutScene.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/input/Input.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "games/monkey/Utils.hpp"

namespace Quorvale::Monkey {
using namespace engine;

void CutScene::Start() {
  // Bound to the cut scene's life, not its visibility: a tap that closes it early still unlocks.
  Tweens::DelayedCall(*this, 0.3f, [this] {
    if (onUnlocked) onUnlocked();
    Utils::SimulationUnlock = true;
  });
}

void CutScene::Update() {
  if (Input::GetMouseButtonDown(0)) CloseCutScene();
}

void CutScene::CloseCutScene() {
  Store::SetInt("Cutscene1", 1);
  object().SetActive(false);
}

void LoadSceneBtwScene::Start() {
  load_ = SceneManager::LoadSceneAsync(nextScene);
  if (!load_ && slider) slider->fillAmount = 0;
}

void LoadSceneBtwScene::Update() {
  if (!load_ || !slider) return;
  slider->fillAmount = load_->isDone ? 1.f : load_->progress;
}

}  // namespace Quorvale::Monkey
