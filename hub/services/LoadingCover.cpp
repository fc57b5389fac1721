#include "hub/services/LoadingCover.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/frame/RenderSystem.hpp"

namespace Quorvale {
using namespace engine;

void LoadingCover::CoverNextSwitch() {
  if (SceneManager::FindObjectOfType<LoadingCover>()) return;
  SceneObject& o = SceneObject::Create("LoadingCover");
  SceneManager::DontDestroyOnLoad(o);
  o.AddComponent<LoadingCover>().from_ = SceneManager::Active().name();
}

void LoadingCover::Update() {
  // The new scene's first frame: its objects have started; the screen still shows the full bar.
  if (SceneManager::Active().name() == from_) return;
  switched_ = true;
  RenderSystem::KeepLastFrame();
}

void LoadingCover::LateUpdate() {
  if (!switched_) return;
  RenderSystem::PrepareFrame();
  Destroy(object());
}

}  // namespace Quorvale
