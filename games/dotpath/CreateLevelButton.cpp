/*
 * Fills one page of level buttons and reuses the same objects for the other pages. Start makes
 * them on the page that holds the highest stored level; after that Setup gives each slot a new
 * number, hides it or shows it, and refreshes its look. The paging buttons only change
 * chapterCurrent and then call Setup, so chapterCurrent must be set first.
 */
#include "games/dotpath/CreateLevelButton.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Graphic.hpp"
#include "games/dotpath/GameManager.hpp"
#include "games/dotpath/LevelElement.hpp"
#include "games/dotpath/rules/Level.hpp"
#include "games/dotpath/rules/LevelFlow.hpp"

namespace Trazel {
using namespace engine;

namespace {
int Highest() { return Store::GetInt(GameManager::LevelKey, 1); }
int LastLevel() {
  GameManager* game = GameManager::Instance();
  return game ? game->levelMax : kLevelCount;
}
}  // namespace

void CreateLevelButton::Start() {
  const int c = Highest();
  chapterCurrent = LevelPages::PageOf(c);
  chapterMax = kPageCount;
  if (!buttonLevel || !content || !level.empty()) return;
  for (int k = 1; k <= kLevelsPerPage; ++k) {
    LevelElement& e = buttonLevel(*content, k - 1);
    // Slots count from 1 here: with 30 to a page, page 1 starts at 1 * 30 + 1 = 31.
    e.levelID = chapterCurrent * kLevelsPerPage + k;
    e.SetUp(e.levelID == c);
    level.push_back(&e);
  }
  // The first page shown already hides the numbers beyond the last level.
  Setup();
}

void CreateLevelButton::OnEnable() {
  // An enable that comes before Start finds the list empty and is skipped; Start calls Setup
  // itself.
  if (static_cast<int>(level.size()) == kLevelsPerPage) Setup();
}

void CreateLevelButton::Setup() {
  const int c = Highest();
  for (int k = 0; k < static_cast<int>(level.size()); ++k) {
    LevelElement* e = level[k];
    e->levelID = LevelPages::LevelOn(chapterCurrent, k);
    e->object().SetActive(LevelPages::Shown(e->levelID, LastLevel()));
    e->SetUp(e->levelID == c);
  }
}

void CreateLevelButton::Fade() {
  if (!canvasGroup) return;
  canvasGroup->alpha = 0.5f;
  Tweens::Fade(*canvasGroup, 1.f, 0.1f);
}

void CreateLevelButton::ClickNextLevel() {
  Fade();
  chapterCurrent = LevelPages::Next(chapterCurrent);
  Setup();
}

void CreateLevelButton::ClickPreviousLevel() {
  Fade();
  chapterCurrent = LevelPages::Previous(chapterCurrent);
  Setup();
}

}  // namespace Trazel
