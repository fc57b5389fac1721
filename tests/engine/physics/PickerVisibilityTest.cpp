// Pointer picking of world colliders, and visibility against camera rectangles.
#include <algorithm>

#include "PhysicsTestSupport.hpp"

namespace physicstest {
namespace {

class Clickable : public Behaviour, public IPointerTarget2D {
 public:
  std::string log;
  void OnPointerDown2D() override { log += "down "; }
  void OnPointerUp2D() override { log += "up "; }
  void OnPointerEnter2D() override { log += "enter "; }
  void OnPointerExit2D() override { log += "exit "; }
  void OnBecameVisible() override { log += "visible "; }
  void OnBecameInvisible() override { log += "invisible "; }
};

// Answers nothing of visibility; the other answers it through the base it derives from.
class Quiet : public Behaviour {};
class Listens : public Behaviour {
 public:
  std::string log;
  void OnBecameInvisible() override { log += "invisible "; }
};
class InheritsListening : public Listens {};

class PickerVisibilityTest : public PhysicsTest {
 protected:
  // Screen pixels are world units times 100, like a camera of 100 pixels per unit at the origin.
  static Vec2 ScreenToWorld(Vec2 s) { return s / 100.f; }
};

TEST_F(PickerVisibilityTest, PointerTargetsHearEnterDownUpExit) {
  SceneObject& end = Body("RopeEnd", {1, 1}, RigidbodyType2D::Kinematic);
  Circle(end, 0.5f);
  auto& click = end.AddComponent<Clickable>();
  auto move = [&](Vec2 screen, bool press, bool release, bool overUi = false) {
    PointerPicker2D::Process({screen, press, release, overUi}, ScreenToWorld);
  };
  move({500, 500}, false, false);
  EXPECT_EQ(click.log, "");
  move({100, 100}, false, false);
  move({110, 100}, true, false);
  move({500, 500}, false, true);  // released elsewhere: still the pressed one's up
  EXPECT_EQ(click.log, "enter down exit up ");
  click.log.clear();
  move({100, 100}, true, false, true);  // over the interface: nothing under the pointer
  EXPECT_EQ(click.log, "");
}

// The interface question walks the whole interface: it is asked only where a collider lies under the
// pointer, and its answer there hides the collider as the plain flag does.
TEST_F(PickerVisibilityTest, InterfaceQuestionIsAskedOnlyOverACollider) {
  SceneObject& end = Body("RopeEnd", {1, 1}, RigidbodyType2D::Kinematic);
  Circle(end, 0.5f);
  auto& click = end.AddComponent<Clickable>();
  struct Case {
    Vec2 screen;
    bool overUi;
    int asked;
    const char* log;
  };
  const Case cases[] = {
      {{500, 500}, false, 0, ""},  // nothing under the pointer: not asked
      {{500, 500}, true, 0, ""},   // likewise
      {{100, 100}, true, 1, ""},   // the interface on top hides the collider
      {{100, 100}, false, 1, "enter down "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " overUi " << c.overUi);
    click.log.clear();
    int asked = 0;
    PointerPicker2D::Process({c.screen, true, false, false}, ScreenToWorld, [&] {
      ++asked;
      return c.overUi;
    });
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(click.log, c.log);
  }
}

// The bounds seen: the union of the object's enabled colliders, else its position.
TEST_F(PickerVisibilityTest, BoundsAreTheEnabledCollidersUnionElseThePosition) {
  struct Case {
    const char* what;
    void (*make)(SceneObject& o);
    Rect bounds;
  };
  const Case cases[] = {
      {"none: the position", [](SceneObject&) {}, {2, 3, 0, 0}},
      {"two, one moved aside",
       [](SceneObject& o) {
         Box(o, {2, 2});
         Box(o, {2, 2}).SetOffset({3, 0});
       },
       {1, 2, 5, 2}},
      {"one turned off",
       [](SceneObject& o) {
         Box(o, {2, 2});
         Box(o, {2, 2}).SetOffset({3, 0});
         o.GetComponents<BoxCollider2D>()[1]->SetEnabled(false);
       },
       {1, 2, 2, 2}},
      {"one destroyed",
       [](SceneObject& o) {
         Box(o, {2, 2}).SetOffset({3, 0});
         Box(o, {4, 4});
         Destroy(*o.GetComponents<BoxCollider2D>()[0]);
       },
       {0, 1, 4, 4}},
      {"all turned off: the position",
       [](SceneObject& o) {
         Box(o, {2, 2}).SetEnabled(false);
       },
       {2, 3, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& o = Body(c.what, {2, 3}, RigidbodyType2D::Kinematic);
    c.make(o);
    std::optional<Rect> b = VisibilityTracker::BoundsOf(o);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->x, c.bounds.x, 0.05f);
    EXPECT_NEAR(b->y, c.bounds.y, 0.05f);
    EXPECT_NEAR(b->width, c.bounds.width, 0.05f);
    EXPECT_NEAR(b->height, c.bounds.height, 0.05f);
  }
}

TEST_F(PickerVisibilityTest, VisibilityChangesAreSentOnce) {
  SceneObject& pin = Body("Pin", {0, 0}, RigidbodyType2D::Kinematic);
  Box(pin, {2, 0.2f});
  pin.GetComponent<Rigidbody2D>()->SetVelocity({10, 0});
  auto& seen = pin.AddComponent<Clickable>();
  const std::vector<Rect> cameras = {{-5, -5, 10, 10}};
  VisibilityTracker::Process(cameras);
  EXPECT_EQ(seen.log, "visible ");
  for (int i = 0; i < 50; ++i) {
    Step(1);
    VisibilityTracker::Process(cameras);
  }
  // Leaves the rectangle when its left edge passes x = 5: once.
  EXPECT_EQ(seen.log, "visible invisible ");
  VisibilityTracker::Process({{-5, -5, 10, 10}, {5, -5, 10, 10}});  // a second camera sees it
  EXPECT_EQ(seen.log, "visible invisible visible ");
}

TEST_F(PickerVisibilityTest, OnlyObjectsWhoseBehavioursAnswerAreFollowed) {
  std::vector<std::string> asked;
  VisibilityTracker::SetBoundsProvider([&asked](const SceneObject& o) -> std::optional<Rect> {
    asked.push_back(o.name());
    return Rect{o.transform().position().x, 0, 0, 0};
  });
  const std::vector<Rect> cameras = {{-5, -5, 10, 10}};
  SceneObject& quiet = Body("Quiet", {0, 0}, RigidbodyType2D::Kinematic);
  quiet.AddComponent<Quiet>();
  VisibilityTracker::Process(cameras);
  EXPECT_TRUE(asked.empty()) << "an object whose behaviours answer nothing was looked at";
  SceneObject& heir = Body("Heir", {0, 0}, RigidbodyType2D::Kinematic);
  auto& inherits = heir.AddComponent<InheritsListening>();
  SceneObject& both = Body("Both", {0, 0}, RigidbodyType2D::Kinematic);
  both.AddComponent<Quiet>();
  auto& listens = both.AddComponent<Listens>();
  VisibilityTracker::Process(cameras);
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"Both", "Heir"}));
  heir.transform().SetPosition({20, 0, 0});
  both.transform().SetPosition({20, 0, 0});
  VisibilityTracker::Process(cameras);
  EXPECT_EQ(inherits.log, "invisible ");
  EXPECT_EQ(listens.log, "invisible ");
  // Once the listeners are gone, nothing is looked at again.
  DestroyImmediate(heir);
  DestroyImmediate(both);
  asked.clear();
  VisibilityTracker::Process(cameras);
  VisibilityTracker::Process(cameras);
  EXPECT_TRUE(asked.empty());
}

}  // namespace
}  // namespace physicstest
