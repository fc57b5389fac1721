#pragma once
// The splash screen: fades the logo in, loads the hub scene in the background, fades out and lets it in.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
class CanvasGroup;
struct AsyncLoad;
struct Template;
}  // namespace engine

namespace Quorvale {

class GM_Loading : public engine::Behaviour {
 public:
  engine::Image* icon = nullptr;
  engine::Image* footer = nullptr;
  void Start() override;
  static void RegisterScene();  // "Splash"
  static constexpr const char* SCENE = "Splash";

 private:
  std::shared_ptr<engine::AsyncLoad> load_;
};

// The hub scene's bootstrap: creates the "MENU" template one frame after it starts.
class GM_MENU : public engine::Behaviour {
 public:
  void Awake() override;
  void Start() override;
  static void RegisterScene();  // "MENUGAME"

 private:
  const engine::Template* menu_ = nullptr;
  engine::Ref<engine::SceneObject> cover_;
};

}  // namespace Quorvale
