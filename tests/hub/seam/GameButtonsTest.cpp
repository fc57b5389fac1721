// Every game's buttons are made as the interface kit makes them: a button that carries a press
// feedback of its own (a click sound, a swell) has the feedback before the button, so that the
// feedback starts before a handler that hides or replaces the button runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "hub/menu/BuiltGames.hpp"
#include "hub/services/HubServices.hpp"
#include "tests/hub/HubFixture.hpp"

namespace hubtest {
namespace {

std::string PathOf(const engine::SceneObject& o) {
  std::string path = o.name();
  for (const engine::SceneObject* p = o.parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
  return path;
}

// Paths of the buttons, shown or hidden, whose other click handler comes after the button.
std::vector<std::string> FeedbackAfterButton() {
  std::vector<std::string> late;
  engine::SceneManager::ForEachObject(
      [&](engine::SceneObject& o) {
        bool buttonSeen = false;
        for (const auto& c : o.components()) {
          if (dynamic_cast<engine::Button*>(c.get())) {
            buttonSeen = true;
          } else if (buttonSeen && dynamic_cast<engine::IPointerClickHandler*>(c.get())) {
            late.push_back(PathOf(o));
            break;
          }
        }
      },
      true);
  return late;
}

class GameButtonsTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    ASSERT_EQ(Quorvale::RegisterBuiltGames(), 0);
  }
};

TEST_F(GameButtonsTest, EveryGameButtonHasItsFeedbackBeforeTheButton) {
  bool first = true;
  for (const Quorvale::GameDeclaration* g : Quorvale::BuiltGames()) {
    if (g->id == "SeamTest") continue;
    if (!first) {  // each game from a fresh start, as a player who opens it first
      TearDown();
      SetUp();
    }
    first = false;
    BootToMenu();
    EXPECT_EQ(FeedbackAfterButton(), std::vector<std::string>{}) << "the hub";
    ASSERT_NE(Find("HubMenu/Games/" + g->id), nullptr) << g->id;
    Tap(g->id);
    Seconds(8.f);  // the loading overlay, and games that build their screens after a splash
    EXPECT_EQ(Find("HubMenu"), nullptr) << g->id << " did not open";
    EXPECT_EQ(FeedbackAfterButton(), std::vector<std::string>{}) << g->id;
  }
}

}  // namespace
}  // namespace hubtest
