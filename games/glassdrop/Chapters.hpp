#pragma once
// The menu's chapter list: five tiles of 12 levels each, with their star totals, locks for the
// chapters not reached yet and the newest chapter's tile in yellow. An open tile leads to the
// level page.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "games/glassdrop/rules/PlayerRecord.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Quorvale::Shardrop {

class Controller;
class Locked;

class ChapterInfor : public engine::Behaviour {
 public:
  static constexpr int kLevelsPerChapter = 12;
  static inline int id = 1;
  int chapter = 1;  // 1-based
  engine::Ref<engine::Text> nameChapter, starGot;
  engine::Ref<engine::Image> imageChapter;
  engine::Ref<engine::SceneObject> levelChaper, parent, lockSprite;
  engine::Ref<Locked> lockedLevelPopup;
  engine::Ref<Controller> controller;
  Player p;

  // The stars won in the chapter's levels, counting no level above the highest unlocked one.
  static int StarsOf(int chapter);
  // What they are counted out of: three for each shipped level of the chapter.
  static int StarsMax(int chapter);
  static std::string StarText(int chapter);

  void Start() override;
  void Click();
  void setChapter(const std::string& name, int stars, const std::string& picture);
  std::string TypeName() const override { return "Shardrop.ChapterInfor"; }
};

class Chapters : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Button>> chapters;
  std::vector<std::string> sprites;
  engine::Ref<Controller> controller;
  Player play;

  // The 0-based index of the newest chapter for the record's count of unlocked levels.
  static int ChapterIndex(int levelUnlock) { return (levelUnlock - 1) / ChapterInfor::kLevelsPerChapter; }

  void Awake() override;
  void Start() override;
  std::string TypeName() const override { return "Shardrop.Chapters"; }
};

}  // namespace Quorvale::Shardrop
