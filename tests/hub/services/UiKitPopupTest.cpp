// One builder for the popups of a message and buttons: the parts in the usual order, the game's own
// buttons on the panel, each action given the popup, and the whole hidden until shown.
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "hub/services/UiKit.hpp"
#include "tests/hub/services/ServicesFixture.hpp"

namespace hubtest {
namespace {

using Quorvale::UiKit;

// MessagePopup puts this component on the popup's root and hands it to the button actions.
// Recording the presses here shows that an action got this very popup.
class Notice : public engine::Behaviour {
 public:
  std::vector<std::string> pressed;
};

class UiKitPopupTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    canvas = &UiKit::Canvas("PopupCanvas", 500);
  }
  // Lists direct children only, in sibling order, so comparing the result checks both which parts
  // were built and their sequence.
  static std::vector<std::string> Children(engine::SceneObject& o) {
    std::vector<std::string> names;
    for (const auto& c : o.children()) names.push_back(c->name());
    return names;
  }
  engine::SceneObject* canvas = nullptr;
  std::vector<std::string> made;  // what the game's maker was asked for, in order
};

TEST_F(UiKitPopupTest, BuildsTheFrameInOrderAndTheGamesButtonsActOnThePopup) {
  // Stands in for a game's own button maker. It notes each request before building, and passes the
  // click callback on to the real button; dropping that callback would leave the popup's actions
  // unreachable.
  auto maker = [this](engine::SceneObject& panel, const UiKit::PopupButton& b,
                      std::function<void()> onClick) -> engine::Button& {
    made.push_back(b.name + ":" + b.caption);
    return UiKit::TextButton(panel, b.name, b.sprite, b.caption, 50, b.anchor, b.pos, b.size, std::move(onClick));
  };
  auto parts = UiKit::MessagePopup<Notice>(
      *canvas,
      {.name = "Notice",
       .dim = engine::Color(0.1f, 0, 0.2f, 0.5f),
       .panelName = "Card",
       .sprite = "hub/panel",
       .pos = {0, 40},
       .size = {800, 700},
       .panelTakesTouches = true,
       .title = UiKit::PopupLabel{"Title",
                                  "Out of moves",
                                  70,
                                  {0.5f, 1},
                                  {0, -90},
                                  {700, 100},
                                  engine::Color::White(),
                                  engine::Color(0, 0, 0, 0.4f)},
       .body = UiKit::PopupLabel{"Message", "Try again?", 44, {0.5f, 0.5f}, {0, 20}, {700, 200}}},
      {{{"Retry", "hub/button_green", "RETRY", {0.5f, 0}, {-180, 110}, {300, 130}},
        [](Notice& n) { n.pressed.push_back("retry"); }},
       {{"Home", "hub/button_orange", "HOME", {0.5f, 0}, {180, 110}, {300, 130}},
        [](Notice& n) { n.pressed.push_back("home"); }}},
      maker);

  // The root is built inactive, so the tree is examined first and shown only further down, before
  // the taps.
  EXPECT_FALSE(parts.root.activeSelf());
  EXPECT_EQ(parts.root.GetComponent<Notice>(), &parts.popup);
  EXPECT_EQ(Children(parts.root), (std::vector<std::string>{"Dim", "Card"}));
  EXPECT_EQ(Children(parts.panel.object()), (std::vector<std::string>{"Title", "Message", "Retry", "Home"}));
  // The maker is asked once per button, in the order of the list, which is also their order on the
  // panel.
  EXPECT_EQ(made, (std::vector<std::string>{"Retry:RETRY", "Home:HOME"}));
  EXPECT_TRUE(parts.dim.raycastTarget);
  EXPECT_FLOAT_EQ(parts.dim.color.b, 0.2f);
  EXPECT_FLOAT_EQ(parts.dim.color.a, 0.5f);
  EXPECT_EQ(parts.panel.type, engine::Image::Type::Sliced);
  EXPECT_TRUE(parts.panel.raycastTarget);
  EXPECT_EQ(parts.panel.rectTransform().anchoredPosition.y, 40.f);
  ASSERT_NE(parts.title, nullptr);
  ASSERT_NE(parts.body, nullptr);
  EXPECT_EQ(parts.title->text, "Out of moves");
  EXPECT_FLOAT_EQ(parts.title->outlineColor.a, 0.4f);
  EXPECT_EQ(parts.body->text, "Try again?");
  // The body's label leaves out the outline colour that the title's label gives, and the default
  // has zero alpha, so no outline is drawn.
  EXPECT_FLOAT_EQ(parts.body->outlineColor.a, 0.f);
  ASSERT_EQ(parts.buttons.size(), 2u);

  parts.root.SetActive(true);
  // The buttons are pressed in the opposite order to the one they were built in. If the actions
  // were tied to the wrong buttons, the record would read retry, home instead.
  Tap("PopupCanvas/Notice/Card/Home");
  Tap("PopupCanvas/Notice/Card/Retry");
  EXPECT_EQ(parts.popup.pressed, (std::vector<std::string>{"home", "retry"}));
}

TEST_F(UiKitPopupTest, APopupWithoutTitleOrBodyOrButtonsIsJustTheFrame) {
  // With an empty button list the maker must not be called, so this one throws if it is. The
  // fields left out of the description show the defaults: a panel named Content that takes no
  // touches, and a dim of alpha 0.6.
  auto parts = UiKit::MessagePopup<Notice>(*canvas, {.name = "Bare", .sprite = "hub/panel", .size = {600, 400}}, {},
                                           [](engine::SceneObject&, const UiKit::PopupButton&,
                                              std::function<void()>) -> engine::Button& { throw "not asked"; });
  // Title and body are optional, so their pointers are null when not asked for; callers have to
  // check them before use.
  EXPECT_EQ(parts.title, nullptr);
  EXPECT_EQ(parts.body, nullptr);
  EXPECT_TRUE(parts.buttons.empty());
  EXPECT_TRUE(Children(parts.panel.object()).empty());
  EXPECT_EQ(parts.panel.object().name(), "Content");
  EXPECT_FALSE(parts.panel.raycastTarget);
  EXPECT_FLOAT_EQ(parts.dim.color.a, 0.6f);
  EXPECT_FALSE(parts.root.activeSelf());
}

}  // namespace
}  // namespace hubtest
