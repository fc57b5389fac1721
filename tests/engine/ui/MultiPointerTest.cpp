// Several fingers at once: touches by id in Input (the mouse is pointer 0), in the order they went
// down, each with its phase; and the interface router giving each pointer its own press, drag and
// click, so that two fingers on two objects never mix their gestures.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// Writes "down 3", "drag 3", "up 3", "click 3" ... for every pointer event it hears.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler {
 public:
  std::vector<std::string> lines;
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    lines.push_back(what + (" " + std::to_string(e.pointerId)));
  }
};

class MultiPointer : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Left covers screen x 20..220, right 320..520; both y 380..580.
    left = &Panel("left", nullptr, {400, 400}, {-340, 0}).object().AddComponent<Recorder>();
    right = &Panel("right", nullptr, {400, 400}, {340, 0}).object().AddComponent<Recorder>();
    Step();
  }
  using Lines = std::vector<std::string>;
  Recorder *left = nullptr, *right = nullptr;
};

TEST_F(MultiPointer, TouchesAreListedInTheOrderTheyWentDownWithTheirPhases) {
  Input::InjectTouchPress(3, {100, 100});
  Step();
  Input::InjectPress({200, 200});  // the mouse, second
  Input::InjectTouchPress(7, {300, 300});
  Step();
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 7);
  Input::InjectTouchMove(3, {110, 90});
  Input::InjectTouchRelease(7, {300, 300});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, -10));
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::mousePosition(), Vec2(200, 200)) << "fingers leave the mouse where it is";
  EXPECT_FALSE(Input::GetMouseButtonDown());
  Step();
  EXPECT_EQ(Input::touchCount(), 2) << "a lifted finger is gone a frame later";
  // A finger that moves or lifts without being down is nothing.
  Input::InjectTouchMove(5, {1, 1});
  Input::InjectTouchRelease(6, {1, 1});
  Step();
  EXPECT_EQ(Input::touchCount(), 2);
  // Down and up within one frame: down this frame, up the next.
  Input::InjectTouchPress(4, {50, 50});
  Input::InjectTouchRelease(4, {50, 50});
  Step();
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Ended);
  // The first finger lifts: the mouse, down before the others, now comes first.
  Input::InjectTouchRelease(3, {110, 90});
  Step(2);
  Input::InjectTouchPress(8, {60, 60});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
  EXPECT_EQ(Input::GetTouch(9).fingerId, 0) << "past the end: an empty touch";
}

TEST_F(MultiPointer, EachFingerPressesDragsAndClicksOnItsOwn) {
  // Finger 1 on the left, the mouse on the right, both down together.
  Input::InjectTouchPress(1, {100, 480});
  Input::InjectPress({400, 480});
  Step();
  // Finger 1 drags away past the threshold; the mouse stays still.
  Input::InjectTouchMove(1, {150, 480});
  Step();
  Input::InjectTouchMove(1, {180, 470});
  Step();
  Input::InjectRelease({400, 480});
  Step();
  Input::InjectTouchRelease(1, {180, 470});
  Step();
  EXPECT_EQ(left->lines, (Lines{"down 1", "begin 1", "drag 1", "drag 1", "up 1"}));
  EXPECT_EQ(right->lines, (Lines{"down 0", "up 0", "click 0"}));
}

TEST_F(MultiPointer, ASecondFingerOnTheSameObjectIsItsOwnGesture) {
  Input::InjectTouchPress(1, {100, 480});
  Step();
  Input::InjectTouchPress(2, {120, 500});
  Step();
  Input::InjectTouchRelease(1, {100, 480});
  Step();
  Input::InjectTouchRelease(2, {400, 480});  // lifted over the other object: no click for finger 2
  Step();
  EXPECT_EQ(left->lines, (Lines{"down 1", "down 2", "up 1", "click 1", "up 2"}));
  EXPECT_TRUE(right->lines.empty());
}

// What the first finger's press does to a cover over the right panel, before the second finger's press
// of the same frame is routed: the second press, and the handler itself when it asks, find what is on
// top after it.
struct CoverCase {
  const char* name;
  bool activeBefore;
  void (*change)(SceneObject& cover);
  bool coverTakesIt;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class Opener : public Recorder {
 public:
  std::function<void()> onDown;
  void OnPointerDown(PointerEventData& e) override {
    Recorder::OnPointerDown(e);
    if (onDown) onDown();
  }
};

class PressChangesWhatIsOnTop : public MultiPointer, public testing::WithParamInterface<CoverCase> {};

TEST_P(PressChangesWhatIsOnTop, TheNextPressOfTheFrameSeesIt) {
  const CoverCase& c = GetParam();
  auto& opener = left->object().AddComponent<Opener>();
  SceneObject& cover = Panel("cover", nullptr, {400, 400}, {340, 0}).object();
  auto& coverHears = cover.AddComponent<Recorder>();
  cover.SetActive(c.activeBefore);
  SceneObject* seenByTheHandler = nullptr;
  opener.onDown = [&] {
    c.change(cover);
    seenByTheHandler = EventSystem::RaycastTop({400, 480});
  };
  Step();
  Input::InjectTouchPress(1, {100, 480});
  Input::InjectTouchPress(2, {400, 480});
  Step();
  EXPECT_EQ(opener.lines, (Lines{"down 1"}));
  EXPECT_EQ(coverHears.lines, c.coverTakesIt ? Lines{"down 2"} : Lines{});
  EXPECT_EQ(right->lines, c.coverTakesIt ? Lines{} : Lines{"down 2"});
  EXPECT_EQ(seenByTheHandler, c.coverTakesIt ? &cover : &right->object()) << "asked by the handler itself";
}

INSTANTIATE_TEST_SUITE_P(
    Covers, PressChangesWhatIsOnTop,
    testing::Values(CoverCase{"Opened", false, [](SceneObject& o) { o.SetActive(true); }, true},
                    CoverCase{"Closed", true, [](SceneObject& o) { o.SetActive(false); }, false},
                    CoverCase{"StopsTakingTouches", true,
                              [](SceneObject& o) { o.GetComponent<Image>()->raycastTarget = false; }, false},
                    CoverCase{"Faded", true,
                              [](SceneObject& o) { o.AddComponent<CanvasGroup>().blocksRaycasts = false; }, false}),
    [](const testing::TestParamInfo<CoverCase>& i) { return std::string(i.param.name); });

}  // namespace
