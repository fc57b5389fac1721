// One button builder: the hub's press feedback by default, a game's own when given, and the feedback
// before the button's handler.
#include "engine/ui/Button.hpp"
#include "hub/services/ButtonFeedback.hpp"
#include "hub/services/UiKit.hpp"
#include "tests/hub/services/ServicesFixture.hpp"

namespace hubtest {
namespace {

// The list is a static inside the function, so the feedback component and the button handlers can
// both write to it without holding a pointer. It outlives each test, which is why SetUp clears it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A game's feedback that only records its click.
class RecordingFeedback : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData&) override { Calls().push_back("feedback"); }
};

class UiKitButtonTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    Calls().clear();
    canvas = &Quorvale::UiKit::Canvas("ButtonCanvas", 500);
  }
  engine::SceneObject* canvas = nullptr;
};

TEST_F(UiKitButtonTest, AGameButtonCarriesItsOwnFeedbackBeforeItsHandler) {
  auto& game = Quorvale::UiKit::Button<RecordingFeedback>(*canvas, "GameButton", "hub/button_green", {0.5f, 0.5f},
                                                          {0, 0}, {300, 150}, [] { Calls().push_back("handler"); });
  // The builder's type argument replaces the hub's feedback rather than adding to it; with both
  // present, a press would be answered twice.
  EXPECT_FALSE(game.object().GetComponent<Quorvale::ButtonFeedback>());
  Tap("ButtonCanvas/GameButton");
  // Comparing the whole list checks the order as well as the count: one tap gives one feedback
  // entry and then one handler entry.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"feedback", "handler"}));

  auto& hub = Quorvale::UiKit::TextButton(*canvas, "HubButton", "hub/button_green", "OK", 50, {0.5f, 0.5f}, {0, 400},
                                          {300, 150}, [] { Calls().push_back("hub"); });
  EXPECT_TRUE(hub.object().GetComponent<Quorvale::ButtonFeedback>());
  EXPECT_FALSE(hub.object().GetComponent<RecordingFeedback>());
  EXPECT_EQ(hub.object().GetComponent<engine::Image>()->type, engine::Image::Type::Sliced);
  Tap("ButtonCanvas/HubButton");
  // The list was not cleared since the first tap, so only its last entry belongs to this button.
  EXPECT_EQ(Calls().back(), "hub");
}

}  // namespace
}  // namespace hubtest
