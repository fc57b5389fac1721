#include "engine/app/FrameLoop.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/ExecutionOrder.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Time.hpp"
#include "engine/frame/RenderSystem.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Texture2D.hpp"

namespace engine {
namespace {
struct HookEntry {
  FramePoint point;
  std::string name;
  FrameLoop::Hook hook;
};
std::vector<HookEntry>& Hooks() {
  static std::vector<HookEntry> h;
  return h;
}
double gAccumulator = 0;

void RunHooks(FramePoint p, float dt) {
  for (auto& h : Hooks())
    if (h.point == p) h.hook(dt);
}

struct Live {
  Behaviour* b;
  std::weak_ptr<LifeToken> life;
  int order = 0;
  bool ok() const { return !life.expired() && b->isActiveAndEnabled(); }
};

// By execution order, tree order among equals: what a stable sort by order gives. Only a few types
// carry a number, so there are few distinct orders: the list is gathered once per order instead of
// merge-sorted twice a frame.
void SortByOrder(std::vector<Live>& list) {
  constexpr std::size_t kFewOrders = 8;
  int orders[kFewOrders];
  std::size_t distinct = 0;
  for (const Live& l : list) {
    if (std::find(orders, orders + distinct, l.order) != orders + distinct) continue;
    if (distinct == kFewOrders) {
      std::stable_sort(list.begin(), list.end(), [](const Live& a, const Live& b) { return a.order < b.order; });
      return;
    }
    orders[distinct++] = l.order;
  }
  if (distinct < 2) return;
  // A few numbers: sorted in place by insertion (std::sort's unrolled paths read past a small array as
  // the compiler sees it).
  for (std::size_t i = 1; i < distinct; ++i)
    for (std::size_t j = i; j > 0 && orders[j - 1] > orders[j]; --j) std::swap(orders[j - 1], orders[j]);
  std::vector<Live> sorted;
  sorted.reserve(list.size());
  for (std::size_t i = 0; i < distinct; ++i)
    for (Live& l : list)
      if (l.order == orders[i]) sorted.push_back(std::move(l));
  list.swap(sorted);
}

// Behaviours in tree order, then by their type's execution order (tree order kept among equals). The
// list stands while nothing changes which behaviours the walk meets (most frames, and the fixed steps
// and the update of one frame): it is shared, not gathered again, and a list in use lives on while a
// behaviour's change has a new one gathered.
using LiveList = std::shared_ptr<const std::vector<Live>>;
LiveList Collect() {
  static LiveList kept;
  static unsigned keptTree = 0, keptOrders = 0;
  if (kept && keptTree == SceneObject::treeGeneration() && keptOrders == ExecutionOrder::settings()) return kept;
  auto out = std::make_shared<std::vector<Live>>();
  // As many as last time, so that the list is not regrown to that size.
  out->reserve(kept ? kept->size() : 0);
  bool ordered = ExecutionOrder::Any();
  SceneManager::ForEachObject([&](SceneObject& o) {
    for (auto& c : o.components())
      if (auto* b = As<Behaviour>(c.get()); b && !b->destroyed() && b->enabled())
        out->push_back({b, b->life(), ordered ? ExecutionOrder::Of(*b) : 0});
  });
  if (ordered) SortByOrder(*out);
  kept = std::move(out);
  keptTree = SceneObject::treeGeneration();
  keptOrders = ExecutionOrder::settings();
  return kept;
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

// Start runs once, just before a behaviour's first Update (or FixedUpdate).
struct StartAccess {
  static void RunStarts(const std::vector<Live>& list) {
    for (auto& l : list)
      if (l.ok() && !l.b->started_) {
        l.b->started_ = true;
        l.b->Start();
      }
  }
};

void FrameLoop::AddHook(FramePoint point, std::string name, Hook hook) {
  Hooks().push_back({point, std::move(name), std::move(hook)});
}
void FrameLoop::ClearHooks() { Hooks().clear(); }
void FrameLoop::ResetAccumulator() { gAccumulator = 0; }

FrameTimings FrameLoop::Frame(float dt, bool render) {
  using clock = std::chrono::steady_clock;
  FrameTimings t;
  auto t0 = clock::now();
  const double cpu0 = ThreadCpuMs();
  const std::uint64_t rasterised0 = Texture2D::rasterisations();
  Time::BeginFrame(dt);
  Input::BeginFrame();
  MainThread::RunPending();
  RenderSystem::PrepareCanvases();
  RunHooks(FramePoint::AfterInput, Time::deltaTime());

  // Fixed steps, as many as the scaled time owes.
  auto tp0 = clock::now();
  gAccumulator += Time::deltaTime();
  float fixed = Time::fixedDeltaTime();
  int steps = 0;
  while (gAccumulator >= fixed - 1e-7 && steps < 8) {
    gAccumulator -= fixed;
    ++steps;
    Time::SetInFixedStep(true, fixed);
    const LiveList list = Collect();
    StartAccess::RunStarts(*list);
    for (auto& l : *list)
      if (l.ok()) l.b->FixedUpdate();
    RunHooks(FramePoint::PhysicsStep, fixed);
    Sequences::Tick(Sequences::Phase::FixedStep);
    Time::SetInFixedStep(false, fixed);
  }
  if (steps == 8) gAccumulator = 0;  // too far behind: drop the debt rather than spiral
  auto tp1 = clock::now();

  const LiveList list = Collect();
  StartAccess::RunStarts(*list);
  for (auto& l : *list)
    if (l.ok()) l.b->Update();
  Sequences::Tick(Sequences::Phase::Update);
  RunHooks(FramePoint::AfterUpdate, Time::deltaTime());
  for (auto& l : *list)
    if (l.ok()) l.b->LateUpdate();
  RenderSystem::PrepareCanvases();
  RunHooks(FramePoint::BeforeRender, Time::deltaTime());
  auto tr0 = clock::now();
  const double cpuRender0 = ThreadCpuMs();
  if (render) RenderSystem::RenderFrame();
  t.kept = render && RenderSystem::lastFrameKept();
  t.renderCpuMs = ThreadCpuMs() - cpuRender0;
  auto tr1 = clock::now();
  RunHooks(FramePoint::AfterRender, Time::deltaTime());
  Sequences::Tick(Sequences::Phase::EndOfFrame);
  RunHooks(FramePoint::EndOfFrame, Time::deltaTime());
  SceneManager::ProcessEndOfFrame();
  auto t1 = clock::now();
  t.frameCpuMs = ThreadCpuMs() - cpu0;
  t.rasterised = Texture2D::rasterisations() - rasterised0;
  t.physicsMs = Ms(tp0, tp1);
  t.renderMs = Ms(tr0, tr1);
  t.updateMs = Ms(t0, t1) - t.physicsMs - t.renderMs;
  return t;
}

void FrameLoop::SendApplicationPause(bool paused) {
  const LiveList list = Collect();
  for (auto& l : *list)
    if (!l.life.expired()) l.b->OnApplicationPause(paused);
}

void FrameLoop::SendApplicationQuit() {
  const LiveList list = Collect();
  for (auto& l : *list)
    if (!l.life.expired()) l.b->OnApplicationQuit();
}

}  // namespace engine
