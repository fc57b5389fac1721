#pragma once
// The glass game's scenes: "Loading_SD" fills a bar while "Shardrop" loads behind it; "Shardrop"
// holds the controller, the sounds, the physics settings and the play-mode menu, which loads the
// current level's layout.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
struct AsyncLoad;
}  // namespace engine

namespace Quorvale::Shardrop {

class Controller;

class LoadScene : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> slider;
  engine::Ref<engine::SceneObject> privacyPanel;
  void Start() override;
  std::string TypeName() const override { return "Shardrop.LoadScene"; }

 private:
  std::shared_ptr<engine::AsyncLoad> load_;
};

class UIMainMenu : public engine::Behaviour {
 public:
  bool main = false;
  engine::Ref<Controller> controller;
  void Start() override { Init(); }
  void Init();
  void ClickHome();
  std::string TypeName() const override { return "Shardrop.UIMainMenu"; }

 private:
  // When no level could be built: a notice with a way home, never a half-built level.
  void ShowCommingSoon();
};

void RegisterScenes();

}  // namespace Quorvale::Shardrop
