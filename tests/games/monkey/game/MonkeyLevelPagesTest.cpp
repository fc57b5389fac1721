// The level select's two forms over the real store and frames: the single page of the menu scene and
// the three-page carousel in a test scene of its own; the chapter each unlock opens on, the arrows'
// wrapping and the carousel's moves.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/Store.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "games/monkey/LevelSelect.hpp"
#include "games/monkey/MenuTemplate.hpp"
#include "games/monkey/NewLevelSelect.hpp"
#include "games/monkey/Utils.hpp"
#include "hub/services/UiKit.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace Quorvale::Monkey {
namespace {

using engine::Store;
// The same name registers the scene, loads it and tells at the end of a press whether the carousel
// is still the active scene.
constexpr const char* kCarouselScene = "MonkeyCarouselTest";

// Both forms are reached by loading a scene after the unlock is stored, so each case calls Unlock
// first and then Page or Carousel. Level numbers in the store are 0-based: 0 is the level shown as
// "1".
class MonkeyLevelPages : public hubtest::WholeAppFixture {
 protected:
  // Registering only hands over a builder; the canvas is built when Carousel loads the scene. The
  // base set-up comes first, then the scene, then the first-run data.
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::SceneManager::Register(kCarouselScene, [](engine::Scene&) {
      engine::SceneObject& canvas = UiKit::Canvas("CarouselCanvas", 10);
      // The popup is an argument, so it exists on the same canvas before the carousel that is
      // handed it is built.
      BuildCarousel(canvas, BuildLockedPopup(canvas));
    });
    Utils::FirstRun();
  }
  // The static resets run after the hub has been taken down, so the next case in this process
  // doesn't inherit class-level state.
  void TearDown() override {
    WholeAppFixture::TearDown();
    engine::StaticResets::RunAll();
  }
  static void Unlock(int level) { Store::SetInt("MONKEY LEVEL UNLOCK", level); }
  // Every call loads the scene anew and gives two frames before the pages are read. References
  // from an earlier scene are not used after it.
  NewLevelSelect& Carousel() {
    engine::SceneManager::LoadSceneNow(kCarouselScene);
    Utils::LoadData();
    Frames(2);
    auto* c = engine::SceneManager::FindObjectOfType<NewLevelSelect>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Loads the menu scene and switches the level page on directly instead of tapping through the
  // menu, then gives it two frames before handing it out.
  LevelSelectedMenu& Page() {
    engine::SceneManager::LoadSceneNow(Utils::MENUSCENE);
    Frames(2);
    engine::SceneObject* page = engine::SceneManager::Find("MonkeyMenu/LevelSelectHolder/levelSelected", true);
    EXPECT_NE(page, nullptr);
    page->SetActive(true);
    Frames(2);
    return *page->GetComponent<LevelSelectedMenu>();
  }
  // Finds a page by the slot it holds now: 0 left, 1 middle, 2 right. Pages change slots with each
  // move, so the slot has to be looked up again afterwards; null when no page holds it.
  static ContentScript* InSlot(NewLevelSelect& c, int slot) {
    for (ContentScript* p : {c.l, c.c, c.r})
      if (p->index == slot) return p;
    return nullptr;
  }
  static float X(ContentScript* p) { return p->object().GetComponent<engine::RectTransform>()->anchoredPosition.x; }
  // A face without a sprite gives a readable text, so the comparison fails with a message instead
  // of reading through a null.
  static std::string SpriteOf(LevelButton* b) { return b->face->sprite ? b->face->sprite->path : "<none>"; }
};

TEST_F(MonkeyLevelPages, TheChapterOfTheUnlockedLevelInBothForms) {
  // The chapter is unlock / 30 + 1, so 29 and 30 stand on either side of a border, and 349 / 30 =
  // 11 gives chapter 12. The neighbours wrap: left of 1 is 12, right of 12 is 1.
  const struct {
    int unlock, chapter, left, right;
  } cases[] = {{0, 1, 12, 2}, {29, 1, 12, 2}, {30, 2, 1, 3}, {349, 12, 11, 1}};
  for (const auto& c : cases) {
    Unlock(c.unlock);
    LevelSelectedMenu& page = Page();
    EXPECT_EQ(page.GetCurrentPaper(), c.chapter) << c.unlock;
    EXPECT_EQ(page.maxPaper, 12);
    EXPECT_EQ(page.paperName->text, "CHAPTER " + std::to_string(c.chapter)) << c.unlock;
    // The newest level is marked and pulses; the ones before are open, the ones after locked.
    const int newest = c.unlock % 30;
    for (int i = 0; i < 30; ++i) {
      LevelButton* b = page.listLevelButton[static_cast<std::size_t>(i)];
      const int level = 30 * (c.chapter - 1) + i;
      // Twelve chapters of 30 make 360 slots for 350 levels. Chapter 12 starts at level 330, so
      // its slots from i = 20 on have no level and must be hidden.
      if (level >= 350) {
        EXPECT_FALSE(b->object().activeSelf()) << level;
        continue;
      }
      EXPECT_EQ(b->LEVEL, level);
      const char* want = i < newest    ? "monkey/menu/slot_open"
                         : i == newest ? "monkey/menu/slot_current"
                                       : "monkey/menu/slot_locked";
      EXPECT_EQ(SpriteOf(b), want) << c.unlock << " slot " << i + 1;
      // The pulse is a tween on the button's own transform, so asking for every slot also proves
      // that no other button pulses.
      EXPECT_EQ(engine::Tweens::IsTweening(&b->transform()), i == newest) << c.unlock << " slot " << i + 1;
    }

    // The same unlock is now read by the other form. This loads another scene, so `page` is not
    // touched again in this round.
    NewLevelSelect& carousel = Carousel();
    EXPECT_EQ(carousel.chapterCenter, c.chapter);
    EXPECT_EQ(carousel.chapterName->text, "CHAPTER " + std::to_string(c.chapter));
    EXPECT_EQ(carousel.c->chapterCurrent, c.chapter);
    EXPECT_EQ(carousel.l->chapterCurrent, c.left) << c.unlock;
    EXPECT_EQ(carousel.r->chapterCurrent, c.right) << c.unlock;
  }
}

TEST_F(MonkeyLevelPages, TheSinglePageWrapsBothWays) {
  Unlock(0);
  LevelSelectedMenu& page = Page();
  page.BackButton->Press();
  EXPECT_EQ(page.paperName->text, "CHAPTER 12");
  // Index 19 is level 330 + 19 = 349, the last one.
  EXPECT_TRUE(page.listLevelButton[19]->object().activeSelf());
  EXPECT_FALSE(page.listLevelButton[20]->object().activeSelf());
  page.NextButton->Press();
  EXPECT_EQ(page.paperName->text, "CHAPTER 1");
  EXPECT_TRUE(page.listLevelButton[29]->object().activeSelf());
  // No frames are needed between presses: the single page changes its chapter within the press
  // itself. From 1, eleven steps reach 12.
  for (int i = 0; i < 11; ++i) page.NextButton->Press();
  EXPECT_EQ(page.paperName->text, "CHAPTER 12");
}

TEST_F(MonkeyLevelPages, ElevenForwardMovesBringChapterTwelveToTheMiddle) {
  Unlock(0);
  NewLevelSelect& c = Carousel();
  for (int i = 0; i < 11; ++i) {
    c.Next->Press();
    // Lets each move end before the next press, so this case counts settled moves only.
    Seconds(0.4f);
  }
  EXPECT_EQ(c.chapterCenter, 12);
  EXPECT_EQ(c.chapterName->text, "CHAPTER 12");
  EXPECT_EQ(InSlot(c, 1)->chapterCurrent, 12);
  EXPECT_EQ(InSlot(c, 2)->chapterCurrent, 1);
  EXPECT_EQ(InSlot(c, 0)->chapterCurrent, 11);
  // Each page rests at its slot, all shown.
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_FLOAT_EQ(X(InSlot(c, slot)), ContentScript::kSlotWidth * static_cast<float>(slot - 1)) << slot;
    EXPECT_TRUE(InSlot(c, slot)->object().activeSelf());
  }
  // Chapter 12 on the middle page: 20 levels, the rest hidden; the locked ones without numbers.
  ContentScript* middle = InSlot(c, 1);
  EXPECT_TRUE(middle->levelButtons[19]->object().activeSelf());
  EXPECT_FALSE(middle->levelButtons[20]->object().activeSelf());
  // Only level 0 is unlocked, so level 330 at the head of this page is locked.
  EXPECT_EQ(middle->levelButtons[0]->textOpened->text, "");
  EXPECT_EQ(SpriteOf(middle->levelButtons[0]), "monkey/menu/slot_locked");
  c.Next->Press();
  Seconds(0.4f);
  EXPECT_EQ(c.chapterCenter, 1);
  EXPECT_EQ(InSlot(c, 1)->chapterCurrent, 1);
  EXPECT_EQ(InSlot(c, 1)->levelButtons[0]->textOpened->text, "1");
  // The carousel shows the newest level with the open face, where the single page has
  // slot_current.
  EXPECT_EQ(SpriteOf(InSlot(c, 1)->levelButtons[0]), "monkey/menu/slot_open");
  c.Back->Press();
  Seconds(0.4f);
  EXPECT_EQ(c.chapterName->text, "CHAPTER 12");
}

TEST_F(MonkeyLevelPages, TheWrappingPageTravelsHiddenAndTheOthersSlide) {
  Unlock(40);
  NewLevelSelect& c = Carousel();
  // Taken before the move, so that each page object can be followed to its new slot. Level 40 lies
  // in chapter 2, so they start with chapters 1, 2 and 3.
  ContentScript *left = c.l, *middle = c.c, *right = c.r;
  // Forward: the pages slide right; the right page wraps round to the left, hidden on its way.
  c.Next->Press();
  // Three frames catch the move midway, with the left page strictly between its old slot and the
  // middle.
  Frames(3);
  EXPECT_FALSE(right->object().activeSelf());
  EXPECT_TRUE(left->object().activeSelf());
  EXPECT_GT(X(left), -ContentScript::kSlotWidth);
  EXPECT_LT(X(left), 0.f);
  Seconds(0.35f);
  EXPECT_TRUE(right->object().activeSelf());
  EXPECT_EQ(right->index, 0);
  EXPECT_FLOAT_EQ(X(right), -ContentScript::kSlotWidth);
  EXPECT_EQ(left->index, 1);
  EXPECT_FLOAT_EQ(X(left), 0.f);
  // Pages travel one slot right while the chapters go up by one, so each page is given a new
  // chapter: the one that held 1 in the left slot now holds 3 in the middle.
  EXPECT_EQ(left->chapterCurrent, 3);
  EXPECT_EQ(middle->index, 2);
  EXPECT_FLOAT_EQ(X(middle), ContentScript::kSlotWidth);
  EXPECT_EQ(middle->chapterCurrent, 4);
  EXPECT_EQ(right->chapterCurrent, 2);
  // The slot targets by direction.
  const int backward[] = {932, -932, 0}, forward[] = {0, 932, -932};
  // The index is the slot a page leaves. Forward, 0 goes to the middle at 0, 1 to the right at
  // 932, and 2 wraps to the left at -932; backward, slot 0 is the one that wraps.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ContentScript::GetNextPositionLeft(i), backward[i]);
    EXPECT_EQ(ContentScript::GetNextPositionRight(i), forward[i]);
  }
  // Two presses while moving: two moves, each page at a slot of its own.
  c.Back->Press();
  // Pressed with no frame in between, so the second press meets the first move unfinished. Both
  // must count: 3 to 2 to 1, with chapter 12 wrapped in on the left.
  c.Back->Press();
  Seconds(0.4f);
  EXPECT_EQ(c.chapterCenter, 1);
  EXPECT_EQ(InSlot(c, 1)->chapterCurrent, 1);
  EXPECT_EQ(InSlot(c, 0)->chapterCurrent, 12);
  EXPECT_EQ(InSlot(c, 2)->chapterCurrent, 2);
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_FLOAT_EQ(X(InSlot(c, slot)), ContentScript::kSlotWidth * static_cast<float>(slot - 1)) << slot;
}

TEST_F(MonkeyLevelPages, ACarouselSlotPlaysOrShowsTheLockedPopup) {
  Unlock(3);
  NewLevelSelect& c = Carousel();
  // With 3 unlocked, indices 0 to 3 can be played; index 6 is locked and must leave the scene as
  // it is.
  c.c->levelButtons[6]->button->Press();
  Frames(2);
  EXPECT_NE(Find("LevelLocked"), nullptr);
  EXPECT_EQ(engine::SceneManager::Active().name(), kCarouselScene);
  c.c->levelButtons[2]->button->Press();
  Frames(3);
  EXPECT_EQ(engine::SceneManager::Active().name(), Utils::PLAYSCENE);
  // The stored level is the 0-based index of the pressed slot. The default of -1 keeps a missing
  // key apart from a real level.
  EXPECT_EQ(Store::GetInt("MONKEY LEVEL CURRENT", -1), 2);
}

}  // namespace
}  // namespace Quorvale::Monkey
