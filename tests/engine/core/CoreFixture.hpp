#pragma once
// A test fixture that resets the engine's statics and steps frames the way the frame loop does
// (without input, physics, tweens, layout or rendering), plus a journal behaviour that records
// its lifecycle calls.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Time.hpp"

namespace coretest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Writes "name:Event" to the journal for every lifecycle call.
class Probe : public engine::Behaviour {
 public:
  explicit Probe(std::string name = "probe") : name(std::move(name)) {}
  std::string name;
  int updates = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* event) { Journal().push_back(name + ":" + event); }
};

// Counts live instances, so a test can see a stopped sequence's locals being destroyed.
struct LiveCounter {
  explicit LiveCounter(int& count) : count_(count) { ++count_; }
  LiveCounter(const LiveCounter&) = delete;
  LiveCounter& operator=(const LiveCounter&) = delete;
  ~LiveCounter() { --count_; }

 private:
  int& count_;
};

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetStatics(); }
  void TearDown() override { ResetStatics(); }

  static void ResetStatics() {
    engine::SceneManager::Reset();
    engine::Sequences::Clear();
    engine::Templates::Reset();
    engine::Time::Reset();
    engine::Screen::SetSize(540, 960);
    engine::Log::StopCapture();
    Journal().clear();
  }

  // Start (once, before the first Update), Update, sequences, LateUpdate, end-of-frame sequences,
  // then deferred destruction and scene loads.
  void StepFrame(float dt = 1.f / 60.f) {
    using engine::Sequences;
    engine::Time::BeginFrame(dt);
    for (auto& b : LiveBehaviours())
      if (b && b->isActiveAndEnabled() && started_.insert(b->life()).second) b->Start();
    for (auto& b : LiveBehaviours())
      if (b && b->isActiveAndEnabled()) b->Update();
    Sequences::Tick(Sequences::Phase::Update);
    for (auto& b : LiveBehaviours())
      if (b && b->isActiveAndEnabled()) b->LateUpdate();
    Sequences::Tick(Sequences::Phase::EndOfFrame);
    engine::SceneManager::ProcessEndOfFrame();
  }
  void StepFrames(int count, float dt = 1.f / 60.f) {
    for (int i = 0; i < count; ++i) StepFrame(dt);
  }

  // Journal lines written since the last call.
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> out(Journal().begin() + static_cast<long>(read_), Journal().end());
    read_ = Journal().size();
    return out;
  }

 private:
  static std::vector<engine::Ref<engine::Behaviour>> LiveBehaviours() {
    std::vector<engine::Ref<engine::Behaviour>> out;
    engine::SceneManager::ForEachObject([&](engine::SceneObject& o) {
      for (auto* b : o.GetComponents<engine::Behaviour>()) out.emplace_back(b);
    });
    return out;
  }

  // Behaviours that had their Start, by life token (a freed address may be reused).
  std::set<std::weak_ptr<engine::LifeToken>, std::owner_less<>> started_;
  std::size_t read_ = 0;
};

}  // namespace coretest
