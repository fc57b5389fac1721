// The cost of the engine's physics layer over Box2D: the same scene (500 dynamic circles poured over
// 50 static polygons) stepped 1000 times through Physics2D and through a bare b2World, in one run,
// with the ratio printed at the end. Sleeping is off in both: whether a settled pile falls asleep
// depends on rounding, and every body being awake each step is the layer's worst case anyway.
// Box2D's solver takes its larger blocks (about 160 kB here) from malloc each step; whether freeing
// them gives the pages back to the kernel, to be faulted in again the next step (mapped apart, or at the
// heap's top and trimmed), depends on the heap's state, which differs between the sides: the layer's
// steps faulted some 25,000 times a pour, raw Box2D's none. So the heap keeps what is freed and serves
// large blocks itself, and each side's page faults during its steps are counted and shown.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

using namespace engine;

constexpr int kSteps = 1000;
constexpr float kDt = 0.02f;
constexpr float kRadius = 0.2f;

struct StaticPiece {
  Vec2 at;
  std::vector<Vec2> outline;  // local, counter-clockwise
};

// 30 boxes make a container (floor and walls), 20 triangles are pegs inside it.
std::vector<StaticPiece> StaticScene() {
  std::vector<StaticPiece> out;
  auto box = [](float hw, float hh) { return std::vector<Vec2>{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}; };
  for (int i = 0; i < 20; ++i) out.push_back({{-9.5f + i, -0.5f}, box(0.5f, 0.5f)});
  for (int i = 0; i < 5; ++i) {
    out.push_back({{-10.5f, 1.f + 2 * i}, box(0.5f, 1.f)});
    out.push_back({{10.5f, 1.f + 2 * i}, box(0.5f, 1.f)});
  }
  for (int i = 0; i < 20; ++i) {
    float x = -8.f + (i % 5) * 4.f + (i / 5 % 2) * 2.f, y = 2.f + (i / 5) * 1.5f;
    out.push_back({{x, y}, {{-0.4f, 0}, {0.4f, 0}, {0, 0.5f}}});
  }
  return out;
}

std::vector<Vec2> BallStarts() {
  std::vector<Vec2> out;
  for (int i = 0; i < 500; ++i) out.push_back({-9.f + (i % 25) * 0.72f + (i / 25 % 2) * 0.2f, 9.f + (i / 25) * 0.5f});
  return out;
}

// Processor time of this process, so that other programs on the machine count less.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FillRawWorld(b2World& world, const std::vector<StaticPiece>& pieces, const std::vector<Vec2>& balls) {
  for (const auto& p : pieces) {
    b2BodyDef def;
    def.position.Set(p.at.x, p.at.y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    std::vector<b2Vec2> v;
    for (Vec2 q : p.outline) v.push_back({q.x, q.y});
    shape.Set(v.data(), static_cast<int32>(v.size()));
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0.4f;
    body->CreateFixture(&fd);
  }
  for (Vec2 at : balls) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(at.x, at.y);
    def.angularDamping = 0.05f;
    def.allowSleep = false;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = kRadius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.f / (b2_pi * kRadius * kRadius);  // 1 kg, like the layer's default mass
    fd.friction = 0.4f;
    body->CreateFixture(&fd);
  }
}

// A timed pour: the processor seconds of its steps, and where the balls ended (the sum of their
// heights), so that a round can tell whether both sides simulated the same world.
struct Pour {
  double seconds = 0;
  double heights = 0;
  long faults = 0;  // page faults during the steps
};

long PageFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

// One pour through a bare b2World.
Pour RawRun(const std::vector<StaticPiece>& pieces, const std::vector<Vec2>& balls) {
  b2World world({0, -9.81f});
  FillRawWorld(world, pieces, balls);
  const long faults = PageFaults();
  const double start = CpuSeconds();
  for (int i = 0; i < kSteps; ++i) world.Step(kDt, 8, 3);
  Pour out{CpuSeconds() - start, 0, 0};
  out.faults = PageFaults() - faults;
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_dynamicBody) out.heights += b->GetPosition().y;
  return out;
}

void RawBox2D(benchmark::State& state) {
  const auto pieces = StaticScene();
  const auto balls = BallStarts();
  for (auto _ : state) {
    state.PauseTiming();
    b2World world({0, -9.81f});
    FillRawWorld(world, pieces, balls);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) world.Step(kDt, 8, 3);
    state.PauseTiming();
    benchmark::DoNotOptimize(world.GetBodyList()->GetPosition());
    state.ResumeTiming();
  }
}

// Counts the collisions of its ball: a game-like listener on every body.
class Bumps : public Behaviour {
 public:
  int count = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++count; }
};

// Also reads every touching contact each step: the heaviest listener a game can put on a body.
class Touches : public Bumps {
 public:
  float depth = 0;
  void OnCollisionStay2D(const Collision2D& c) override {
    for (const ContactPoint2D& p : c.contacts) depth += p.separation;
  }
};

enum class Listeners { None, Enters, EntersAndStays };

std::vector<Rigidbody2D*> FillLayerScene(const std::vector<StaticPiece>& pieces, const std::vector<Vec2>& balls,
                                         Listeners listeners) {
  SceneManager::UnloadAll();
  Physics2D::Reset();
  SceneObject& level = SceneObject::Create("Level");
  // Built inactive, so that every body and shape enters the world once, complete, and in the order
  // the raw side creates them: both sides then step the same world and meet the same contacts.
  level.SetActive(false);
  std::vector<Rigidbody2D*> bodies;
  for (const auto& p : pieces) {
    SceneObject& o = SceneObject::Create("Static", level);
    o.transform().SetLocalPosition({p.at.x, p.at.y, 0});
    o.AddComponent<PolygonCollider2D>().SetPath(p.outline);
  }
  for (Vec2 at : balls) {
    SceneObject& o = SceneObject::Create("Ball", level);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    bodies.push_back(&o.AddComponent<Rigidbody2D>());
    bodies.back()->SetAllowSleep(false);
    o.AddComponent<CircleCollider2D>().SetRadius(kRadius);
    if (listeners == Listeners::Enters) o.AddComponent<Bumps>();
    if (listeners == Listeners::EntersAndStays) o.AddComponent<Touches>();
  }
  level.SetActive(true);
  return bodies;
}

void ClearLayerScene() {
  SceneManager::UnloadAll();
  Physics2D::Reset();
}

// One pour through the layer, events delivered included.
Pour LayerRun(const std::vector<StaticPiece>& pieces, const std::vector<Vec2>& balls, Listeners listeners) {
  const std::vector<Rigidbody2D*> bodies = FillLayerScene(pieces, balls, listeners);
  const long faults = PageFaults();
  const double start = CpuSeconds();
  for (int i = 0; i < kSteps; ++i) Physics2D::Simulate(kDt);
  Pour out{CpuSeconds() - start, 0, 0};
  out.faults = PageFaults() - faults;
  for (const Rigidbody2D* rb : bodies) out.heights += rb->position().y;
  ClearLayerScene();
  return out;
}

void EngineLayer(benchmark::State& state, Listeners listeners) {
  const auto pieces = StaticScene();
  const auto balls = BallStarts();
  for (auto _ : state) {
    state.PauseTiming();
    FillLayerScene(pieces, balls, listeners);
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) Physics2D::Simulate(kDt);
    state.PauseTiming();
    ClearLayerScene();
    state.ResumeTiming();
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Raw Box2D and the layer with a listener on every ball, one after the other, `rounds` times: each
// round's ratio compares two runs made a moment apart, so a machine whose load changes during the
// run moves both sides of a ratio alike. Prints every ratio and their median, and says so when the
// sides did not end alike (then they did not do the same work and the ratio means little).
void AlternatingRounds(int rounds) {
  const auto pieces = StaticScene();
  const auto balls = BallStarts();
  std::vector<double> ratios, plain;
  for (int r = 0; r < rounds; ++r) {
    const Pour raw = RawRun(pieces, balls);
    const Pour heard = LayerRun(pieces, balls, Listeners::Enters);
    const Pour raw2 = RawRun(pieces, balls);
    const Pour layer = LayerRun(pieces, balls, Listeners::None);
    ratios.push_back(heard.seconds / raw.seconds);
    plain.push_back(layer.seconds / raw2.seconds);
    std::printf("round %d: raw %.0f ms, listener on every ball %.0f ms (%.3f); raw %.0f ms, layer %.0f ms (%.3f)\n",
                r + 1, raw.seconds * 1e3, heard.seconds * 1e3, ratios.back(), raw2.seconds * 1e3, layer.seconds * 1e3,
                plain.back());
    // A few faults are the heap growing; shown when a side faulted in more than that.
    if (std::max({raw.faults, heard.faults, raw2.faults, layer.faults}) > 64)
      std::printf("  page faults during the steps: raw %ld, listener %ld; raw %ld, layer %ld\n", raw.faults,
                  heard.faults, raw2.faults, layer.faults);
    if (heard.heights != raw.heights || layer.heights != raw2.heights)
      std::printf("  the sides ended apart (heights %.4f, %.4f, %.4f, %.4f): they stepped different worlds\n",
                  raw.heights, heard.heights, raw2.heights, layer.heights);
  }
  std::printf(
      "median of %d alternating rounds: listener on every ball / raw Box2D %.3f (target at most 1.05), "
      "layer / raw Box2D %.3f\n",
      rounds, Median(ratios), Median(plain));
}

// Keeps the measured times so the ratio can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> perIteration;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.iterations > 0)
        perIteration[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
    ConsoleReporter::ReportRuns(runs);
  }
};

// One pour of one side, for a profiler (callgrind --toggle-collect on b2World::Step for raw, on
// engine::PhysicsWorld::Simulate for the others, counts just the steps).
int SinglePour(const std::string& side) {
  const auto pieces = StaticScene();
  const auto balls = BallStarts();
  Pour p;
  if (side == "raw")
    p = RawRun(pieces, balls);
  else if (side == "layer")
    p = LayerRun(pieces, balls, Listeners::None);
  else if (side == "listener")
    p = LayerRun(pieces, balls, Listeners::Enters);
  else {
    std::fprintf(stderr, "--pour takes raw, layer or listener, not %s\n", side.c_str());
    return 2;
  }
  std::printf("%s: %.0f ms, heights %.4f, %ld page faults during the steps\n", side.c_str(), p.seconds * 1e3, p.heights,
              p.faults);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process and large blocks come from the heap too, so that no side's
  // steps pay for pages given back (see above).
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // --rounds N: only the alternating comparison (the figure the listener's cost is judged by).
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--rounds") {
      AlternatingRounds(std::max(1, std::atoi(argv[i + 1])));
      return 0;
    }
    if (std::string(argv[i]) == "--pour") return SinglePour(argv[i + 1]);
  }
  benchmark::RegisterBenchmark("Box2D_500circles_1000steps", RawBox2D)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("Physics2D_500circles_1000steps", EngineLayer, Listeners::None)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("Physics2D_500circles_1000steps_listeners", EngineLayer, Listeners::Enters)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RegisterBenchmark("Physics2D_500circles_1000steps_stay_listeners", EngineLayer, Listeners::EntersAndStays)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.perIteration;
  auto raw = t.find("Box2D_500circles_1000steps/iterations:3");
  auto layer = t.find("Physics2D_500circles_1000steps/iterations:3");
  auto heard = t.find("Physics2D_500circles_1000steps_listeners/iterations:3");
  auto stays = t.find("Physics2D_500circles_1000steps_stay_listeners/iterations:3");
  if (raw != t.end() && layer != t.end() && raw->second > 0) {
    std::printf("layer / raw Box2D: %.3f (target at most 1.2)\n", layer->second / raw->second);
    if (heard != t.end())
      std::printf("layer with a listener on every ball / raw Box2D: %.3f (target at most 1.2)\n",
                  heard->second / raw->second);
    if (stays != t.end())
      std::printf("layer with every ball reading its touching contacts each step / raw Box2D: %.3f\n",
                  stays->second / raw->second);
  }
  benchmark::Shutdown();
  return 0;
}
