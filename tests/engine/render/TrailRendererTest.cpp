#include "EffectRenderFixture.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace fxtest {
namespace {

using engine::TrailRenderer;

class TrailRendererTest : public EffectRenderFixture {
 protected:
  void SetUp() override {
    EffectRenderFixture::SetUp();
    bullet = &engine::SceneObject::Create("Bullet");
    trail = &bullet->AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->minVertexDistance = 0.1f;
    trail->SetWidth(0.4f, 0.f);
    trail->SetColors(engine::Color(1, 0, 0), engine::Color(1, 0, 0, 0));
  }
  // Moves the bullet by `dx` per frame of 0.1 s.
  void Fly(int frames, float dx) {
    for (int i = 0; i < frames; ++i) {
      bullet->transform().Translate({dx, 0, 0});
      Step(1, 0.1f);
    }
  }
  engine::SceneObject* bullet = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndExpireAfterTheirTime) {
  Fly(10, 1.f);
  // Points of ages 0, 0.1, 0.2 and 0.3 s remain; the one of 0.4 s is gone.
  ASSERT_EQ(trail->positionCount(), 4);
  EXPECT_NEAR(trail->GetPosition(0).x, 7.f, 1e-4f);
  EXPECT_NEAR(trail->GetPosition(3).x, 10.f, 1e-4f);
  Step(4, 0.1f);  // standing still: the streak fades out behind it
  EXPECT_LE(trail->positionCount(), 1);
  EXPECT_TRUE(engine::BuildLineMesh(trail->StripPoints(), trail->style).vertices.empty());
}

TEST_F(TrailRendererTest, ShortMovesAreMergedAndNotEmittingStopsNewPoints) {
  trail->time = 5.f;
  Fly(6, 0.06f);  // a little over half the minimum distance per frame: a point every other frame
  EXPECT_EQ(trail->positionCount(), 3);
  trail->emitting = false;
  Fly(2, 1.f);
  EXPECT_EQ(trail->positionCount(), 3);
  Step(50, 0.1f);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, ClearAndReactivationLeaveNoStreak) {
  Fly(3, 1.f);
  EXPECT_GT(trail->positionCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
  Fly(2, 1.f);
  bullet->SetActive(false);
  bullet->transform().SetPosition({0, 0, 0});
  bullet->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0) << "a pooled bullet starts over where it is put";
}

TEST_F(TrailRendererTest, DrawsBehindTheMovingObject) {
  bullet->transform().SetPosition({-2, 0, 0});
  trail->time = 5.f;
  trail->SetColors(engine::Color(1, 0, 0), engine::Color(1, 0, 0));
  Fly(4, 1.f);  // from -1 to 2
  auto frame = Render();
  ASSERT_TRUE(frame);
  int behind = CountColumn(*frame, static_cast<int>(ToPixel({0, 0}).x), Reddish);
  EXPECT_GT(behind, 0);
  EXPECT_EQ(CountColumn(*frame, static_cast<int>(ToPixel({2.5f, 0}).x), Reddish), 0);
}

}  // namespace
}  // namespace fxtest
