// The level select's pages, the level buttons' click guard, the music switch, the rate button, the
// tutorial's language, the loading panel, the main menu's demo and the dots' win pulse.
#include <SDL_ttf.h>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Store.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "games/dotpath/CreateLevelButton.hpp"
#include "games/dotpath/LevelElement.hpp"
#include "games/dotpath/PoolingSystem.hpp"
#include "games/dotpath/SoundManager.hpp"
#include "tests/games/dotpath/game/TrazelFixture.hpp"

namespace trazeltest {
namespace {

using engine::Store;

// Drives the screens around the board by tapping their buttons by name, then reads back sprites,
// stored keys, the camera and the game's state. OpenLevelSelect is the shared way from a running
// level to the page of level buttons, and LookOf turns a button's sprite back into the look it
// stands for. Panels and level changes take time, so most taps are followed by a wait before
// anything is checked. Tests that need another language or stored value set it before Enter, since
// the game reads it while starting.
class TrazelScreens : public TrazelFixture {
 protected:
  Trazel::CreateLevelButton& OpenLevelSelect() {
    Tap("LevelSelect");
    Seconds(0.8f);
    EXPECT_TRUE(Active("SelectLevel"));
    return *TheUI().levelButtons;
  }
};

// Goes by the sprite the button really shows, not by its level number. A sprite that is neither
// the current nor the locked one counts as opened.
Trazel::LevelButtonLook LookOf(const Trazel::LevelElement& e) {
  if (e.image->sprite == e.current) return Trazel::LevelButtonLook::Current;
  return e.image->sprite == e.locked ? Trazel::LevelButtonLook::Locked : Trazel::LevelButtonLook::Opened;
}

TEST_F(TrazelScreens, TheLevelSelectOpensOnThePageOfTheHighestLevel) {
  struct Case {
    int c, page;
  };
  // A page holds 30 levels, so 30 is the last level of page 0 and 31 the first of page 1; these
  // two catch a page computed without subtracting one first.
  for (const Case& c : {Case{30, 0}, Case{31, 1}}) {
    SCOPED_TRACE(c.c);
    TearDown();
    SetUp();
    Enter(c.c);
    Trazel::CreateLevelButton& pages = OpenLevelSelect();
    EXPECT_EQ(pages.chapterCurrent, c.page);
    ASSERT_EQ(pages.level.size(), 30u);
    for (Trazel::LevelElement* e : pages.level) {
      // The expected look follows from the level number alone: equal to the stored level is
      // current, below it opened, above it locked.
      const auto expected = e->levelID == c.c  ? Trazel::LevelButtonLook::Current
                            : e->levelID < c.c ? Trazel::LevelButtonLook::Opened
                                               : Trazel::LevelButtonLook::Locked;
      EXPECT_EQ(LookOf(*e), expected) << e->levelID;
    }
    EXPECT_EQ(pages.level[0]->levelID, c.page * 30 + 1);
    EXPECT_FALSE(TheGame().start);
    EXPECT_FLOAT_EQ(engine::Camera::main()->orthographicSize, 6.f);
  }
}

TEST_F(TrazelScreens, TheLastPageHidesWhatIsBeyond350AndThePagesWrap) {
  Enter(340);
  Trazel::CreateLevelButton& pages = OpenLevelSelect();
  ASSERT_EQ(pages.chapterCurrent, 11);
  EXPECT_EQ(pages.level[0]->levelID, 331);
  // The last page starts at 331, so its 20th button, k = 19, is level 350 and the ten after it
  // have no level to show.
  for (int k = 0; k < 30; ++k) EXPECT_EQ(pages.level[k]->object().activeSelf(), k < 20) << pages.level[k]->levelID;
  Tap("NextPage");
  EXPECT_EQ(pages.chapterCurrent, 0);
  EXPECT_EQ(pages.level[0]->levelID, 1);
  // The same 30 buttons serve every page, so one hidden on the last page has to be switched on
  // again after the wrap.
  EXPECT_TRUE(pages.level[29]->object().activeSelf());
  Tap("PreviousPage");
  EXPECT_EQ(pages.chapterCurrent, 11);
  Tap("PreviousPage");
  EXPECT_EQ(pages.chapterCurrent, 10);
  EXPECT_EQ(pages.level[0]->levelID, 301);
}

TEST_F(TrazelScreens, ALockedLevelOpensTheLockedDialogAndChangesNothingElse) {
  Enter(5);
  OpenLevelSelect();
  Tap("LevelButton9");
  Seconds(0.5f);
  EXPECT_TRUE(Active("LevelLocked"));
  EXPECT_EQ(TheGame().level, 5);
  Tap("LockBack");
  Seconds(0.5f);
  EXPECT_FALSE(Active("LevelLocked"));
  EXPECT_TRUE(Active("SelectLevel"));
}

TEST_F(TrazelScreens, ADoubleTapOnALevelButtonOpensTheLevelOnce) {
  Enter(9);
  OpenLevelSelect();
  engine::SceneObject* button = engine::ScriptRunner::FindActive("LevelButton3");
  ASSERT_NE(button, nullptr);
  // The position is taken once, before the first tap, so both taps hit the same spot whatever the
  // first one starts.
  const engine::Vec2 at = *engine::ScriptRunner::ScreenCenter(*button);
  for (int i = 0; i < 2; ++i) {
    engine::Input::InjectPress(at);
    Frames(1);
    engine::Input::InjectRelease(at);
    Frames(1);
  }
  // Both clicks arrived and were counted. The guard lets only the first one open the level, which
  // the checks below confirm.
  EXPECT_EQ(button->GetComponent<Trazel::LevelElement>()->x, 2);
  Seconds(0.8f);
  EXPECT_EQ(TheGame().level, 3);
  EXPECT_EQ(TheBoard().current.levelID, 3);
  // One level start: the pools lent one object a cell. A second start over the grid would lend more.
  int lent = 0;
  // Objects on loan are the pool's active children, so their number must match the cells of one
  // layout.
  for (const auto& child : Trazel::PoolingSystem::Instance()->object().children()) lent += child->activeSelf() ? 1 : 0;
  EXPECT_EQ(lent, TheBoard().Row * TheBoard().Col);
  // Once the pointer leaves the button, a click counts again.
  engine::PointerEventData exit;
  button->GetComponent<Trazel::LevelElement>()->OnPointerExit(exit);
  EXPECT_EQ(button->GetComponent<Trazel::LevelElement>()->x, 0);
}

TEST_F(TrazelScreens, TheMusicSwitchTogglesItsIconAndKeyWhileTheHubsMusicPlays) {
  Enter(4);
  Trazel::SoundManager& sound = *Trazel::SoundManager::Instance();
  ASSERT_TRUE(sound.backgroundAudioSource->isPlaying());
  TheUI().ClickToShowOption();
  Seconds(0.5f);
  Tap("MusicSwitch");
  EXPECT_EQ(Store::GetInt("MUSIC"), 0);
  EXPECT_EQ(TheGame().MusicBtn->sprite, TheGame().MusicOff);
  EXPECT_TRUE(sound.backgroundAudioSource->isPlaying()) << "the music follows the hub's switch";
  Tap("MusicSwitch");
  EXPECT_EQ(Store::GetInt("MUSIC"), 1);
  EXPECT_EQ(TheGame().MusicBtn->sprite, TheGame().MusicOn);
}

TEST_F(TrazelScreens, TheRateButtonStoresItsOwnKeyAndLeavesTheHubsRatedFlag) {
  // The two keys differ only in word order: "RATE GM" is the hub's and "GM RATE" the game's own.
  // The hub's starts at a known 0 so that a mix-up shows.
  Store::SetInt("RATE GM", 0);
  Enter(4);
  TheUI().ClickToShowOption();
  Seconds(0.5f);
  Tap("Rate");
  Seconds(0.8f);
  ASSERT_TRUE(Active("RateDialog"));
  EXPECT_FALSE(Active("OptionsDialog")) << "the rate dialog takes its place";
  Tap("RateNow");
  Seconds(1.f);
  EXPECT_EQ(Store::GetInt("GM RATE"), 1);
  EXPECT_EQ(Store::GetInt("RATE GM"), 0);
  EXPECT_FALSE(Quorvale::GM_Utils::SHOWRATEME) << "so the next-level rule is unchanged";
  EXPECT_FALSE(Active("RateDialog"));
}

TEST_F(TrazelScreens, TheTutorialSpeaksVietnameseOnAVietnameseDeviceInGlyphsTheFontHas) {
  // SetUp has put the language back to English, so it is changed here, before the entry picks the
  // text.
  engine::AppInfo::SetSystemLanguage("vi_VN");
  Enter();
  EXPECT_EQ(TheUI().textLevel1->text, UIController::kTutorialVietnamese);
  for (const char* font : {"fonts/DejaVuSans", "fonts/DejaVuSans-Bold"}) {
    auto* f = static_cast<TTF_Font*>(engine::Fonts::Get(font, 48));
    ASSERT_NE(f, nullptr) << font;
    const std::string& s = UIController::kTutorialVietnamese;
    for (size_t i = 0; i < s.size();) {
      const auto b = static_cast<unsigned char>(s[i]);
      // The lead byte gives the length of a UTF-8 sequence, and the mask below strips its length
      // bits. For E1 BA BF the length is 3: E1 & 0F is 1, BA makes it 7A, and BF makes it U+1EBF.
      const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      std::uint32_t cp = len == 1 ? b : b & (0x7F >> len);
      for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << font << " U+" << std::hex << cp;
      i += static_cast<size_t>(len);
    }
  }
}

TEST_F(TrazelScreens, TheLoadingPanelFillsItsSliderOverTwoAndAHalfSecondsThenHides) {
  // Enter would wait until the loading is over, so the game is instantiated directly to catch the
  // panel while it fills.
  root_ = engine::Instantiate(engine::Resources::Load(Trazel::kTemplatePath));
  Frames(2);
  engine::SceneObject* panel = engine::ScriptRunner::FindActive("TrazelLoading");
  ASSERT_NE(panel, nullptr);
  engine::Slider* slider = panel->GetComponentInChildren<engine::Slider>();
  // Half of 2.5 seconds gives a slider at 0.5; the tolerance takes in the two frames already run.
  // The next wait brings the total to 2.65 seconds, just past the end.
  Seconds(1.25f);
  EXPECT_NEAR(slider->value(), 0.5f, 0.05f);
  Seconds(1.4f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TrazelScreens, DotsSubscribeTheirWinPulseOnceHoweverOftenTheyAreLaidOut) {
  Enter(6);
  // Walls count too: every cell's object subscribes, not only the dots.
  const size_t laidOut = static_cast<size_t>(TheBoard().Row * TheBoard().Col);
  EXPECT_EQ(GameManager::over.count(), laidOut);
  // To the level select and back into two levels: pooled objects drop their pulse, laid-out ones hold one.
  for (int level : {5, 4}) {
    OpenLevelSelect();
    Tap("LevelButton" + std::to_string(level));
    Seconds(0.8f);
    EXPECT_EQ(GameManager::over.count(), static_cast<size_t>(TheBoard().Row * TheBoard().Col)) << level;
  }
  // A dot laid out again where it stands, without the pool between, still holds one.
  Trazel::Point& start = PointAt(TheBoard().StartCell());
  // Laying the start out again on its own column and row must replace its subscription; a second
  // one would make the count one too high.
  start.setPosition(start.column, start.row);
  EXPECT_EQ(GameManager::over.count(), static_cast<size_t>(TheBoard().Row * TheBoard().Col)) << "laid out twice";
  // The win raises and clears the event; the next level's dots subscribe anew.
  WinLevel();
  // Raising the event also empties it, so the next layout starts from zero and the count does not
  // grow from level to level.
  EXPECT_EQ(GameManager::over.count(), 0u);
  Next();
  EXPECT_EQ(GameManager::over.count(), static_cast<size_t>(TheBoard().Row * TheBoard().Col)) << "after a win";
}

TEST_F(TrazelScreens, TheMainMenusDemoDrawsItsStrokeOverFiveDotsAndKeepsThemPulsing) {
  Enter(4);
  TheUI().mainMenu->SetActive(true);
  TheUI().demo->SetActive(true);
  TheUI().PlayDemo();
  Seconds(1.f);
  engine::SceneObject* demo = TheUI().demo;
  auto* line = demo->children().back()->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->positionCount(), 5);
  EXPECT_FLOAT_EQ(line->GetPosition(4).x, 80.f);
  // The numbers are child positions counted from 1, hence the minus one. The third child is off
  // the stroke and must keep the free sprite.
  for (int child : {2, 1, 4, 7, 8})
    EXPECT_EQ(demo->children()[child - 1]->GetComponent<engine::SpriteRenderer>()->sprite, TheUI().demoVisited)
        << child;
  EXPECT_EQ(demo->children()[2]->GetComponent<engine::SpriteRenderer>()->sprite, TheUI().demoFree);
  EXPECT_TRUE(engine::Tweens::IsTweening(&demo->children()[0]->transform()));
}

TEST_F(TrazelScreens, TheMainMenusLevelOneButtonStartsLevelOne) {
  Enter(8);
  TheUI().mainMenu->SetActive(true);
  Tap("FirstLevel");
  Seconds(1.f);
  EXPECT_EQ(TheGame().level, 1);
  EXPECT_EQ(TheBoard().current.levelID, 1);
  EXPECT_TRUE(TheGame().start);
  EXPECT_FALSE(Active("MainMenu"));
  // Starting level 1 from the menu is a replay, so the stored progress of 8 stays.
  EXPECT_EQ(Store::GetInt("C"), 8);
}

}  // namespace
}  // namespace trazeltest
