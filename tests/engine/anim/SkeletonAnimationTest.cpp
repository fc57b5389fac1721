/*
 * Plays a pig of numbered frames through SkeletonAnimation and reads the result from the path of
 * the sprite shown. SetUp writes the pictures, parses the clip text and hands the set to the
 * component. The tests then start or queue entries on track 0 of its animation state, which
 * decides what plays and when, while its skeleton decides skin and setup pose. One step lasts one
 * clip frame, so steps and frame numbers match unless a time scale changes the speed.
 */
#include "AnimFixture.hpp"
#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Templates.hpp"
#include "engine/ui/Image.hpp"

namespace animtest {
namespace {

using engine::SkeletonAnimation;
using engine::TrackEntryRef;

// A pig of 160 frames at 30 per second in two skins, as its clip file would give it.
constexpr const char* kPig = R"({"fps": 30, "skins": ["pink", "gold"], "setup": "pig/{skin}/setup",
  "clips": {
    "idle": {"frames": {"pattern": "pig/{skin}/idle_{i}", "count": 30}, "loop": true},
    "angry": {"frames": {"pattern": "pig/{skin}/angry_{i}", "count": 160}},
    "chewing": {"frames": {"pattern": "pig/{skin}/chew_{i}", "count": 15}}}})";

class SkeletonAnimationTest : public AnimFixture {
 protected:
  void SetUp() override {
    // The base must run first: it resets the engine and sets the resource folder, which the
    // sprites and the scene object made below depend on.
    AnimFixture::SetUp();
    for (const char* skin : {"pink", "gold"}) {
      std::string base = std::string("pig/") + skin + "/";
      MakeSprite(base + "setup");
      FramePaths(base + "idle_", 30);
      FramePaths(base + "angry_", 160);
      FramePaths(base + "chew_", 15);
    }
    std::string error;
    data = engine::AnimationClipSet::Parse(kPig, "pig.anim", &error);
    // A failure here leaves obj and pig null, but googletest skips the test body after a fatal
    // failure in SetUp.
    ASSERT_TRUE(data) << error;
    obj = &engine::SceneObject::Create("Pig");
    obj->AddComponent<engine::SpriteRenderer>();
    pig = &obj->AddComponent<SkeletonAnimation>();
    pig->SetSkeletonData(data);
  }
  // The frame number shown, from the sprite path's suffix.
  int ShownFrame() const {
    // "pig/pink/angry_60" gives 60. Call this only while a numbered frame shows: the setup
    // sprite's path has no number and std::stoi would throw.
    std::string p = Shown(*obj);
    return std::stoi(p.substr(p.rfind('_') + 1));
  }
  static constexpr float kFrame = 1.f / 30.f;
  std::shared_ptr<engine::AnimationClipSet> data;
  engine::SceneObject* obj = nullptr;
  SkeletonAnimation* pig = nullptr;
};

TEST_F(SkeletonAnimationTest, FirstPlayIsCutThenTheFrameWindowLoops) {
  auto& state = pig->animationState();
  TrackEntryRef first = state.SetAnimation(0, "angry", false);
  // The whole clip lasts 160 / 30 = 5.33 s. The first play is cut at 119 / 30 s, just before frame
  // 120, where the window begins.
  first->animationEnd = 3.9666667f;
  // With a delay of 0 the queued entry takes over when the one before it ends.
  TrackEntryRef window = state.AddAnimation(0, "angry", true, 0);
  window->animationStart = 4.f;
  window->animationEnd = 5.3333335f;
  int windowLoops = 0, firstDone = 0;
  first->OnComplete([&](engine::TrackEntry&) { ++firstDone; });
  window->OnComplete([&](engine::TrackEntry&) { ++windowLoops; });

  Step(60, kFrame);
  EXPECT_EQ(state.GetCurrent(0), first);
  // One frame of tolerance, because sixty additions of 1/30 may land just beside the frame
  // boundary.
  EXPECT_NEAR(ShownFrame(), 60, 1);
  Step(60, kFrame);  // 4 s: the first play has ended, the window plays
  EXPECT_EQ(state.GetCurrent(0), window);
  EXPECT_EQ(firstDone, 1);
  int lowest = 1000, highest = -1;
  for (int i = 0; i < 200; ++i) {  // more than four loops of the 40-frame window
    Step(1, kFrame);
    lowest = std::min(lowest, ShownFrame());
    highest = std::max(highest, ShownFrame());
  }
  EXPECT_GE(lowest, 120);
  EXPECT_LE(lowest, 121) << "the window's first frame, or the next when the hand-over overshoots";
  EXPECT_EQ(highest, 159);
  // By now the window has run for about 200 frames, and 200 / 40 gives five loops.
  EXPECT_EQ(windowLoops, 5) << "one completion per loop of the window";
  EXPECT_EQ(firstDone, 1);
}

TEST_F(SkeletonAnimationTest, TimeScalesMultiplyAndHelperQueuesTheWindow) {
  pig->timeScale = 2.f;
  // The helper returns the queued window entry, not the first play, so the test can wait for it to
  // become current.
  TrackEntryRef window = pig->PlayThenLoopWindow(0, "angry", 1.9666667f, 2.f, 4.f, 1.f);
  ASSERT_TRUE(window);
  Step(30, kFrame);  // 1 s at double speed: frame 60, the window begins
  EXPECT_EQ(pig->animationState().GetCurrent(0), window);
  // The first play ends at 1.967 s, and 1 s at double speed reaches 2.0 s. The 0.033 s of
  // overshoot may carry into the window, which the tolerance covers.
  EXPECT_NEAR(window->AnimationTime(), 2.f, 0.05f);
  // The component's scale is still 2, but the two multiply, so a zero in either stops time.
  pig->animationState().timeScale = 0.f;  // a frozen state holds its frame
  int held = ShownFrame();
  Step(10, kFrame);
  EXPECT_EQ(ShownFrame(), held);
}

TEST_F(SkeletonAnimationTest, QueuedEntryWaitsForItsDelayAndNonLoopingHoldsItsLastFrame) {
  auto& state = pig->animationState();
  state.SetAnimation(0, "chewing", false);                 // 0.5 s
  auto idle = state.AddAnimation(0, "idle", true, 0.25f);  // starts 0.25 s into the chewing
  // The delay of 0.25 s is 7.5 frames, so the checks at 6 and 8 frames lie clearly on either side
  // of it.
  Step(6, kFrame);
  EXPECT_NE(state.GetCurrent(0), idle);
  Step(2, kFrame);
  EXPECT_EQ(state.GetCurrent(0), idle);

  state.ClearTracks();
  EXPECT_FALSE(state.GetCurrent(0));
  state.SetAnimation(0, "chewing", false);
  // Far beyond the 15 frames of the clip, so the last one, index 14, must be held.
  Step(40, kFrame);
  EXPECT_EQ(ShownFrame(), 14);
  EXPECT_FALSE(state.SetAnimation(0, "dance", true)) << "an unknown animation gives no entry";
  EXPECT_TRUE(engine::Log::Contains("Animation not found: dance"));
}

TEST_F(SkeletonAnimationTest, SkinsSelectFrameSetsAndSetupPoseShowsTheSetupSprite) {
  EXPECT_EQ(pig->skeleton().skinName(), "pink") << "the first skin is the default";
  EXPECT_EQ(Shown(*obj), "pig/pink/setup");
  pig->animationState().SetAnimation(0, "idle", true);
  Step(3, kFrame);
  EXPECT_EQ(Shown(*obj), "pig/pink/idle_3");
  pig->skeleton().SetSkin("gold");
  // No step runs in between: changing the skin swaps the picture at once and keeps the frame
  // number.
  EXPECT_EQ(Shown(*obj), "pig/gold/idle_3");
  pig->skeleton().SetSkin("plaid");
  // An unknown name leaves the current skin in place.
  EXPECT_EQ(pig->skeleton().skinName(), "gold");
  EXPECT_TRUE(engine::Log::Contains("Skin not found: plaid"));
  pig->animationState().ClearTracks();
  pig->skeleton().SetToSetupPose();
  // The setup pose follows the current skin, so gold shows here, not the default pink.
  EXPECT_EQ(Shown(*obj), "pig/gold/setup");
}

TEST_F(SkeletonAnimationTest, StartingAnimationPlaysOnAnInterfaceImageWhenItWakes) {
  // Built outside the scene so that skin and starting animation are set before the component wakes
  // and reads them.
  auto detached = std::make_unique<engine::SceneObject>("Sticker");
  auto& img = detached->AddComponent<engine::Image>();
  auto& graphic = detached->AddComponent<engine::SkeletonGraphic>();
  graphic.SetSkeletonData(data, false);
  graphic.initialSkinName = "gold";
  graphic.startingAnimation = "idle";
  graphic.startingLoop = true;
  // Ownership passes to the scene; the object itself stays the same, so img can still be read
  // below.
  engine::AttachToScene(std::move(detached));
  Step(45, kFrame);  // 1.5 s into a 1 s loop
  ASSERT_TRUE(img.sprite);
  // 45 frames less one loop of 30 leaves frame 15.
  EXPECT_EQ(img.sprite->path, "pig/gold/idle_15");
}

}  // namespace
}  // namespace animtest
