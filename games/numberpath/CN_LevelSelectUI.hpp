#pragma once
// The list of the 396 levels in pages of 30, opening on the page of the current level.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "hub/services/LevelPages.hpp"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorvale::ChainsNumber {

class CN_LevelButton;

class CN_LevelSelectUI : public engine::Behaviour {
 public:
  std::vector<CN_LevelButton*> levelButtons;
  int32_t levelPerChapter = 30;
  int32_t currentChapter = 0;
  int32_t maxChapter = 14;
  int32_t LevelMax = 396;
  engine::Button* next = nullptr;
  engine::Button* previous = nullptr;
  engine::Text* pageText = nullptr;  // "31 - 60"
  // The screen's flash as the list opens, closes or turns a page (the template wires the screen's).
  std::function<void()> flash;

  void Start() override;
  void OnEnable() override;
  void OnShow();
  void OnClose();
  void Refresh();
  void NextPage();
  void PreviousPage();

 private:
  LevelPages Pages() const { return {levelPerChapter, LevelMax}; }
  bool wired_ = false;
};

}  // namespace Quorvale::ChainsNumber
