// The picture's scroll-and-zoom area on its own, through real frames and injected fingers: which
// gesture each sequence of touches makes (taps, moves, pinches, colouring drags), the events it raises,
// the zoom held within its limits and the content kept in the area (centred where it is smaller).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/FrameLoop.hpp"
#include "engine/app/Systems.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "games/pixel/PictureScrollArea.hpp"
#include "hub/services/UiKit.hpp"

namespace Quorvale::PixelArt {
namespace {

using engine::Input;
using engine::Vec2;
using State = PictureScrollArea::State;

// One step of a gesture: a finger event, or frames to wait.
struct Step {
  enum Kind { Press, Move, Release, Wait } kind;
  int id = 0;
  Vec2 at{};
  int frames = 1;
};
Step P(int id, float x, float y) { return {Step::Press, id, {x, y}}; }
Step M(int id, float x, float y) { return {Step::Move, id, {x, y}}; }
Step R(int id, float x, float y) { return {Step::Release, id, {x, y}}; }
Step W(int frames) { return {Step::Wait, 0, {}, frames}; }

class ScrollArea : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineState();
    engine::Screen::SetSize(540, 960);
    engine::InstallDefaultSystems(false);
    engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
    engine::SceneObject& canvas = UiKit::Canvas("Canvas");
    // The area: 1000 × 1000 units (500 pixels) in the middle of the screen, pixels x 20..520, y 230..730.
    auto& img = UiKit::Image(canvas, "area", "paint/art/board", {0.5f, 0.5f}, {0, 0}, {1000, 1000});
    img.raycastTarget = true;
    area = &img.object().AddComponent<PictureScrollArea>();
    engine::SceneObject& content = UiKit::Rect(img.object(), "content", {0.5f, 0.5f}, {0, 0}, {1000, 600});
    area->content = content.GetComponent<engine::RectTransform>();
    area->minZoom = 1;
    area->maxZoom = 3;
    area->OnClick = [this](Vec2 p) { Note("click", p); };
    area->OnZoom = [this](Vec2) { log.push_back("zoom"); };
    area->OnMove = [this](Vec2) { log.push_back("move"); };
    area->OnDragStart = [this](Vec2 p) { Note("dragstart", p); };
    area->OnDragged = [this](Vec2) {
      if (log.empty() || log.back() != "dragged") log.push_back("dragged");
    };
    area->OnDragEnd = [this] { log.push_back("dragend"); };
    engine::RenderSystem::PrepareCanvases();
    Frames(1);
  }
  void TearDown() override {
    engine::ResetEngineState();
    engine::FrameLoop::ClearHooks();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(1.f / 60.f, false);
  }
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      if (s.kind == Step::Press) Input::InjectTouchPress(s.id, s.at);
      if (s.kind == Step::Move) Input::InjectTouchMove(s.id, s.at);
      if (s.kind == Step::Release) Input::InjectTouchRelease(s.id, s.at);
      Frames(s.frames);
    }
  }
  void Note(const char* what, Vec2 p) {
    log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                  std::to_string(static_cast<int>(p.y)));
  }
  float Zoom() const { return area->CurrentZoom().x; }
  PictureScrollArea* area = nullptr;
  std::vector<std::string> log;
};

struct GestureCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> events;
  State end;
  float minZoomAfter, maxZoomAfter;
};

class Gestures : public ScrollArea, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(Gestures, MakeTheirGestureAndRaiseItsEvents) {
  const GestureCase& c = GetParam();
  Run(c.steps);
  EXPECT_EQ(log, c.events);
  EXPECT_EQ(area->state, c.end);
  EXPECT_GE(Zoom(), c.minZoomAfter);
  EXPECT_LE(Zoom(), c.maxZoomAfter);
  EXPECT_GE(Zoom(), area->minZoom);
  EXPECT_LE(Zoom(), area->maxZoom);
}

using S = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Cases, Gestures,
    ::testing::Values(
        GestureCase{"tap", {P(0, 200, 400), R(0, 202, 401)}, S{"click 202,401"}, State::None, 1, 1},
        GestureCase{"resting finger paints by dragging",
                    {P(0, 200, 400), W(61), M(0, 260, 400), R(0, 260, 400)},
                    S{"dragstart 200,400", "dragged", "dragend"},
                    State::None,
                    1,
                    1},
        GestureCase{"a second finger during a colouring drag is ignored",
                    {P(1, 200, 400), W(61), P(2, 300, 400), M(2, 400, 400), R(2, 400, 400), R(1, 200, 400)},
                    S{"dragstart 200,400", "dragged", "dragend"},
                    State::None,
                    1,
                    1},
        GestureCase{"fingers apart zoom in, held at the largest zoom",
                    {P(1, 200, 400), P(2, 300, 400), M(1, 150, 400), M(2, 350, 400), M(1, 20, 400), M(2, 520, 400),
                     R(1, 20, 400), R(2, 520, 400)},
                    S{"zoom", "zoom", "zoom", "zoom"},
                    State::None,
                    3,
                    3},
        GestureCase{"fingers together never go below the smallest zoom",
                    {P(1, 100, 400), P(2, 450, 400), M(1, 200, 400), M(2, 300, 400), R(1, 200, 400), R(2, 300, 400)},
                    S{"zoom", "zoom"},
                    State::None,
                    1,
                    1},
        GestureCase{"lifting one finger of a pinch moves on with the other",
                    {P(1, 200, 400), P(2, 300, 400), M(1, 150, 400), M(2, 350, 400), R(2, 350, 400), M(1, 120, 420),
                     M(1, 100, 440)},
                    S{"zoom", "zoom", "move", "move"},
                    State::Move,
                    1.5f,
                    3},
        GestureCase{"a second finger during a move starts a pinch",
                    {P(1, 200, 400), M(1, 230, 400), P(2, 400, 400), M(2, 450, 400)},
                    S{"move", "zoom"},
                    State::Pinch,
                    1.2f,
                    3},
        GestureCase{"a finger that leaves without lifting another's gesture is not heard",
                    {P(1, 200, 400), R(5, 200, 400), R(1, 210, 400)},
                    S{"click 210,400"},
                    State::None,
                    1,
                    1}));

TEST_F(ScrollArea, APowerUpTapsAtTheTouchAndTheLiftIsIgnored) {
  area->SetPowerUpMode(true);
  Run({P(0, 250, 300)});
  EXPECT_EQ(log, S{"click 250,300"});
  EXPECT_FALSE(area->PowerUpMode());
  EXPECT_TRUE(area->pointers.empty());
  Run({W(70), R(0, 250, 300)});
  EXPECT_EQ(log.size(), 1u) << "no drag, no second click";
}

TEST_F(ScrollArea, WithoutADelayARestingFingerNeverPaints) {
  area->delayTillDrag = 0;
  Run({P(0, 250, 300), W(120)});
  EXPECT_EQ(area->state, State::Click);
  Run({R(0, 250, 300)});
  EXPECT_EQ(log, S{"click 250,300"});
}

TEST_F(ScrollArea, TheContentStaysInTheAreaAndIsCentredWhereItIsSmaller) {
  // At zoom 1 the content (1000 × 600) is as wide as the area and lower: a move changes nothing.
  Run({P(1, 200, 400), M(1, 260, 460), M(1, 300, 500), R(1, 300, 500)});
  EXPECT_EQ(area->content->anchoredPosition, Vec2(0, 0));
  // Zoomed 2×: 2000 × 1200. Dragged far right and up, its left and bottom edges stop at the area's.
  area->ZoomTo({270, 480}, 2);
  Run({P(1, 100, 300), M(1, 300, 500), M(1, 500, 700), R(1, 500, 700)});
  EXPECT_FLOAT_EQ(area->content->anchoredPosition.x, 500);  // left edge at −500
  EXPECT_FLOAT_EQ(area->content->anchoredPosition.y, 100);  // bottom edge at −500
  // Zoomed back out about a corner: centred again.
  area->ZoomTo({30, 240}, 1);
  EXPECT_EQ(area->content->anchoredPosition, Vec2(0, 0));
  // The wheel zooms about the mouse while it is over the area, in steps of 0.03.
  Input::InjectMove({270, 480});
  Input::InjectWheel({270, 480}, 10);
  Frames(1);
  EXPECT_NEAR(Zoom(), 1.3f, 1e-5);
  Input::InjectMove({270, 900});  // over the top bar, outside the area
  Input::InjectWheel({270, 900}, 10);
  Frames(1);
  EXPECT_NEAR(Zoom(), 1.3f, 1e-5);
}

// The colouring board leaves room under its last row, so that the row can be pulled clear of the zoom
// button that lies over the area's bottom-right corner; the top edge still stops at the area's.
TEST_F(ScrollArea, ThePanMayLeaveItsBottomReachUnderTheContent) {
  area->bottomReach = 130;
  area->ZoomTo({270, 480}, 2);  // 2000 x 1200 in a 1000 x 1000 area
  Run({P(1, 100, 300), M(1, 300, 500), M(1, 500, 700), R(1, 500, 700)});
  EXPECT_FLOAT_EQ(area->content->anchoredPosition.y, 230);  // bottom edge at -500 + 130
  Run({P(1, 300, 700), M(1, 300, 500), M(1, 300, 100), R(1, 300, 100)});
  EXPECT_FLOAT_EQ(area->content->anchoredPosition.y, -100);  // top edge at the area's, +500
}

TEST_F(ScrollArea, CancellingReleasesEveryFingerAsALift) {
  Run({P(1, 200, 400), W(61)});
  ASSERT_EQ(area->state, State::Drag);
  area->CancelAllPointers();
  EXPECT_EQ(area->state, State::None);
  EXPECT_TRUE(area->pointers.empty());
  EXPECT_EQ(log.back(), "dragend");
  area->SetEnabled(false);
  Run({P(1, 200, 400), R(1, 200, 400)});
  EXPECT_EQ(log.back(), "dragend") << "a disabled area hears nothing";
}

}  // namespace
}  // namespace Quorvale::PixelArt
