// The back key taps the way out a player would take: the topmost popup's close or no-thanks button,
// else the screen's back, home or pause, and only a button a tap could reach now.
#include <map>
#include <string>

#include "engine/ui/BackKey.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// A press feedback of a game's own: it hears the click as a finger's tap sends it.
class ClickCounter : public Behaviour, public IPointerClickHandler {
 public:
  int clicks = 0;
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class BackKeyTest : public uitest::UiFixture {
 protected:
  Button& Role(const std::string& name, SceneObject* parent, Vec2 pos, ButtonRole role) {
    Button& b = ButtonAt(name, parent, {160, 160}, pos, clicks[name]);
    if (role != ButtonRole::None) BackKey::SetRole(b, role);
    return b;
  }
  void PressBack() {
    Input::InjectKey(Key::Escape);
    Step();
  }
  // Which button the key tapped: the only one whose count went up.
  std::string Pressed() {
    before = clicks;
    PressBack();
    std::string pressed;
    for (auto& [name, n] : clicks)
      if (n != before[name]) pressed += (pressed.empty() ? "" : "+") + name;
    return pressed.empty() ? "nothing" : pressed;
  }
  std::map<std::string, int> clicks, before;
};

TEST_F(BackKeyTest, OnAScreenItTakesBackThenHomeThenPauseAndNeverAPlainButton) {
  Button& back = Role("Back", nullptr, {-400, 800}, ButtonRole::Back);
  Button& home = Role("Home", nullptr, {-200, 800}, ButtonRole::Home);
  Button& pause = Role("Pause", nullptr, {400, 800}, ButtonRole::Pause);
  Role("Play", nullptr, {0, 0}, ButtonRole::None);
  Step();
  EXPECT_EQ(Pressed(), "Back");
  back.object().SetActive(false);
  EXPECT_EQ(Pressed(), "Home");
  home.interactable = false;
  EXPECT_EQ(Pressed(), "Pause");
  pause.object().GetComponent<RectTransform>()->anchoredPosition = {0, 3000};  // slid off the frame
  EXPECT_EQ(Pressed(), "nothing");
  EXPECT_EQ(BackKey::Target(), nullptr);
}

TEST_F(BackKeyTest, AnOpenPopupTakesTheKeyAndTheScreenUnderItNever) {
  struct Case {
    const char* name;
    ButtonRole popupClose;  // the popup's round close button
    bool popupHome;         // a way out of the level on the popup
    const char* pressed;
    bool popupOffer = false;  // a second button of no role on the popup (a video's offer)
  };
  const Case cases[] = {
      {"an offer", ButtonRole::Close, false, "PopupClose"},
      {"an offer's no thanks", ButtonRole::NoThanks, false, "PopupClose"},
      {"a pause popup: its way out, not resume", ButtonRole::Resume, true, "PopupHome"},
      {"a win popup without a close", ButtonRole::None, true, "PopupHome"},
      {"a pause popup without a way out resumes", ButtonRole::Resume, false, "PopupClose"},
      {"a popup of no role and one button is left by that button", ButtonRole::None, false, "PopupClose"},
      {"a popup of no role and two buttons keeps the key from the screen", ButtonRole::None, false, "nothing", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    before.clear();
    SceneManager::UnloadAll();
    root = &SceneObject::Create("Canvas");
    canvas = &root->AddComponent<Canvas>();
    Role("Back", nullptr, {-400, 800}, ButtonRole::Back);
    Role("Pause", nullptr, {400, 800}, ButtonRole::Pause);
    SceneObject& popup = MakeRect("Popup", nullptr, {1080, 1920}).object();
    Panel("Dim", &popup, {1080, 1920}, {0, 0}, Color(0, 0, 0, 0.6f));  // takes the touches behind it
    SceneObject& panel = Panel("Panel", &popup, {800, 900}).object();
    Role("PopupClose", &panel, {300, 350}, c.popupClose);
    if (c.popupHome) Role("PopupHome", &panel, {0, -300}, ButtonRole::Home);
    if (c.popupOffer) Role("PopupOffer", &panel, {0, 0}, ButtonRole::None);
    Step();
    EXPECT_EQ(Pressed(), c.pressed);
  }
}

TEST_F(BackKeyTest, ItTapsAsAFingerDoesAndNotWhatNoTapReaches) {
  Button& close = Role("Close", nullptr, {0, 0}, ButtonRole::Close);
  auto& feedback = close.object().AddComponent<ClickCounter>();
  Step();
  PressBack();
  EXPECT_EQ(clicks["Close"], 1);
  EXPECT_EQ(feedback.clicks, 1) << "the button's own feedback hears the tap";
  // Covered by a picture that takes touches, as a tap would be.
  Panel("Cover", nullptr, {400, 400});
  Step();
  PressBack();
  EXPECT_EQ(clicks["Close"], 1);
  EXPECT_EQ(feedback.clicks, 1);
}

}  // namespace
