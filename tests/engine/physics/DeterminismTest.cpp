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
  static std::vector<float> Run(std::uint64_t seed) {
    ResetAll();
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

}  // namespace
}  // namespace physicstest
