#pragma once
// The level chooser for testing (five pages of thirty buttons, levels 1 to 150) and its buttons. What
// a chosen level and the close button lead to, the template wires into the level flow.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Quorvale::Gunwick {

class Bullet_LevelButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  int IDLevel = 1;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Button> button;

  void SetInfor(int level, bool isCurrent, bool isPassed, const std::string& sCurrent, const std::string& sPassed,
                const std::string& sLocked);
  void OnClickLevelButton();
  // Plays the chosen level (the chooser hands it on as it makes the button).
  std::function<void()> play;
};

class Bullet_LevelSelect : public engine::Behaviour {
 public:
  static constexpr int kPerPage = 30;
  static constexpr int kLevels = 150;
  engine::Ref<engine::RectTransform> containLevel;
  // Makes one level button under the container (the button template).
  std::function<Bullet_LevelButton&(engine::SceneObject& parent, int slot)> levelPrefab;
  std::vector<engine::Ref<Bullet_LevelButton>> listLevels;
  std::string isCurrent = "Gunwick/ui/level_current", isLocked = "Gunwick/ui/level_locked",
              isPassed = "Gunwick/ui/level_passed";
  int chapterCurrent = 0;
  int chapterMax = 6;
  engine::Ref<engine::Button> Next, Previous;
  engine::Ref<engine::Image> splashImage;
  // The template wires these: a chosen level is played; closing goes back to the level in play.
  std::function<void()> playLevel, backToGame;

  void OnEnable() override;
  void Refresh();
  void NextPage();
  void PreviousPage();
  void BackToGame();

 private:
  void Splash();
  bool wired_ = false;
};

}  // namespace Quorvale::Gunwick
