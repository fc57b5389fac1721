/*
 * Shows the levels page by page on one set of thirty buttons. Opening the chooser picks the page
 * of the current level and creates the buttons if there are none; turning a page changes
 * chapterCurrent and lets Refresh relabel the same buttons. A click stores the level's index, then
 * calls the play callback.
 */
#include "games/shooter/GW_LevelSelect.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "games/shooter/GW_Utils.hpp"

namespace Quorvale::Gunwick {

void Bullet_LevelButton::SetInfor(int level, bool current, bool passed, const std::string& sCurrent,
                                  const std::string& sPassed, const std::string& sLocked) {
  // Buttons are reused for each page, so the old listener goes first; otherwise one click would
  // run several times.
  if (button) button->onClick.RemoveAllListeners();
  IDLevel = level;
  if (text) text->SetText(current ? "" : std::to_string(level));
  if (background) background->SetSprite(current ? sCurrent : passed ? sPassed : sLocked);
  engine::Ref<Bullet_LevelButton> self(*this);
  if (button)
    button->onClick.AddListener([self] {
      if (self) self->OnClickLevelButton();
    });
}

void Bullet_LevelButton::OnClickLevelButton() {
  Utils::LEVEL_INDEX(IDLevel - 1);
  if (play) play();
}

void Bullet_LevelSelect::OnEnable() {
  chapterMax = 6;
  chapterCurrent = Utils::levelIndex / kPerPage;
  if (listLevels.empty() && levelPrefab && containLevel)
    for (int i = 0; i < kPerPage; ++i) {
      Bullet_LevelButton& b = levelPrefab(containLevel->object(), i);
      // The callback is copied here, so playLevel must be wired before the buttons are made.
      b.play = playLevel;
      listLevels.emplace_back(b);
    }
  // Enabling the chooser again must not add these listeners twice, or one click would turn two
  // pages.
  if (!wired_) {
    wired_ = true;
    engine::Ref<Bullet_LevelSelect> self(*this);
    if (Next)
      Next->onClick.AddListener([self] {
        if (self) self->NextPage();
      });
    if (Previous)
      Previous->onClick.AddListener([self] {
        if (self) self->PreviousPage();
      });
  }
  Refresh();
}

void Bullet_LevelSelect::Refresh() {
  for (int i = 0; i < static_cast<int>(listLevels.size()); ++i) {
    Bullet_LevelButton* b = listLevels[static_cast<std::size_t>(i)].get();
    if (!b) continue;
    // On page 1, slot 15 gives k = 45, which is level 46 and the current one when levelIndex is
    // 45.
    int k = chapterCurrent * kPerPage + i;
    b->SetInfor(k + 1, k == Utils::levelIndex, k < Utils::levelIndex, isCurrent, isPassed, isLocked);
    b->object().SetActive(k + 1 <= kLevels);
  }
}

void Bullet_LevelSelect::Splash() {
  if (!splashImage) return;
  engine::Tweens::Kill(splashImage.get());
  splashImage->color.a = 0.5f;
  engine::Tweens::Fade(*splashImage, 0.f, 0.2f);
}

void Bullet_LevelSelect::NextPage() {
  Splash();
  // With chapterMax 6 the pages run from 0 to 4: page 4 is followed by 0, and PreviousPage goes
  // from 0 to 6 - 2 = 4.
  chapterCurrent = (chapterCurrent + 1) % (chapterMax - 1);
  Refresh();
}

void Bullet_LevelSelect::PreviousPage() {
  Splash();
  --chapterCurrent;
  if (chapterCurrent < 0) chapterCurrent = chapterMax - 2;
  Refresh();
}

void Bullet_LevelSelect::BackToGame() {
  object().SetActive(false);
  if (backToGame) backToGame();
}

}  // namespace Quorvale::Gunwick
