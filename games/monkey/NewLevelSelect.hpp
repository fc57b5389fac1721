#pragma once
// The level select as a carousel of three pages 932 apart: the middle shows the chapter, its
// neighbours the chapters before and after (wrapping over the 12). Each arrow press slides the pages
// by one slot; the page that wraps round travels hidden.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace Quorvale::Monkey {

class LevelButton;
class LevelLockedPopup;
class NewLevelSelect;

class ContentScript : public engine::Behaviour {
 public:
  static constexpr float kSlotWidth = 932.f;
  std::vector<LevelButton*> levelButtons;
  NewLevelSelect* levelSelectUI = nullptr;
  int chapterCurrent = 1;
  int index = 1;  // 0 left, 1 middle, 2 right
  int levelCount = 30;

  void OnDestroy() override;
  // The chapter of its slot.
  void SetChapter();
  // One slot on: backward (isLeft) or forward.
  void UpdateSwipe(bool isLeft);
  void Move(bool isLeft, int index);
  void RenderUI();
  static int GetNextPositionLeft(int index);
  static int GetNextPositionRight(int index);
};

class NewLevelSelect : public engine::Behaviour {
 public:
  engine::SceneObject *left = nullptr, *center = nullptr, *right = nullptr;
  ContentScript *l = nullptr, *c = nullptr, *r = nullptr;
  int chapterCenter = 1;
  int chapterMax = 12;
  std::string onLocked = "monkey/menu/slot_locked", onOpened = "monkey/menu/slot_open";
  LevelLockedPopup* lockedPopup = nullptr;
  engine::Text* chapterName = nullptr;
  engine::Button *Next = nullptr, *Back = nullptr;
  bool moveDone = true;

  void Start() override;
  int GetCurrentPaper() const;
  int GetMaxPaper() const { return 12; }
  void UpdateChapter();
  // A chapter from 1 to chapterMax, wrapping.
  int Wrap(int chapter) const;
  void NextChapter();
  void BackChapter();
};

}  // namespace Quorvale::Monkey
