/*
 * Fills the menu's chapter tiles from the Controller's static progress and decides on a click
 * between the level page and the locked popup. Chapters publishes the newest chapter's index,
 * numbers the tiles and sets their locks; ChapterInfor uses that number and index for its title,
 * stars and lock. Levels and tile indices count from 0 and chapters from 1, which explains the
 * shifts by one.
 */
#include "games/glassdrop/Chapters.hpp"

#include <algorithm>

#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/glassdrop/Controller.hpp"
#include "games/glassdrop/LevelPage.hpp"

namespace Quorvale::Shardrop {

using engine::Color;

namespace {
// Looks only at direct children, since the tile's own Image is the one Chapters::Start tints.
engine::Image* FirstChildImage(engine::SceneObject& tile) {
  for (int i = 0; i < tile.transform().childCount(); ++i)
    if (auto* img = tile.transform().GetChild(i).object().GetComponent<engine::Image>()) return img;
  return nullptr;
}
}  // namespace

// Chapter 2 spans levels 12 to 23; with level 15 the highest unlocked it sums 12 to 15. For a
// chapter not reached, last falls below first and the sum is 0.
int ChapterInfor::StarsOf(int chapter) {
  int first = kLevelsPerChapter * (chapter - 1);
  int last = std::min(kLevelsPerChapter * chapter - 1, Controller::level_unlocked);
  int sum = 0;
  for (int l = first; l <= last; ++l) sum += Controller::GetStar(l);
  return sum;
}

int ChapterInfor::StarsMax(int chapter) {
  // Of 50 levels, chapter 5 has 50 - 48 = 2, so its maximum is 6 stars; a chapter past the end
  // gets 0.
  int levels = std::clamp(Controller::kLevels - kLevelsPerChapter * (chapter - 1), 0, kLevelsPerChapter);
  return 3 * levels;
}

std::string ChapterInfor::StarText(int chapter) {
  return std::to_string(StarsOf(chapter)) + "/" + std::to_string(StarsMax(chapter));
}

void ChapterInfor::Start() {
  if (Controller::Instance()) controller = Controller::Instance();
  if (controller) p = controller->getPlayer();
  if (nameChapter) nameChapter->SetText("CHAPTER " + std::to_string(chapter));
  if (lockSprite) lockSprite->SetActive(Controller::chapterCurrent < chapter - 1);
  if (starGot) starGot->SetText(StarText(chapter));
}

void ChapterInfor::Click() {
  // The page is filled at once but shown only after the delay, and the lock is tested then too.
  if (levelChaper)
    if (auto* page = levelChaper->GetComponentInChildren<SetInformationLevel>(true)) page->setInformation(this);
  engine::Tweens::DelayedCall(*this, 0.2f, [this] {
    if (Controller::chapterCurrent < chapter - 1) {
      if (lockedLevelPopup) {
        lockedLevelPopup->setText("Chapter Locked");
        lockedLevelPopup->Show();
      }
      return;
    }
    if (levelChaper) levelChaper->SetActive(true);
    if (parent) parent->SetActive(false);
  });
}

void ChapterInfor::setChapter(const std::string&, int stars, const std::string& picture) {
  if (nameChapter) nameChapter->SetText("CHAPTER " + std::to_string(chapter));
  if (starGot) starGot->SetText(std::to_string(stars) + "/" + std::to_string(36));
  if (imageChapter) imageChapter->SetSprite(picture);
}

void Chapters::Awake() {
  for (std::size_t i = 0; i < chapters.size() && i < sprites.size(); ++i)
    if (chapters[i])
      if (auto* img = FirstChildImage(chapters[i]->object())) img->SetSprite(sprites[i]);
}

void Chapters::Start() {
  if (Controller::Instance()) controller = Controller::Instance();
  if (controller) play = controller->getPlayer();
  int current = ChapterIndex(play.levelUnlock);
  Controller::chapterCurrent = current;
  for (std::size_t a = 0; a < chapters.size(); ++a) {
    if (!chapters[a]) continue;
    engine::SceneObject& tile = chapters[a]->object();
    engine::Tweens::Kill(&tile.transform());
    if (auto* info = tile.GetComponent<ChapterInfor>()) {
      info->chapter = static_cast<int>(a) + 1;
      if (info->lockSprite) info->lockSprite->SetActive(static_cast<int>(a) > current);
    }
    if (auto* img = tile.GetComponent<engine::Image>()) img->color = Color::White();
  }
  // Comes after the loop, which has just turned the tiles white.
  if (current >= 0 && current < static_cast<int>(chapters.size()) && chapters[current])
    if (auto* img = chapters[current]->object().GetComponent<engine::Image>()) img->color = Color::Hex("#FFD23F");
}

}  // namespace Quorvale::Shardrop
