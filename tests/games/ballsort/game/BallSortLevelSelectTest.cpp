// The level select, as a finger uses it: its stages, a level played from it, a locked level refused.
#include "engine/core/SceneObject.hpp"
#include "engine/core/Store.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "games/ballsort/SortBall_UIController.hpp"
#include "tests/games/ballsort/game/BallSortFixture.hpp"

namespace ballsorttest {

using engine::Store;
using Quorvale::SortBall::SortBall_UIController;

class BallSortLevelSelectTest : public BallSortFixture {
 protected:
  // Level 4 reached (past the rate prompt of level 3); the skins of a first run.
  void EnterAtLevelFour() {
    Store::SetInt("Sortball", 1);
    Store::SetInt("Sortball level", 4);
    Store::SetString("Sortball ball skin", "Candy");
    Store::SetInt("Sortball ball skin unlock Default", 1);
    Store::SetInt("Sortball ball skin unlock Candy", 1);
    EnterGame();
    ClosePopupIfShown();
  }
  static SortBall_UIController& Ui() {
    EXPECT_NE(SortBall_UIController::Instance(), nullptr);
    return *SortBall_UIController::Instance();
  }
  std::string Text(const std::string& name) {
    engine::SceneObject* o = Find(name);
    return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text : "(none)";
  }
  // The white flash over the screen is on its way out (it starts at half and fades over 0.2 s).
  static bool Flashing() { return Ui().splashScreen && Ui().splashScreen->color.a > 0.1f; }
};

TEST_F(BallSortLevelSelectTest, StagesTurnAndAChosenLevelIsPlayedWithTheSelectClosed) {
  EnterAtLevelFour();
  ASSERT_EQ(SortBall_GameManager::pLevel, 4);
  Tap("TopBar/Levels");
  Seconds(0.5f);
  ASSERT_NE(Find("LevelSelect"), nullptr);
  ASSERT_FALSE(Flashing());

  struct Step {
    const char* button;
    const char* stage;
  };
  for (const Step& s : {Step{"NextStage", "STAGE 2"}, Step{"Previous", "STAGE 1"}, Step{"Previous", "STAGE 10"}}) {
    Tap(std::string("LevelSelect/Content/") + s.button);
    EXPECT_TRUE(Flashing()) << s.button;
    EXPECT_EQ(Text("LevelSelect/Content/Stage"), s.stage) << s.button;
    Seconds(0.5f);
  }
  Tap("LevelSelect/Content/NextStage");
  Seconds(0.5f);
  ASSERT_EQ(Text("LevelSelect/Content/Stage"), "STAGE 1");

  // A level not reached yet plays nothing and leaves the select open.
  const int run = Game().levelRun();
  Tap("Levels/Level9");
  Seconds(0.5f);
  EXPECT_EQ(SortBall_GameManager::pLevel, 4);
  EXPECT_EQ(Game().levelRun(), run);
  EXPECT_NE(Find("LevelSelect"), nullptr);

  // A level passed is played at once, under the flash, and the select closes.
  Tap("Levels/Level2");
  EXPECT_TRUE(Flashing());
  EXPECT_EQ(SortBall_GameManager::pLevel, 2);
  EXPECT_EQ(Game().levelRun(), run + 1);
  EXPECT_EQ(Find("LevelSelect"), nullptr) << "the select stays open over the level it started";
  EXPECT_EQ(Text("TopBar/Level"), "LEVEL 002");
  EXPECT_EQ(SortBall_GameManager::levelUnlocked, 4) << "an earlier level played keeps the progress";
}

}  // namespace ballsorttest
