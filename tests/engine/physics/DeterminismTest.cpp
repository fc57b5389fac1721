// The same inputs give the same positions, bit for bit, run after run.
#include <cstring>

#include "PhysicsTestSupport.hpp"
#include "engine/core/Random.hpp"

namespace physicstest {
namespace {

class DeterminismTest : public PhysicsTest {
 protected:
  // A pile of random balls and boxes poured into a cup, with a trigger that records and destroys
  // some of them (so events and deferred destroys take part).
  // `inWorldAsItIs` keeps the physics world as earlier runs left it (the scene is cleared all the same).
  static std::vector<float> Run(std::uint64_t seed, bool inWorldAsItIs = false) {
    if (inWorldAsItIs) {
      SceneManager::UnloadAll();
      Sequences::Clear();
      Time::Reset();
    } else {
      ResetAll();
    }
    Random::InitState(seed);
    Static("Floor", {0, -5}).AddComponent<BoxCollider2D>().SetSize({20, 1});
    Box(Static("Left", {-6, 0}), {1, 10});
    Box(Static("Right", {6, 0}), {1, 10});
    SceneObject& sink = Static("Sink", {0, -4});
    Box(sink, {1, 1}, true);
    struct Sink : Behaviour {
      void OnTriggerEnter2D(Collider2D& other) override {
        if (Random::value() < 0.5f) Destroy(other.object());
      }
    };
    sink.AddComponent<Sink>();
    std::vector<SceneObject*> bodies;
    for (int i = 0; i < 60; ++i) {
      SceneObject& o = Body("B" + std::to_string(i), {Random::Range(-5.f, 5.f), Random::Range(0.f, 12.f)});
      if (i % 3)
        Circle(o, Random::Range(0.1f, 0.4f)).SetBounciness(Random::value() * 0.5f);
      else
        Box(o, {Random::Range(0.2f, 0.8f), Random::Range(0.2f, 0.8f)});
      o.AddComponent<Recorder>();
      bodies.push_back(&o);
    }
    std::vector<Ref<SceneObject>> refs(bodies.begin(), bodies.end());
    for (int i = 0; i < 300; ++i) Frame(1);
    std::vector<float> out;
    for (auto& r : refs) {
      if (!r) {
        out.push_back(-1000);
        continue;
      }
      Vec3 p = r->transform().position();
      out.insert(out.end(), {p.x, p.y, r->transform().rotation()});
      out.push_back(static_cast<float>(r->GetComponent<Recorder>()->events.size()));
    }
    return out;
  }
};

TEST_F(DeterminismTest, SameSeedSameBits) {
  std::vector<float> first = Run(7), second = Run(7), other = Run(8);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  EXPECT_NE(first, other);
}

// Box2D hands the bodies of a world that others have left the broad-phase slots they freed, so their
// contacts come in another order and the pile settles elsewhere; a renewed world plays it as new.
TEST_F(DeterminismTest, AfterAnotherPileTheSameBitsOnlyInARenewedWorld) {
  const std::vector<float> fresh = Run(7);
  Run(8);
  EXPECT_NE(Run(7, true), fresh) << "the world's past changes nothing here, so the check below proves nothing";
  Run(8);
  SceneManager::UnloadAll();
  EXPECT_TRUE(Physics2D::RenewIfEmpty());
  std::vector<float> renewed = Run(7, true);
  ASSERT_EQ(renewed.size(), fresh.size());
  EXPECT_EQ(std::memcmp(renewed.data(), fresh.data(), fresh.size() * sizeof(float)), 0);
}

TEST_F(DeterminismTest, AWorldWithABodyInItIsNotRenewed) {
  Physics2D::SetGravity({0, -20});
  SceneObject& ball = Body("Ball", {0, 0});
  Circle(ball, 0.5f);
  EXPECT_FALSE(Physics2D::RenewIfEmpty());
  EXPECT_FLOAT_EQ(Physics2D::gravity().y, -20);
  Frame(10);
  EXPECT_LT(Pos(ball).y, -0.3f) << "the ball still falls in the world it was in";
  Destroy(ball);
  Frame(1);
  EXPECT_TRUE(Physics2D::RenewIfEmpty());
  EXPECT_FLOAT_EQ(Physics2D::gravity().y, -9.81f) << "a renewed world has the default settings";
}

}  // namespace
}  // namespace physicstest
