// Interface particles: drawn in hierarchy order inside the canvas, simulated in canvas units, and
// played through the effect pool under an interface parent.
#include <SDL.h>

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Random.hpp"
#include "engine/fx/EffectPool.hpp"
#include "engine/ui/UIParticleSystem.hpp"
#include "tests/engine/ui/UiFixture.hpp"

using namespace engine;

namespace {

// A software target of any size, kept for the whole run like the fixture's own (textures remember
// the renderer they were uploaded to).
class SizedTarget {
 public:
  static SizedTarget& Get(int w, int h) {
    static std::map<std::pair<int, int>, std::unique_ptr<SizedTarget>> targets;
    auto& t = targets[{w, h}];
    if (!t) t.reset(new SizedTarget(w, h));  // the renderer it holds is never destroyed
    return *t;
  }
  std::shared_ptr<Texture2D> Render() const {
    if (!renderer_) return nullptr;
    Renderer::Bind(renderer_, w_, h_);
    FrameLoop::Frame(0.f, true);
    auto pixels = Renderer::ReadPixels();
    Renderer::Unbind();
    return pixels;
  }

 private:
  SizedTarget(int w, int h) : w_(w), h_(h) {
    SDL_Init(0);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// One still, square, red particle of 100 canvas units, living long enough to be seen.
void BuildSquare(SceneObject& root) {
  auto& ps = root.AddComponent<UIParticleSystem>();
  ps.duration = 0.1f;
  ps.rateOverTime = 0;
  ps.bursts = {{0.f, 1, 1}};
  ps.startSpeed = 0.f;
  ps.startSize = 100.f;
  ps.startLifetime = 5.f;
  ps.startColor = Color(1, 0, 0);
  ps.sprite = Sprites::White();
}

bool Red(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }
bool Blue(Color c) { return c.b > 0.8f && c.r < 0.2f && c.g < 0.2f; }
bool Green(Color c) { return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f; }

int Count(const Texture2D& t, bool (*test)(Color)) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) n += test(t.GetPixel(x, y)) ? 1 : 0;
  return n;
}

class UIParticleSystemTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    EffectPool::Clear();
    Random::InitState(7);
  }
  void TearDown() override {
    EffectPool::Clear();
    UiFixture::TearDown();
  }
};

TEST_F(UIParticleSystemTest, DrawnOverEarlierSiblingsAndUnderLaterOnes) {
  // A blue board filling the middle of the screen; the effect plays inside it, at its centre.
  auto& board = Panel("Board", nullptr, {800, 800}, {0, 0}, Color(0, 0, 1));
  SceneObject* fx = EffectPool::PlayAt("square", BuildSquare, board.rectTransform(), {0, 0});
  ASSERT_TRUE(fx);
  EXPECT_EQ(fx->transform().parent(), &board.transform());
  Step();
  auto frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Red(frame->GetPixel(270, 480))) << "the effect shows over the board that holds it";
  EXPECT_NEAR(Count(*frame, Red), 50 * 50, 200) << "100 canvas units are 50 pixels at 540 × 960";
  EXPECT_TRUE(Blue(frame->GetPixel(270, 300)));

  // A panel made later, over the board, hides the effect: the canvas's own order decides.
  Panel("Cover", nullptr, {400, 400}, {0, 0}, Color(0, 1, 0));
  frame = RenderFrame();
  ASSERT_TRUE(frame);
  EXPECT_TRUE(Green(frame->GetPixel(270, 480)));
  EXPECT_EQ(Count(*frame, Red), 0);
}

TEST_F(UIParticleSystemTest, CanvasUnitsLookTheSameOnEverySize) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{540, 960}, Case{1080, 1920}}) {
    Screen::SetSize(c.w, c.h);
    RenderSystem::PrepareCanvases();
    auto& holder = MakeRect("Holder", nullptr, {200, 200}, {-300, 400});
    auto& o = SceneObject::Create("Fx", holder.object());
    BuildSquare(o);
    auto& ps = *o.GetComponent<UIParticleSystem>();
    ps.startSpeed = 300.f;
    ps.shape = ParticleShape::Point;  // straight up
    Step(1, 0.f);                     // plays on enable; the burst comes at the first step
    Step(10, 0.1f);                   // one second
    ASSERT_EQ(ps.particleCount(), 1) << c.w;
    EXPECT_NEAR(ps.particles()[0].position.y, 300.f, 1.f) << "canvas units, whatever the screen";
    float scale = static_cast<float>(c.w) / 1080.f;
    Vec2 onScreen = ps.SimulationToScreen().Apply(ps.particles()[0].position);
    EXPECT_NEAR(onScreen.x, c.w / 2.f - 300 * scale, 1.f) << c.w;
    EXPECT_NEAR(onScreen.y, c.h / 2.f + (400 + 300) * scale, 1.f) << c.w;

    auto frame = SizedTarget::Get(c.w, c.h).Render();
    ASSERT_TRUE(frame);
    float side = 100 * scale;
    EXPECT_NEAR(Count(*frame, Red), side * side, side * 4) << c.w;
    EXPECT_TRUE(Red(frame->GetPixel(static_cast<int>(onScreen.x), static_cast<int>(onScreen.y)))) << c.w;
    DestroyImmediate(holder.object());
  }
}

TEST_F(UIParticleSystemTest, WorldSpaceStaysInTheCanvasWhenTheEmitterMoves) {
  auto& holder = MakeRect("Holder", nullptr, {100, 100}, {0, 0});
  auto& ps = holder.object().AddComponent<UIParticleSystem>();
  ps.playOnAwake = false;
  ps.startSpeed = 0.f;
  ps.startLifetime = 10.f;
  ps.gravityModifier = 0.5f;
  ps.gravity = {0, -200};
  ps.simulationSpace = ParticleSimulationSpace::World;
  holder.anchoredPosition = {100, 0};
  ps.Emit(1);
  ASSERT_EQ(ps.particleCount(), 1);
  EXPECT_NEAR(ps.particles()[0].position.x, 100.f, 1e-3f) << "born in canvas units";
  holder.anchoredPosition = {-400, 0};
  Step(10, 0.1f);
  EXPECT_NEAR(ps.particles()[0].position.x, 100.f, 1e-3f) << "the emitter moved, the particle did not";
  EXPECT_NEAR(ps.particles()[0].velocity.y, -100.f, 1e-2f) << "half of -200 for one second";
}

TEST_F(UIParticleSystemTest, PooledUnderAnInterfaceParentAndReusedWhenDone) {
  auto& a = MakeRect("A", nullptr, {300, 300}, {-200, 0});
  auto& b = MakeRect("B", nullptr, {300, 300}, {200, 0});
  MakeRect("AChild", &a.object());
  SceneObject* first = EffectPool::PlayAt("square", BuildSquare, a, {10, 20});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform().GetSiblingIndex(), 1) << "the last child: drawn over its siblings";
  EXPECT_NEAR(first->transform().localPosition().x, 10.f, 1e-4f);
  EXPECT_NEAR(first->transform().localPosition().y, 20.f, 1e-4f);
  Step(3, 0.1f);
  EXPECT_TRUE(first->GetComponent<UIParticleSystem>()->isPlaying());
  EXPECT_TRUE(first->activeSelf());
  Step(60, 0.1f);  // past the five seconds of the particle
  EXPECT_FALSE(first->activeSelf()) << "deactivated once its particles are gone";

  SceneObject* again = EffectPool::PlayAt("square", BuildSquare, b, {-5, 0});
  EXPECT_EQ(again, first) << "the idle copy is taken";
  EXPECT_EQ(again->transform().parent(), &b.transform());
  EXPECT_TRUE(again->activeSelf());
  Step(1, 0.1f);
  EXPECT_EQ(again->GetComponent<UIParticleSystem>()->particleCount(), 1);
  EXPECT_EQ(EffectPool::CopyCount("square"), 1);

  // The parent goes, and its effect with it; the pool then makes a new copy.
  DestroyImmediate(b.object());
  SceneObject* fresh = EffectPool::PlayAt("square", BuildSquare, a, {0, 0});
  ASSERT_TRUE(fresh);
  EXPECT_EQ(EffectPool::CopyCount("square"), 1);
  EXPECT_EQ(fresh->transform().parent(), &a.transform());
}

TEST_F(UIParticleSystemTest, ParticlesTakeNoTouches) {
  int clicks = 0;
  ButtonAt("Under", nullptr, {400, 400}, {0, 0}, clicks);
  auto& o = SceneObject::Create("Fx", *root);
  BuildSquare(o);
  o.GetComponent<RectTransform>()->sizeDelta = {400, 400};
  Step();
  Tap({270, 480});
  EXPECT_EQ(clicks, 1) << "the button under the effect still gets the tap";
}

}  // namespace
