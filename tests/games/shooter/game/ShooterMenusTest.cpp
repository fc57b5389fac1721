// The level chooser: hidden unless the advertising service's test switch is on, five pages of
// thirty levels opened on the page of the level in play, and a chosen level set up under its number.
#include <gtest/gtest.h>

#include "engine/data/TemplateLoader.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/shooter/GW_Game.hpp"
#include "games/shooter/GW_LevelSelect.hpp"
#include "games/shooter/GW_Menu.hpp"
#include "games/shooter/GW_Utils.hpp"
#include "hub/services/ADSManager.hpp"
#include "tests/games/shooter/game/ShooterScene.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace shootertest {
namespace {

using namespace Quorvale::Gunwick;

class ShooterChooser : public ShooterScene {
 protected:
  // The advertising service has to exist before Enter, which writes the test switch through its
  // instance.
  void SetUp() override {
    ShooterScene::SetUp();
    Quorvale::ADSManager::Create();
  }
  // The switch and the stored level are set before the template is instantiated, so the game finds
  // them from its first frame. The key GUNWICK marks the store as set up, so LoadData keeps the
  // level given here. A failed ASSERT in this helper ends the helper only, not the test that
  // called it.
  void Enter(int levelIndex, bool debug) {
    Quorvale::ADSManager::Instance()->isDebug = debug;
    engine::Store::SetInt("LEVEL KEY GUNWICK", levelIndex);
    engine::Store::SetInt("GUNWICK", 1);
    Utils::LoadData();
    ASSERT_NE(engine::Instantiate(engine::Templates::Find("Game/GUNWICK")), nullptr);
    Frames(2);
  }
  GameManager& GM() { return *GameManager::Instance(); }
  Bullet_LevelSelect& Chooser() { return *GM().selectLevelMenu; }
  // Slots count from 0 within the page shown, so a button's level depends on chapterCurrent. A
  // slot outside the list throws instead of reading past its end.
  Bullet_LevelButton& Button(int slot) { return *Chooser().listLevels.at(static_cast<std::size_t>(slot)); }
  std::string Caption(int slot) { return Button(slot).text->text; }
};

TEST_F(ShooterChooser, HiddenUnlessTestingAndOpensOnThePageOfTheLevelInPlay) {
  Enter(29, false);
  EXPECT_FALSE(GM().levelSelectButton->activeSelf());
  // The manager's parent is the root of the game template. Destroying it takes the whole game
  // away, so the next Enter builds a new one instead of adding a second.
  engine::DestroyImmediate(GM().object().transform().parent()->object());
  Frames(1);
  struct Case {
    int levelIndex, page, current;
  } cases[] = {{29, 0, 29}, {30, 1, 0}};
  // A page holds thirty levels, so the page is the level index divided by 30 and the slot is the
  // remainder: 29 gives page 0, slot 29, and 30 gives page 1, slot 0. The two cases sit on either
  // side of the page break.
  for (const Case& c : cases) {
    Enter(c.levelIndex, true);
    ASSERT_TRUE(GM().levelSelectButton->activeSelf());
    Tap("LevelSelect");
    Seconds(0.3f);
    EXPECT_TRUE(GameController::Instance()->pause) << "the level waits under the chooser";
    EXPECT_EQ(Chooser().chapterCurrent, c.page);
    EXPECT_EQ(Chooser().listLevels.size(), 30u);
    EXPECT_EQ(Button(c.current).IDLevel, c.levelIndex + 1);
    EXPECT_EQ(Caption(c.current), "") << "the current level shows no number";
    EXPECT_EQ(Button(c.current).background->sprite->path, Chooser().isCurrent);
    // Slot 0 has a passed level only when the current one comes later on the page. When the
    // current level is slot 0 itself, its neighbour in slot 1 is checked as locked instead.
    if (c.current > 0) {
      EXPECT_EQ(Button(0).background->sprite->path, Chooser().isPassed);
    } else {
      EXPECT_EQ(Button(1).background->sprite->path, Chooser().isLocked);
    }
    Tap("SelectLevel/Panel/Close");
    Seconds(0.3f);
    EXPECT_FALSE(Chooser().object().activeSelf());
    EXPECT_FALSE(GameController::Instance()->pause);
    engine::DestroyImmediate(GM().object().transform().parent()->object());
    Frames(1);
  }
}

TEST_F(ShooterChooser, PagesWrapAndAChosenLevelOnlyEverRaisesTheNumber) {
  Enter(40, true);
  Tap("LevelSelect");
  Seconds(0.3f);
  // Starting from the last page makes a single press wrap round. On page 0, slot 11 is level 12;
  // on page 4, slot 29 is 4 * 30 + 29 + 1 = 150.
  Chooser().chapterCurrent = 4;
  Tap("SelectLevel/Panel/Next");
  EXPECT_EQ(Chooser().chapterCurrent, 0) << "after the last page, the first";
  EXPECT_EQ(Caption(11), "12");
  Tap("SelectLevel/Panel/Previous");
  EXPECT_EQ(Chooser().chapterCurrent, 4) << "before the first page, the last";
  EXPECT_EQ(Caption(29), "150");
  Chooser().chapterCurrent = 0;
  // Writing chapterCurrent only changes the number. Refresh brings the buttons in line with it, so
  // it must run before a level is tapped.
  Chooser().Refresh();
  // Choosing a level changes the number it is played under, not the record. Both are remembered
  // here, with the count of set-ups, to tell a real reload from a popup that merely closed.
  const int record = Utils::realIndex;
  const int setUps = GM().setUps;
  Tap("SelectLevel/Panel/Levels/Level 12");
  Seconds(2.f);
  EXPECT_EQ(GM().setUps, setUps + 1) << "the curtain set the level up again";
  EXPECT_EQ(Utils::levelIndex, 40) << "a lower number changes nothing";
  EXPECT_FALSE(Chooser().object().activeSelf()) << "the chosen level is played, not covered";
  Tap("LevelSelect");
  Seconds(0.3f);
  Chooser().chapterCurrent = 1;
  Chooser().Refresh();
  // Slot 29 on page 1 is index 30 + 29 = 59. That is above the current 40, so unlike level 12 it
  // raises the number and is stored.
  Tap("SelectLevel/Panel/Levels/Level 30");  // the page's last button: level 60
  Seconds(2.f);
  EXPECT_EQ(Utils::levelIndex, 59);
  EXPECT_EQ(engine::Store::GetInt("LEVEL KEY GUNWICK"), 59);
  EXPECT_EQ(Utils::realIndex, record) << "the same record under the new number";
  EXPECT_EQ(GM().LevelName->text, "LEVEL 60");
}

// The opening screen (not placed by the game's own template): its bar fills over 2 s, then the curtain
// runs and the level is set up again; gone early, it runs nothing more.
TEST_F(ShooterChooser, TheOpeningScreenFillsItsBarThenRunsTheCurtain) {
  Enter(3, false);
  Seconds(3.f);  // the first curtain has opened
  GameController* before = GameController::Instance();
  ASSERT_NE(before, nullptr);
  // The flag serves as the sign that the curtain ran. It is cleared after the first curtain, so
  // finding it set later can only come from the opening screen.
  GameStats::isNextLevelNeedAnimation = false;
  auto& screen = engine::SceneObject::Create("UIMenu");
  auto& bar = engine::SceneObject::Create("Slider", screen).AddComponent<engine::Image>();
  bar.fillAmount = 0;
  screen.AddComponent<UIMenu>().slider = &bar;
  // Half of the 2 s fill has passed. The bounds are wide because an eased bar need not stand at
  // exactly one half.
  Seconds(1.f);
  EXPECT_GT(bar.fillAmount, 0.4f);  // part-way (eased)
  EXPECT_LT(bar.fillAmount, 0.95f);
  EXPECT_FALSE(GameStats::isNextLevelNeedAnimation);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(bar.fillAmount, 1.f);
  EXPECT_TRUE(GameStats::isNextLevelNeedAnimation) << "the curtain ran";
  Seconds(2.f);
  EXPECT_NE(GameController::Instance(), before) << "the level was set up again";
  engine::DestroyImmediate(screen);

  // Destroyed half-way: the bar stops and no curtain follows.
  GameStats::isNextLevelNeedAnimation = false;
  auto& again = engine::SceneObject::Create("UIMenu");
  auto& bar2 = engine::SceneObject::Create("Slider", again).AddComponent<engine::Image>();
  again.AddComponent<UIMenu>().slider = &bar2;
  // The screen goes at 0.5 s and the wait below reaches 2.5 s, past the moment the fill would have
  // ended, so a timer left running would have set the flag by then.
  Seconds(0.5f);
  engine::DestroyImmediate(again);
  Seconds(2.f);
  EXPECT_FALSE(GameStats::isNextLevelNeedAnimation);
}

}  // namespace
}  // namespace shootertest
