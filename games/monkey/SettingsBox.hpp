#pragma once
// The game's settings panel (music, sound, vibration, the privacy panel) and the privacy panel.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale::Monkey {

class Privacy : public engine::Behaviour {
 public:
  engine::Text* privacyLink = nullptr;  // the policy's address
  engine::Button *privacy = nullptr, *Ok = nullptr;
  void Awake() override;
};

class SettingsPanel : public engine::Behaviour {
 public:
  engine::Button *Music = nullptr, *Sound = nullptr, *Vibrate = nullptr, *PrivacyButton = nullptr, *Close = nullptr;
  engine::SceneObject* content = nullptr;
  std::string onMusic = "hub/toggle_on", offMusic = "hub/toggle_off";
  std::string onSound = "hub/toggle_on", offSound = "hub/toggle_off";
  std::string onVibrate = "hub/toggle_on", offVibrate = "hub/toggle_off";
  Privacy* privacyPanel = nullptr;  // may be unset

  void Awake() override;
  void OnEnable() override;
  // The three pictures from the switches.
  void Draw();

 private:
  // The press: the button grows to 1.1 over 0.1 s, `then` runs, and it shrinks back over 0.1 s.
  void Press(engine::Button* b, std::function<void()> then);
  void PopIn();
  bool wired_ = false;
};

}  // namespace Quorvale::Monkey
