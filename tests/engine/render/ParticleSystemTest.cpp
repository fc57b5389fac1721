/*
 * Drives particle systems through whole engine frames of fixed length and checks how many
 * particles live, how they move and what they look like. Make creates an object and lets a builder
 * function add and set up its ParticleSystem; Step then advances time without drawing, and only
 * the colour test renders. The pool tests pass the same kind of builder, or a template path, to
 * EffectPool, which hands out copies that go inactive once their particles are gone. Expected
 * counts follow from rate, burst, duration and lifetime, so changing BuildPop's numbers changes
 * what several tests must expect.
 */
#include <cmath>

#include "EffectRenderFixture.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Templates.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace fxtest {
namespace {

using engine::ParticleSystem;

// A one-shot pop: twelve particles at once, living half a second.
void BuildPop(engine::SceneObject& root) {
  auto& ps = root.AddComponent<ParticleSystem>();
  // Shorter than the lifetime, so that between 0.1 s and 0.5 s the system has stopped emitting
  // while its particles still live.
  ps.duration = 0.1f;
  ps.rateOverTime = 0;
  ps.bursts = {{0.f, 12, 12}};
  ps.startLifetime = 0.5f;
  ps.startSpeed = {1.f, 3.f};
  ps.shape = engine::ParticleShape::Circle;
}

class ParticleSystemTest : public EffectRenderFixture {
 protected:
  // Takes a plain function pointer, so a lambda passed here cannot capture. The builder must add a
  // ParticleSystem, because the result of GetComponent is dereferenced unchecked.
  ParticleSystem& Make(void (*build)(engine::SceneObject&) = BuildPop) {
    auto& o = engine::SceneObject::Create("Effect");
    build(o);
    return *o.GetComponent<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, BurstEndsAfterItsLifetime) {
  ParticleSystem& ps = Make();
  EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
  Step(1, 0.05f);
  EXPECT_EQ(ps.particleCount(), 12);
  Step(8, 0.05f);  // 0.45 s
  EXPECT_EQ(ps.particleCount(), 12);
  EXPECT_TRUE(ps.isPlaying()) << "emission ended at 0.1 s but particles still live";
  EXPECT_FALSE(ps.isEmitting());
  Step(2, 0.05f);  // 0.55 s
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, RateOverTimeAndLooping) {
  struct Case {
    bool loop;
    int frames;  // of 0.05 s
    int expected;
  };
  // At 20 a second, 10 frames (0.5 s) give 10; 40 frames (2 s) give 20 when emission ends after
  // the 1 s duration, and 40 when it loops. The 100 s lifetime and the cap of 1000 keep deaths and
  // the limit out of the count.
  for (Case c : {Case{false, 10, 10}, Case{false, 40, 20}, Case{true, 40, 40}}) {
    ParticleSystem& ps = Make([](engine::SceneObject& o) {
      auto& p = o.AddComponent<ParticleSystem>();
      p.duration = 1.f;
      p.rateOverTime = 20.f;
      p.startLifetime = 100.f;
      p.maxParticles = 1000;
    });
    // Set after Make because the builder cannot capture the case.
    ps.loop = c.loop;
    Step(c.frames, 0.05f);
    EXPECT_EQ(ps.particleCount(), c.expected) << "loop " << c.loop << ", " << c.frames << " frames";
    engine::DestroyImmediate(ps.object());
  }
}

TEST_F(ParticleSystemTest, MaxParticlesCapsAndStopClearEnds) {
  ParticleSystem& ps = Make();
  ps.maxParticles = 5;
  // The system has been playing since it was made, so it is emptied and restarted for its burst of
  // 12 to meet the new cap of 5.
  ps.Clear();
  ps.Stop();
  ps.Play();
  Step(1, 0.05f);
  EXPECT_EQ(ps.particleCount(), 5);
  ps.Stop(true, true);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityModifierAndConeDirection) {
  engine::Physics2D::SetGravity({0, -10});
  ParticleSystem& ps = Make([](engine::SceneObject& o) {
    auto& p = o.AddComponent<ParticleSystem>();
    // Keeps the system from emitting by itself, so the particles looked at are the 50 from Emit.
    p.playOnAwake = false;
    p.shape = engine::ParticleShape::Cone;
    p.coneAngle = 20.f;
    p.startSpeed = 2.f;
    p.startLifetime = 10.f;
    p.simulationSpace = engine::ParticleSimulationSpace::World;
  });
  ps.object().transform().SetRotation(-90);  // the cone's axis turns from up to right
  ps.Emit(50);
  for (const auto& p : ps.particles()) {
    // Zero degrees points right, so the turned cone spans -20 to 20; an unturned one would lie
    // around 90.
    float angle = std::atan2(p.velocity.y, p.velocity.x) * engine::kRad2Deg;
    EXPECT_LE(std::fabs(angle), 20.f + 1e-3f);
  }
  ps.gravityModifier = 0.5f;
  engine::Vec2 before = ps.particles()[0].velocity;
  // The change in speed is 0.5 × -10 × 0.5 s = -2.5, and only in y. The 10 s lifetime keeps the
  // first particle alive, so both readings are of the same one.
  Step(10, 0.05f);  // 0.5 s at half of -10
  EXPECT_NEAR(ps.particles()[0].velocity.y - before.y, -2.5f, 1e-3f);
  EXPECT_NEAR(ps.particles()[0].velocity.x, before.x, 1e-3f);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
  auto run = [&](std::uint64_t globalSeed) {
    // Seeds before the system is made, so that random numbers drawn at its creation repeat as well
    // as those drawn while it emits.
    engine::Random::InitState(globalSeed);
    ParticleSystem& ps = Make();
    Step(3, 0.05f);
    std::vector<float> xs;
    for (const auto& p : ps.particles()) xs.push_back(p.position.x);
    engine::DestroyImmediate(ps.object());
    return xs;
  };
  std::vector<float> a = run(42), b = run(42), c = run(43);
  // Without this, two empty lists would pass as equal.
  ASSERT_EQ(a.size(), 12u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, ChildSystemsPlayWithTheirParentAndTheParentWaitsForThem) {
  ParticleSystem& parent = Make();
  parent.playOnAwake = false;
  auto& child = engine::SceneObject::Create("Sparks", parent.object());
  auto& sparks = child.AddComponent<ParticleSystem>();
  sparks.duration = 0.1f;
  sparks.rateOverTime = 0;
  sparks.bursts = {{0.f, 3, 3}};
  sparks.startLifetime = 2.f;
  // The parent was already playing when the child was added, so both are restarted from a cleared
  // state through the parent alone.
  parent.Stop(true, true);
  parent.Play();
  EXPECT_TRUE(sparks.isPlaying());
  // At 0.6 s the parent's 0.5 s particles have died, while the 2 s sparks have not.
  Step(12, 0.05f);  // the parent's own particles are gone, the sparks live on
  EXPECT_EQ(parent.particleCount(), 0);
  EXPECT_TRUE(parent.isPlaying());
  EXPECT_TRUE(parent.IsAlive());
  Step(40, 0.05f);  // well past the sparks' two seconds
  EXPECT_FALSE(sparks.isPlaying());
  EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleSystemTest, PooledEffectIsDeactivatedWhenDoneAndReusedByTheNextPlay) {
  engine::SceneObject* first = engine::EffectPool::PlayAt("pop", BuildPop, {1, 2, 0});
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->activeSelf());
  engine::SceneObject* second = engine::EffectPool::PlayAt("pop", BuildPop, {-1, 0, 0});
  EXPECT_NE(first, second) << "a playing copy is not taken";
  EXPECT_EQ(engine::EffectPool::CopyCount("pop"), 2);
  // 0.6 s outlasts the pop's 0.5 s, and the frames alone return both copies to the pool: nothing
  // here stops them.
  Step(12, 0.05f);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());

  engine::SceneObject* again = engine::EffectPool::PlayAt("pop", BuildPop, {3, 3, 0});
  // Either free copy will do; the test does not fix which one the pool picks.
  EXPECT_TRUE(again == first || again == second);
  EXPECT_TRUE(again->activeSelf());
  EXPECT_NEAR(again->transform().position().x, 3.f, 1e-5f);
  Step(1, 0.05f);
  // A full burst shows that the reused copy started over, and the count of two below that no third
  // copy was made.
  EXPECT_EQ(again->GetComponent<ParticleSystem>()->particleCount(), 12);
  EXPECT_EQ(engine::EffectPool::CopyCount("pop"), 2);
}

TEST_F(ParticleSystemTest, PooledEffectFromATemplatePath) {
  engine::Templates::Register("FX/Pop", BuildPop);
  engine::SceneObject* a = engine::EffectPool::PlayAt("FX/Pop", {0, 0, 0});
  ASSERT_TRUE(a);
  Step(12, 0.05f);
  // The first copy has finished by now, so the same object comes back at the new place.
  EXPECT_EQ(engine::EffectPool::PlayAt("FX/Pop", {1, 0, 0}), a);
  engine::Log::StartCapture();
  EXPECT_EQ(engine::EffectPool::PlayAt("FX/Nothing", {0, 0, 0}), nullptr);
  engine::Log::StopCapture();
  // The fixture's TearDown does not name this template, so the test takes back its own
  // registration.
  engine::Templates::Unregister("FX/Pop");
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnWithTheirColour) {
  ParticleSystem& ps = Make([](engine::SceneObject& o) {
    auto& p = o.AddComponent<ParticleSystem>();
    p.rateOverTime = 0;
    p.bursts = {{0.f, 20, 20}};
    // With no speed the 20 particles stay stacked, so together they cover one square and not
    // twenty.
    p.startSpeed = 0.f;
    p.startSize = 1.f;
    p.startLifetime = 5.f;
    p.startColor = engine::Color(0, 0, 1);
    p.sprite = engine::Sprites::White();
  });
  Step(1, 0.05f);
  ASSERT_EQ(ps.particleCount(), 20);
  auto frame = Render();
  ASSERT_TRUE(frame);
  engine::Vec2 c = ToPixel({0, 0});
  EXPECT_TRUE(Bluish(frame->GetPixel(static_cast<int>(c.x), static_cast<int>(c.y))));
  // The square is 96 × 96 = 9216 pixels; the slack of 400 allows about one extra pixel along every
  // side (98 × 98 = 9604).
  EXPECT_NEAR(CountAll(*frame, Bluish), 96 * 96, 400) << "one unit square";
}

}  // namespace
}  // namespace fxtest
