// The back key in every built game, in the whole headless app: from the game's first screen and from
// each popup its scene holds, every press changes the screen, presses again and again reach the hub
// menu, and whenever a popup is open the key takes that popup's way out rather than a button of the
// screen under it. In the hub menu it does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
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
#include "games/monkey/Utils.hpp"
#include "tests/hub/backkey/BackKeyPopupCases.hpp"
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

// What the player sees, as far as the back key is concerned: the scene, and every interface picture
// drawn now with whether it takes touches. A press that changes none of it did nothing.
std::string ScreenNow() {
  std::string out = engine::SceneManager::Active().name();
  for (const auto& e : engine::RenderSystem::CollectUI())
    out += "\n" + PathOf(e.graphic->object()) + (e.raycastable ? " *" : "");
  return out;
}

// The first line a screen's picture differs on, for a failure's message.
std::string Named(const std::string& screen) {
  SceneObject* popup = OpenPopup();
  return popup ? PathOf(*popup) : screen.substr(0, screen.find('\n'));
}

// The hub's own objects (its menu and popups) and those that outlive scenes (advertisements, toasts,
// the loading overlay): not the game's.
bool IsTheGames(const SceneObject& o) {
  if (o.scene() == &engine::SceneManager::Persistent()) return false;
  auto* hub = engine::SceneManager::FindObjectOfType<Quorvale::GM_Controller>(true);
  SceneObject* hubRoot = hub && hub->object().parentObject() ? hub->object().parentObject() : nullptr;
  return !hubRoot || !IsBelow(o, *hubRoot);
}

// Where an object is in the active scene, by its place among its siblings: names repeat (a button and
// the popup it opens may share one).
struct Place {
  std::string path;  // for messages
  std::vector<std::size_t> indices;
  bool operator==(const Place& o) const { return indices == o.indices; }
};

Place PlaceOf(const SceneObject& o) {
  Place place{PathOf(o), {}};
  for (const SceneObject* p = &o; p; p = p->parentObject()) {
    const auto& siblings = p->parentObject() ? p->parentObject()->children() : engine::SceneManager::Active().roots();
    for (std::size_t i = 0; i < siblings.size(); ++i)
      if (siblings[i].get() == p) place.indices.insert(place.indices.begin(), i);
  }
  return place;
}

SceneObject* Locate(const Place& place) {
  SceneObject* o = nullptr;
  for (std::size_t i : place.indices) {
    const auto& siblings = o ? o->children() : engine::SceneManager::Active().roots();
    if (i >= siblings.size()) return nullptr;
    o = siblings[i].get();
  }
  return o && PathOf(*o) == place.path ? o : nullptr;
}

bool HasButton(const SceneObject& o) {
  if (o.GetComponent<engine::Button>()) return true;
  for (const auto& c : o.children())
    if (HasButton(*c)) return true;
  return false;
}

bool IsPopupShape(const SceneObject& o) {
  if (!HasButton(o)) return false;
  for (const auto& c : o.children()) {
    auto* g = c->GetComponent<engine::Graphic>();
    if (g && g->raycastTarget && c->GetComponent<engine::RectTransform>() && CoversFrame(*g)) return true;
  }
  return false;
}

// The game's popups and panels, as its scene holds them before they open: hidden objects with a
// touch-swallowing layer over the whole frame of their own (their dim) and a button of their own.
std::vector<Place> HiddenPopups() {
  std::vector<Place> out;
  engine::SceneManager::ForEachObject(
      [&](SceneObject& o) {
        if (!o.activeSelf() && IsTheGames(o) && IsPopupShape(o) && o.scene() == &engine::SceneManager::Active())
          out.push_back(PlaceOf(o));
      },
      true);
  return out;
}

void ShowWhole(SceneObject& o) {
  if (o.transform().localScale().x == 0 || o.transform().localScale().y == 0) o.transform().SetLocalScale(1.f);
  for (const auto& c : o.children()) ShowWhole(*c);
}

// Opens a hidden popup as its game does: the game's other popups close, it and the hidden screen it
// lies on are shown, and what pops in from nothing is at its full size, as when its pop-in has run.
bool Open(const Place& place) {
  SceneObject* popup = Locate(place);
  if (!popup) return false;
  std::vector<SceneObject*> others;
  engine::SceneManager::ForEachObject([&](SceneObject& o) {
    if (&o != popup && IsTheGames(o) && IsPopupShape(o) && !IsBelow(*popup, o)) others.push_back(&o);
  });
  for (SceneObject* o : others) o->SetActive(false);
  std::vector<SceneObject*> hidden;
  for (SceneObject* p = popup; p; p = p->parentObject())
    if (!p->activeSelf()) hidden.push_back(p);
  for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) (*it)->SetActive(true);
  hubtest::Frames(1);
  ShowWhole(*popup);
  return true;
}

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

  // Opens the game by its hub tile and waits out its loading and its first screens.
  void OpenGame(const std::string& id) {
    if (!AtHubMenu()) BootToMenu();
    Tap(id);
    Seconds(8.f);  // the loading overlay, and games that build their screens after a splash
  }

  // Starts again from a fresh app and store.
  void Restart() {
    TearDown();
    SetUp();
  }

  // The game opened, then the key pressed `presses` times: a screen on the way back.
  void OpenGameAndBack(const std::string& id, int presses) {
    OpenGame(id);
    for (int i = 0; i < presses && !AtHubMenu(); ++i) {
      Back();
      Seconds(1.5f);
    }
  }

  // Whether a popup the test opened shows as its game shows it: a button of its own on the frame that
  // does something. Some games slide a panel in from off the frame or bind its buttons (with what to
  // do next) only when they open it themselves; such a popup is left to the game's own tests.
  static bool ShowsAsItsGameShowsIt(const std::string& game, SceneObject* opened, const std::string& before) {
    bool onFrame = false;
    engine::SceneManager::ForEachObject([&](SceneObject& o) {
      auto* b = o.GetComponent<engine::Button>();
      onFrame = onFrame || (b && IsBelow(o, *opened) && engine::BackKey::TapPoint(*b));
    });
    const bool shown = onFrame && (before.empty() || ScreenNow() != before);
    if (!shown) std::cout << game << ": " << PathOf(*opened) << " shows and answers only when its game opens it\n";
    return shown;
  }

  // One press of the key, checked against the popup open before it: the key presses a button of that
  // popup (of `opened`, while the popup the test opened is open), or runs the screen's own action when
  // no popup is open, and the screen changes. False when the walk cannot go on.
  bool CheckedPress(const std::string& game, const Place* opened) {
    SceneObject* open = opened ? Locate(*opened) : nullptr;
    if (open && !open->activeInHierarchy()) open = nullptr;
    if (open && !ShowsAsItsGameShowsIt(game, open, "")) return false;
    SceneObject* popup = OpenPopup();
    const auto answer = [] { return engine::BackKey::Target() || engine::BackKey::Action(); };
    // An advertisement's close comes after a few seconds; a popup's buttons after it pops in.
    for (int wait = 0; popup && !answer() && wait < 8; ++wait) {
      Seconds(0.5f);
      popup = OpenPopup();
    }
    if (AtHubMenu()) return false;
    const std::string before = ScreenNow();
    engine::Button* target = engine::BackKey::Target();
    EXPECT_TRUE(answer()) << game << ": the back key does nothing on " << Named(before) << Reachable();
    if (!answer()) return false;
    SceneObject* mustAnswer = open ? open : popup;
    const std::string pressed = target ? PathOf(target->object()) : "the screen's own action";
    if (mustAnswer) {
      EXPECT_TRUE(target && IsBelow(target->object(), *mustAnswer))
          << game << ": with " << PathOf(*mustAnswer) << " open the back key presses " << pressed;
      if (!target || !IsBelow(target->object(), *mustAnswer)) return false;
    }
    Back();
    Seconds(1.5f);
    // The key tapped the popup's own button as a finger does: if that did nothing, so would a finger.
    if (open) open = Locate(*opened);  // the press may have taken the game away
    if (open && open->activeInHierarchy() && !ShowsAsItsGameShowsIt(game, open, before)) return false;
    EXPECT_NE(ScreenNow(), before) << game << ": the back key pressed " << pressed << " on " << Named(before)
                                   << " and nothing changed";
    return ScreenNow() != before;
  }

  // Presses back until the hub menu shows, each press checked. `opened` is the popup the test opened,
  // which the presses must answer while it is open.
  void BackToHub(const std::string& game, const Place* opened = nullptr) {
    constexpr int kMostPresses = 12;
    bool on = true;
    for (int press = 0; on && press < kMostPresses && !AtHubMenu(); ++press) on = CheckedPress(game, opened);
    if (on) {
      EXPECT_TRUE(AtHubMenu()) << game << ": not back in the hub after " << kMostPresses << " back keys";
    }
  }
};

// Every built game, from its declaration: a new game is walked by being built.
std::vector<std::string> BuiltGameIds() {
  std::vector<std::string> ids;
  for (const Quorvale::GameDeclaration* g : Quorvale::BuiltGames()) ids.push_back(g->id);
  return ids;
}

class BackFromEveryGame : public BackKeyWholeAppTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BackFromEveryGame, EachPressFromTheFirstScreenChangesItAndTheyReachTheHubMenu) {
  OpenGame(GetParam());
  ASSERT_FALSE(AtHubMenu()) << GetParam() << " did not open";
  BackToHub(GetParam());
}

// Each popup and panel the game's scenes hold, on every screen the key passes on its way back from the
// game's first one, opened over that screen from a fresh start: the presses take its own buttons while
// it is open, and every press changes the screen until the hub menu shows.
TEST_P(BackFromEveryGame, EveryPopupOnTheWayBackAnswersTheKeyAndTheyReachTheHubMenu) {
  const std::string game = GetParam();
  std::vector<Place> seen;  // each popup once, on the first screen that holds it
  for (int depth = 0; depth < 6; ++depth) {
    if (depth > 0) Restart();
    OpenGameAndBack(game, depth);
    if (AtHubMenu()) break;
    std::vector<Place> popups;
    for (const Place& place : HiddenPopups())
      if (std::find(seen.begin(), seen.end(), place) == seen.end()) popups.push_back(place);
    seen.insert(seen.end(), popups.begin(), popups.end());
    for (const Place& place : popups) {
      SCOPED_TRACE(place.path);
      Restart();
      OpenGameAndBack(game, depth);
      if (Open(place)) {
        Seconds(1.f);
        BackToHub(game, &place);
      }
    }
  }
}

// The buttons a tap reaches now that the key would not press: the ways on from this screen.
std::vector<Place> WaysOn() {
  std::vector<Place> out;
  engine::SceneManager::ForEachObject([&](SceneObject& o) {
    auto* b = o.GetComponent<engine::Button>();
    if (b && IsTheGames(o) && engine::BackKey::RoleOf(*b) == engine::ButtonRole::None && engine::BackKey::TapPoint(*b))
      out.push_back(PlaceOf(o));
  });
  return out;
}

// Every screen a tap on the game's first screen opens, from a fresh start: every press of the key
// there changes the screen, and they reach the hub menu.
TEST_P(BackFromEveryGame, EveryScreenATapOnTheFirstOneOpensLeadsBackToTheHubMenu) {
  const std::string game = GetParam();
  const auto open = [&] {
    OpenGame(game);
    for (int i = 0; i < 3 && OpenPopup(); ++i) {  // the first-run help and offers, closed by the key
      Back();
      Seconds(1.5f);
    }
  };
  open();
  const std::vector<Place> ways = WaysOn();
  const std::string first = ScreenNow();
  std::cout << game << ": " << ways.size() << " ways on from " << Named(first) << "\n";
  for (const Place& way : ways) {
    SCOPED_TRACE(way.path);
    Restart();
    open();
    SceneObject* button = Locate(way);
    auto at = button ? engine::BackKey::TapPoint(*button->GetComponent<engine::Button>()) : std::nullopt;
    if (!at) continue;
    engine::Input::InjectPress(*at);
    Frames(1);
    engine::Input::InjectRelease(*at);
    Seconds(2.f);
    if (AtHubMenu() || ScreenNow() == first) continue;  // it left, or it changed nothing the key sees
    BackToHub(game);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, BackFromEveryGame, ::testing::ValuesIn(BuiltGameIds()),
                         [](const auto& info) { return info.param; });

// The end of a level and an offer, opened as the game opens them: the first back key takes the popup's
// way out (its close, "no thanks" or home, or a win's only way on), and the way on reaches the hub.
TEST_F(BackKeyWholeAppTest, AWinLoseOrOfferPopupTakesTheFirstBackKey) {
  // Each game's folder adds its cases (tests/games/<name>/parts); in the tiles' order, whatever order
  // the parts were joined in.
  std::vector<BackKeyPopupCase> cases = BackKeyPopupCases();
  std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return std::string(a.tile) < b.tile; });
  ASSERT_FALSE(cases.empty());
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
    for (int i = 0; i < 3 && OpenPopup(); ++i) {  // the first-run help, closed by the key
      Back();
      Seconds(1.5f);
    }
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

// Monkey Rope's own menu, where its play screen's home leads once the hub's scene is gone: the key
// leaves it for the hub, as its level list's back arrow does, and opens nothing on the way.
TEST_F(BackKeyWholeAppTest, MonkeyRopesOwnMenuLeavesForTheHubAtOnePress) {
  OpenGame("Monkey");
  for (int i = 0; i < 4 && engine::SceneManager::Active().name() != Quorvale::Monkey::Utils::MENUSCENE; ++i) {
    Back();
    Seconds(1.5f);
  }
  ASSERT_EQ(engine::SceneManager::Active().name(), Quorvale::Monkey::Utils::MENUSCENE) << Reachable();
  ASSERT_NE(Find("Menu"), nullptr);
  Back();
  Seconds(1.5f);
  EXPECT_TRUE(AtHubMenu()) << "the back key on the menu went to " << ScreenNow().substr(0, 200);
}

TEST_F(BackKeyWholeAppTest, TheHubMenuIgnoresTheBackKeyAndItsPopupsCloseByIt) {
  BootToMenu();
  ASSERT_TRUE(AtHubMenu());
  EXPECT_EQ(engine::BackKey::Target(), nullptr) << Reachable();
  EXPECT_EQ(engine::BackKey::Action(), nullptr);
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
