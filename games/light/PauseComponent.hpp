#pragma once
// The pause panel: resume, restart, the level chooser, the game's sound switch and home.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/render/Sprite.hpp"
#include "games/light/PanelWays.hpp"

namespace engine {
class Transform;
class Image;
}  // namespace engine

namespace Quorvale::Brenlow::Puzzle::UI {

class PauseComponent : public engine::Behaviour {
 public:
  engine::Transform* content = nullptr;
  std::vector<engine::Transform*> btn;  // in order
  engine::Image* btnSound = nullptr;
  engine::SpriteRef soundOff, soundOn;
  bool shown = false;
  PanelWays ways;

  void OnShow();
  void OnClose();
  void Resume() { OnClose(); }
  void Restart();
  void LevelSelect();
  void SoundBtn();
  void Home();

 private:
  void ShowSoundPicture();
};

}  // namespace Quorvale::Brenlow::Puzzle::UI
