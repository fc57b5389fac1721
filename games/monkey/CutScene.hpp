#pragma once
// The cut scene that opens the house mode (it sits inactive in the menu scene), and the in-between
// loader the menu's play buttons name their next scene for.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Image;
class Text;
struct AsyncLoad;
}  // namespace engine

namespace Quorvale::Monkey {

class CutScene : public engine::Behaviour {
 public:
  // Told once the house mode is unlocked, so the menu that holds the cut scene shows its button so.
  std::function<void()> onUnlocked;

  void Start() override;
  void Update() override;
  // Marks it seen and hides it.
  void CloseCutScene();
};

// Loads `nextScene` and shows the load's progress on its bar. No scene of the game holds one yet:
// the play buttons load the play scene themselves after naming it here.
class LoadSceneBtwScene : public engine::Behaviour {
 public:
  static inline std::string nextScene;
  static inline bool showAds = false;
  engine::Image* slider = nullptr;
  engine::Text* text = nullptr;

  void Start() override;
  void Update() override;
  static void ResetStatics() {
    nextScene.clear();
    showAds = false;
  }

 private:
  std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace Quorvale::Monkey
