#pragma once
// Level numbers and the chooser's pages: the level played is capped at the last level, a stored
// highest level is read within 0 to the last level, and pages hold `perPage` levels from level 1
// (level 0, the tutorial, is on no page).
namespace Quorvale::Brenlow::Puzzle {

struct LightProgress {
  // The level a LEVEL setter keeps: 250 or more plays 250.
  static int CapLevel(int level, int maxLevel);
  // A stored "MAX" outside 0 to maxLevel reads as the nearest bound.
  static int ReadStoredMax(int stored, int maxLevel);
  // The page that holds the highest level reached (0 while it is 0).
  static int ChapterCurrent(int lvMax, int perPage);
  // maxLevel / perPage + 1 pages (integer division).
  static int ChapterMax(int maxLevel, int perPage);
  // The level of button i on page `chapter`.
  static int LevelOnPage(int perPage, int chapter, int i) { return perPage * chapter + i + 1; }
  static int NextChapter(int chapter, int chapterMax) { return (chapter + 1) % chapterMax; }
  static int PreviousChapter(int chapter, int chapterMax) { return chapter - 1 < 0 ? chapterMax - 1 : chapter - 1; }
};

}  // namespace Quorvale::Brenlow::Puzzle
