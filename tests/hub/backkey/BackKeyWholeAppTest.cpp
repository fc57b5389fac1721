// The back key from inside a level of every game, in the whole headless app: pressed again and again,
// it reaches the hub menu, and whenever a popup is open the key takes that popup's way out rather than
// a button of the screen under it. In the hub menu it does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/data/TemplateLoader.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/dotpath/UIController.hpp"
#include "games/glassdrop/GameManager.hpp"
#include "games/shooter/GW_Game.hpp"
#include "tests/support/WholeAppFixture.hpp"

namespace hubtest {
namespace {

using engine::SceneObject;

std::string PathOf(const SceneObject& o) {
  std::string path = o.name();
  for (const SceneObject* p = o.parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
  return path;
}

bool IsBelow(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = &o; p; p = p->parentObject())
    if (p == &root) return true;
  return false;
}

bool CoversFrame(const engine::Graphic& g) {
  const engine::Rect r = g.rectTransform().ScreenRect();
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  return r.x <= 1 && r.y <= 1 && r.x + r.width >= w - 1 && r.y + r.height >= h - 1;
}

// An open popup, as a player sees it: the topmost picture that takes touches across the whole frame,
// with a button drawn under it that it now keeps from a tap. Its root is the picture's parent (the
// popup's dark layer is a child of the popup). None when no button is covered.
SceneObject* OpenPopup() {
  auto entries = engine::RenderSystem::CollectUI();
  for (std::size_t i = entries.size(); i-- > 0;) {
    const auto& e = entries[i];
    if (!e.raycastable || !CoversFrame(*e.graphic)) continue;
    SceneObject& cover = e.graphic->object();
    SceneObject* root = cover.parentObject() ? cover.parentObject() : &cover;
    for (std::size_t j = 0; j < i; ++j) {
      SceneObject& under = entries[j].graphic->object();
      if (entries[j].raycastable && under.GetComponent<engine::Button>() && !IsBelow(under, *root)) return root;
    }
    return nullptr;
  }
  return nullptr;
}

// The buttons a tap would reach now, with their roles: what a failure shows.
std::string Reachable() {
  std::string out;
  engine::SceneManager::ForEachObject([&](SceneObject& o) {
    auto* b = o.GetComponent<engine::Button>();
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!b || !rt || !b->IsInteractable()) return;
    SceneObject* top = engine::EventSystem::RaycastTop(rt->ScreenRect().center());
    for (; top && !top->GetComponent<engine::Button>();) top = top->parentObject();
    if (top == &o) out += "\n  " + PathOf(o) + " role " + std::to_string(static_cast<int>(engine::BackKey::RoleOf(*b)));
  });
  return out;
}

bool AtHubMenu() { return engine::ScriptRunner::FindActive("HubMenu") != nullptr; }

class BackKeyWholeAppTest : public WholeAppFixture {
 protected:
  void SetUp() override {
    WholeAppFixture::SetUp();
    engine::TemplateLoader::Install();  // level layouts are data templates, as in the app
  }
  static void Back() {
    engine::Input::InjectKey(engine::Key::Escape);
    hubtest::Frames(1);
  }

  // Presses back until the hub menu shows, checking each press against the popup open before it.
  void BackToHub(const std::string& game) {
    constexpr int kMostPresses = 12;
    for (int press = 0; press < kMostPresses && !AtHubMenu(); ++press) {
      SceneObject* popup = OpenPopup();
      engine::Button* target = engine::BackKey::Target();
      // An advertisement's close comes after a few seconds; a popup's buttons after it pops in.
      for (int wait = 0; popup && !target && wait < 8; ++wait) {
        Seconds(0.5f);
        popup = OpenPopup();
        target = engine::BackKey::Target();
      }
      if (AtHubMenu()) break;
      ASSERT_NE(target, nullptr) << game << ": the back key has nothing to press" << Reachable();
      if (popup) {
        ASSERT_TRUE(IsBelow(target->object(), *popup))
            << game << ": with " << PathOf(*popup) << " open the back key presses " << PathOf(target->object())
            << " under it";
      }
      Back();
      Seconds(1.5f);
    }
    EXPECT_TRUE(AtHubMenu()) << game << ": not back in the hub after " << kMostPresses << " back keys" << Reachable();
  }
};

struct GameCase {
  const char* tile;
  std::vector<const char*> toLevel;  // taps from the game's first screen into a level
};
void PrintTo(const GameCase& c, std::ostream* os) { *os << c.tile; }

class BackFromEveryGame : public BackKeyWholeAppTest, public ::testing::WithParamInterface<GameCase> {};

TEST_P(BackFromEveryGame, RepeatedBackKeysReachTheHubMenuThroughEveryPopup) {
  const GameCase& c = GetParam();
  BootToMenu();
  Tap(c.tile);
  Seconds(8.f);  // the loading overlay, and games that build their screens after a splash
  ASSERT_FALSE(AtHubMenu()) << c.tile << " did not open";
  for (const char* name : c.toLevel) {
    Tap(name);
    Seconds(1.5f);
  }
  BackToHub(c.tile);
}

INSTANTIATE_TEST_SUITE_P(Games, BackFromEveryGame,
                         ::testing::Values(GameCase{"Sortball", {}}, GameCase{"Pin", {}}, GameCase{"Unblock", {}},
                                           GameCase{"NumberConnect", {}}, GameCase{"Onestroke", {}},
                                           GameCase{"TRZ", {}}, GameCase{"RollBall", {}}, GameCase{"Jewel", {}},
                                           GameCase{"Tesselot", {}}, GameCase{"Light", {}}, GameCase{"Monkey", {}},
                                           GameCase{"SD", {}}, GameCase{"Bullet", {}}, GameCase{"Paint", {"item_cat"}}),
                         [](const auto& info) { return std::string(info.param.tile); });

// The end of a level and an offer, opened as the game opens them: the first back key takes the popup's
// way out (its close, "no thanks" or home), and the way on reaches the hub.
TEST_F(BackKeyWholeAppTest, AWinLoseOrOfferPopupTakesTheFirstBackKey) {
  const struct {
    const char* tile;
    const char* popup;
    std::function<bool()> open;
  } cases[] = {
      {"TRZ", "WinPanel",
       [] {
         auto* ui = engine::SceneManager::FindObjectOfType<Trazel::UIController>();
         if (ui) ui->OnWinGame();
         return ui != nullptr;
       }},
      {"SD", "GetMoreBall",
       [] {
         auto* gm = engine::SceneManager::FindObjectOfType<Quorvale::Shardrop::GameManager>();
         if (gm) gm->OpenDialogLoseGame();
         return gm != nullptr;
       }},
      {"Bullet", "LoseGame",
       [] {
         auto* gm = engine::SceneManager::FindObjectOfType<Quorvale::Gunwick::GameManager>();
         if (gm) gm->OpenPopupLoseGame();
         return gm != nullptr;
       }},
  };
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tile);
    if (!first) {  // each game from a fresh start
      TearDown();
      SetUp();
    }
    first = false;
    BootToMenu();
    Tap(c.tile);
    Seconds(8.f);
    if (SceneObject* tutorial = Find("Tutorial")) Tap(PathOf(*tutorial));
    Seconds(0.5f);
    ASSERT_TRUE(c.open()) << "no game to open " << c.popup << " in";
    Seconds(1.5f);
    SceneObject* popup = Find(c.popup);
    ASSERT_NE(popup, nullptr) << c.popup << " did not open";
    engine::Button* target = engine::BackKey::Target();
    ASSERT_NE(target, nullptr) << c.popup << Reachable();
    EXPECT_TRUE(IsBelow(target->object(), *popup))
        << "the back key presses " << PathOf(target->object()) << ", not a button of " << c.popup;
    Back();
    Seconds(1.5f);
    EXPECT_EQ(Find(c.popup), nullptr) << "the back key left " << c.popup << " open";
    BackToHub(c.tile);
  }
}

TEST_F(BackKeyWholeAppTest, TheHubMenuIgnoresTheBackKeyAndItsPopupsCloseByIt) {
  BootToMenu();
  ASSERT_TRUE(AtHubMenu());
  EXPECT_EQ(engine::BackKey::Target(), nullptr) << Reachable();
  for (int i = 0; i < 3; ++i) {
    Back();
    Seconds(0.5f);
  }
  EXPECT_TRUE(AtHubMenu());
  EXPECT_EQ(OpenPopup(), nullptr) << "the back key opened something on the hub";

  Tap("Settings");
  Seconds(0.5f);
  ASSERT_NE(OpenPopup(), nullptr) << "the settings popup did not open";
  Back();
  Seconds(0.5f);
  EXPECT_EQ(OpenPopup(), nullptr) << "the back key left the settings popup open";
  EXPECT_TRUE(AtHubMenu());
}

}  // namespace
}  // namespace hubtest
