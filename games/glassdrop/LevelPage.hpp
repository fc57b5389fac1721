#pragma once
// The menu's level page: 30 level buttons on pages of 30 levels, opened on the page that holds the
// highest unlocked level, and the notice that slides in when a locked level or chapter is pressed.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "games/glassdrop/rules/PlayerRecord.hpp"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace Quorvale::Shardrop {

class Controller;
class ChapterInfor;

// A notice whose panel slides up into view each time it is shown.
class Locked : public engine::Behaviour {
 public:
  static constexpr float kHiddenY = -2000.f;
  engine::Ref<engine::Text> stringLocked;
  engine::Ref<engine::SceneObject> child;

  void OnEnable() override;
  void setText(const std::string& text);
  // Shows the notice (slides it in again when it already shows).
  void Show();
  void ClickDisable();
  std::string TypeName() const override { return "Shardrop.Locked"; }
};

class LevelButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Text> levelName;
  std::vector<engine::Ref<engine::Image>> stars;
  int ID = 0;
  engine::Ref<Locked> lockedPopup;
  std::string locked = "Shardrop/art/level_locked";
  std::string unlocked = "Shardrop/art/level_unlocked";
  std::string current = "Shardrop/art/level_current";

  void SetUp(bool isCurrent, int level, Locked* notice);
  std::string TypeName() const override { return "Shardrop.LevelButton"; }
};

class SetInformationLevel : public engine::Behaviour {
 public:
  static constexpr int kPerPage = 30;
  static constexpr int kLevelCount = 50;  // the shipped levels; buttons at or past this level are hidden
  static constexpr int kPages = (kLevelCount + kPerPage - 1) / kPerPage;
  static constexpr const char* kButtonTemplate = "Shardrop/LevelButton";

  engine::Ref<engine::SceneObject> content;
  std::vector<engine::Ref<LevelButton>> listButton;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<Locked> lockedLevelPopup;
  engine::Ref<engine::Text> nameChapter;  // the page's range, "LEVEL 1 - 30"
  int chapter = 0;
  int chapterMax = kPages;
  engine::Ref<Controller> controller;
  Player p;

  // The page that holds a 0-based level.
  static int PageOf(int level) { return std::clamp(level, 0, kLevelCount - 1) / kPerPage; }
  void Start() override;
  void SetUp();
  void ClickNextChapter();
  void ClickBackChapter();
  void OnClickToLevel(int level);
  void setInformation(ChapterInfor*) {}
  std::string TypeName() const override { return "Shardrop.SetInformationLevel"; }

 private:
  void Fade();
};

// The level button template (registered as kButtonTemplate).
void RegisterLevelButtonTemplate();

}  // namespace Quorvale::Shardrop
