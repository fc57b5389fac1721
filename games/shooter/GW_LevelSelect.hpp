#pragma once
// The level chooser for testing (five pages of thirty buttons, levels 1 to 150), its buttons, and
// the opening screen with its level label.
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

  void OnEnable() override;
  void Refresh();
  void NextPage();
  void PreviousPage();
  void BackToGame();

 private:
  void Splash();
  bool wired_ = false;
};

// The opening screen: a bar fills over 2 s, then the curtain runs and the level is set up. The game's
// template does not place it (the flow sets up the first level by itself); it is here for one that does.
class UIMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> slider;
  void Start() override;
  void OnDestroy() override;
  void ClickPlayGame();
};

class LevelTextMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> outline, text;
  void Start() override;
};

}  // namespace Quorvale::Gunwick
