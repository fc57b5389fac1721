#pragma once
// The consent panel of the loading scene. Each time it shows it binds its four buttons afresh: the
// two links open in the browser, cancel and yes run their action (when one is set) and close it.
// The loading scene hides it and loads by itself, so the question is never asked.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace Quorvale::Shardrop {

class Privacy : public engine::Behaviour {
 public:
  // The key that would hold the answer, 1 (yes) or 0 (no).
  static inline const std::string NPA = "12333";
  std::string termsOfServiceLink = "https://quorvale.example/terms";
  std::string privacyPolicyLink = "https://quorvale.example/privacy";
  engine::Ref<engine::Button> termsOfServiceBtn, privacyPolicyBtn, cancelBtn, yesBtn;
  std::function<void()> action, action2;
  bool asyn = false;

  void OnEnable() override;
  std::string TypeName() const override { return "Shardrop.Privacy"; }
};

// The panel with its texts and buttons under `canvas`; it starts shown, as it stands in the scene.
engine::SceneObject& BuildPrivacyPanel(engine::SceneObject& canvas);

}  // namespace Quorvale::Shardrop
