/*
 * Shows one page of levels at a time on a fixed set of buttons. Enabling the list picks the
 * current level's page; turning a page asks LevelPages for the new number, then Refresh rewrites
 * the same buttons with new ids.
 */
#include "games/numberpath/CN_LevelSelectUI.hpp"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "games/numberpath/CN_GameManager.hpp"
#include "games/numberpath/CN_LevelButton.hpp"

namespace Quorvale::ChainsNumber {
using namespace engine;

void CN_LevelSelectUI::Start() {
  // A second run would add the listeners again, and one click would turn two pages.
  if (wired_) return;
  wired_ = true;
  Ref<CN_LevelSelectUI> self(this);
  if (next)
    next->onClick.AddListener([self] {
      if (self) self->NextPage();
    });
  if (previous)
    previous->onClick.AddListener([self] {
      if (self) self->PreviousPage();
    });
}

void CN_LevelSelectUI::OnEnable() {
  if (levelButtons.empty()) return;
  currentChapter = Pages().PageOf(CN_GameManager::LEVEL());
  maxChapter = Pages().PageCount();
  Refresh();
}

void CN_LevelSelectUI::OnShow() {
  object().SetActive(true);
  if (flash) flash();
}

void CN_LevelSelectUI::OnClose() {
  object().SetActive(false);
  if (flash) flash();
}

void CN_LevelSelectUI::Refresh() {
  const LevelPages pages = Pages();
  const int count = std::min<int>(levelPerChapter, static_cast<int>(levelButtons.size()));
  for (int i = 0; i < count; ++i) {
    CN_LevelButton* b = levelButtons[static_cast<size_t>(i)];
    // Pages count from 0 and ids from 1: with 30 to a page, page 1 and slot 0 give 31.
    const int id = levelPerChapter * currentChapter + i + 1;
    b->SetLevelButton(id, id == CN_GameManager::LEVEL(), id <= CN_GameManager::UNLOCKED());
    b->object().SetActive(pages.LevelAt(currentChapter, i) != 0);
  }
  if (pageText) {
    const int first = levelPerChapter * currentChapter + 1;
    // The last page is cut at LevelMax: page 13 starts at 391 and shows 396, not 420.
    const int last = std::min(LevelMax, first + levelPerChapter - 1);
    pageText->text = std::to_string(first) + " - " + std::to_string(last);
  }
}

void CN_LevelSelectUI::NextPage() {
  currentChapter = Pages().Next(currentChapter);
  if (flash) flash();
  Refresh();
}

void CN_LevelSelectUI::PreviousPage() {
  currentChapter = Pages().Previous(currentChapter);
  if (flash) flash();
  Refresh();
}

}  // namespace Quorvale::ChainsNumber
