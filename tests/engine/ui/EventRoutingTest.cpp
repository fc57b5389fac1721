// Which object a touch reaches: the topmost raycastable graphic, then up to the nearest handler.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// Two overlapping buttons: A at the centre, B drawn later and 100 units to the right.
// On screen A covers x 170..370 and B 220..420 (y 430..530 both); they overlap on 220..370.
class EventRouting : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    a = &ButtonAt("A", nullptr, {400, 200}, {0, 0}, clicksA);
    b = &ButtonAt("B", nullptr, {400, 200}, {100, 0}, clicksB);
  }
  static constexpr Vec2 kOnlyA{190, 480}, kOverlap{300, 480}, kOnlyB{400, 480}, kNowhere{20, 20};
  int clicksA = 0, clicksB = 0;
  Button *a = nullptr, *b = nullptr;
};

TEST_F(EventRouting, LaterSiblingCoversAnEarlierOne) {
  Tap(kOverlap);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 1);
  Tap(kOnlyA);
  Tap(kNowhere);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 1);
  a->transform().SetAsLastSibling();
  Tap(kOverlap);
  EXPECT_EQ(clicksA, 2) << "A is drawn last now";
  EXPECT_EQ(clicksB, 1);
}

TEST_F(EventRouting, TopmostChildTakesTheClickAndPlainGraphicsPassItUp) {
  // A child with its own button takes the click; a child with only an image hands it to its parent's.
  int clicksChild = 0;
  ButtonAt("clickable child", &a->object(), {100, 100}, {-100, 0}, clicksChild);
  Panel("plain child", &a->object(), {100, 100}, {-100, 0}, Color(1, 0, 0));
  Tap({205, 480});  // on the two children, which lie inside A and outside B
  EXPECT_EQ(clicksChild, 0) << "covered by the plain child drawn after it";
  EXPECT_EQ(clicksA, 1) << "the plain child's parent handles it";
  a->object().children()[1]->GetComponent<Image>()->raycastTarget = false;
  Tap({205, 480});
  EXPECT_EQ(clicksChild, 1);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventRouting, CoverThatDoesNotBlockRaycastsLetsTheClickThrough) {
  struct Case {
    const char* name;
    void (*makeTransparent)(SceneObject&);
  };
  const Case cases[] = {
      {"canvas group", [](SceneObject& o) { o.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
      {"not a raycast target", [](SceneObject& o) { o.GetComponent<Image>()->raycastTarget = false; }},
      {"inactive", [](SceneObject& o) { o.SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int below = 0, cover = 0;
    ButtonAt("below", nullptr, {200, 200}, {0, -400}, below);
    auto& coverButton = ButtonAt("cover", nullptr, {200, 200}, {0, -400}, cover);
    // A child of the cover is affected through its parent only by the canvas group.
    c.makeTransparent(coverButton.object());
    Tap({270, 280});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(cover, 0);
    Destroy(coverButton.object());
    Destroy(root->children()[2]->transform().object());
    Step();
  }
}

TEST_F(EventRouting, CanvasGroupWithoutRaycastsAlsoFreesItsChildren) {
  auto& group = MakeRect("group", nullptr, {1080, 1920});
  group.object().AddComponent<CanvasGroup>().blocksRaycasts = false;
  int coverClicks = 0;
  ButtonAt("cover in group", &group.object(), {400, 200}, {0, 0}, coverClicks);
  Tap(kOnlyA);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(coverClicks, 0);
}

TEST_F(EventRouting, NonInteractableButtonTakesThePressButDoesNotClick) {
  struct Case {
    const char* name;
    void (*disable)(Button&);
  };
  const Case cases[] = {
      {"button", [](Button& btn) { btn.interactable = false; }},
      {"canvas group above",
       [](Button& btn) {
         // B sits under a full-screen holder whose group is not interactable.
         auto* holder = btn.object().parentObject();
         holder->AddComponent<CanvasGroup>().interactable = false;
       }},
      {"behaviour switched off", [](Button& btn) { btn.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int under = 0, disabled = 0;
    ButtonAt("under", nullptr, {200, 200}, {0, -400}, under);
    auto& holder = MakeRect("holder", nullptr, {1080, 1920});
    auto& btn = ButtonAt("disabled", &holder.object(), {200, 200}, {0, -400}, disabled);
    c.disable(btn);
    Tap({270, 280});
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(under, 0) << "the disabled button still covers what is below";
    btn.interactable = true;
    btn.SetEnabled(true);
    if (auto* g = holder.object().GetComponent<CanvasGroup>()) g->interactable = true;
    Tap({270, 280});
    EXPECT_EQ(disabled, 1) << "clickable again";
    Destroy(holder.object());
    Destroy(root->children()[2]->transform().object());
    Step();
  }
}

TEST_F(EventRouting, PressOnOneReleasedOnAnotherClicksNothing) {
  Press(kOnlyA);
  Move(kOnlyB);
  Release(kOnlyB);
  Press(kOnlyB);
  Release(kNowhere);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
  // Leaving and coming back before the release still clicks: buttons do not drag.
  Press(kOnlyA);
  Move(kNowhere);
  Move(kOnlyA);
  Release(kOnlyA);
  EXPECT_EQ(clicksA, 1);
}

TEST_F(EventRouting, PressAndReleaseInOneFrameStillClicks) {
  Input::InjectPress(kOnlyB);
  Input::InjectRelease(kOnlyB);
  Step(2);
  EXPECT_EQ(clicksB, 1);
}

// A vertical list: the viewport covers screen x 120..420, y 280..680 and clips its content.
class ScrollRouting : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    auto& view = Panel("view", nullptr, {600, 800}, {0, 0}, Color(0.2f, 0.2f, 0.2f));
    view.object().AddComponent<RectMask2D>();
    scroll = &view.object().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto& content = MakeRect("content", &view.object(), {0, 2400});
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    scroll->content = &content;
    // The button sits 100 units below the content's top: screen y 580..630 at rest.
    auto& btn = ButtonAt("item", &content.object(), {400, 100}, {0, -150}, clicks);
    btn.object().GetComponent<RectTransform>()->anchorMin = {0.5f, 1};
    btn.object().GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
    Step();
  }
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRouting, DragStartingOnAButtonScrollsAndDoesNotClick) {
  // Beyond the 10-pixel threshold at the first move, then 80 more pixels up: 160 canvas units.
  Drag({270, 600}, {270, 615}, 1, false);
  Move({270, 695});
  EXPECT_TRUE(scroll->dragging());
  EXPECT_NEAR(scroll->content->anchoredPosition.y, 160, 0.01f);
  Release({270, 695});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollRouting, SmallWobbleUnderTheThresholdStillClicks) {
  Press({270, 600});
  Move({274, 606});
  Release({274, 606});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scroll->content->anchoredPosition.y, 0);
}

TEST_F(ScrollRouting, ContentScrolledOutOfTheViewportTakesNoTouches) {
  // Scroll the button above the viewport's top edge (at screen y 680): it now lies at y 705..755.
  scroll->content->anchoredPosition.y = 250;
  Step();
  int outside = 0;
  ButtonAt("above the list", nullptr, {400, 200}, {0, 500}, outside);  // screen y 680..780
  root->children().back()->transform().SetAsFirstSibling();            // drawn before the list, so under it
  Tap({270, 730});
  EXPECT_EQ(clicks, 0) << "the clipped button is hidden there";
  EXPECT_EQ(outside, 1);
  scroll->content->anchoredPosition.y = 0;
  Step();
  Tap({270, 605});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
