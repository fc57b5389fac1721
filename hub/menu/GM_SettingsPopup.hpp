#pragma once
// The hub's settings: the app-wide music, sound and vibration switches every game obeys.
#include <string>

#include "engine/core/Component.hpp"
#include "hub/services/HubServices.hpp"

namespace engine {
class Button;
class Transform;
class SceneObject;
}  // namespace engine

namespace Quorvale {

class GM_SettingsPopup : public engine::Behaviour {
 public:
  static constexpr const char* kPolicyUrl = HubServices::kPolicyUrl;

  engine::Button* vibrate = nullptr;
  engine::Button* sfx = nullptr;
  engine::Button* music = nullptr;
  std::string on = "hub/toggle_on";
  std::string off = "hub/toggle_off";
  engine::Transform* rect = nullptr;  // the panel scaled in and out

  void Open();
  void Hide();
  void Policy(const std::string& url);

  void Start() override;

  // The popup inside the hub menu, hidden.
  static GM_SettingsPopup& Build(engine::SceneObject& parent);

 private:
  void Draw(engine::Button* button, bool isOn);
  void DrawAll();
};

}  // namespace Quorvale
