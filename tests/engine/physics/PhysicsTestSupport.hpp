/*
 * Gives the physics tests a shared fixture and a callback log. A test builds its objects through
 * the fixture's helpers, adds a Recorder to those it wants to watch, steps the world and then
 * reads the log. Scenes, physics world and clock are reached through static calls and outlive a
 * single test, so the fixture resets them on both sides of each one. A test that loops over cases
 * calls ResetAll itself between them.
 */
#pragma once
// A headless world for the physics tests: objects made with SceneObject::Create, stepped the way the
// frame loop steps them (FixedUpdate of every behaviour, then Physics2D::Simulate).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PointerPicker2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/VisibilityTracker.hpp"

namespace physicstest {

using namespace engine;

// Writes down every physics callback its object receives.
class Recorder : public Behaviour {
 public:
  // For the trigger kinds, collision stays a default Collision2D, as those callbacks bring only
  // the other collider. The name is copied, so it can be read after the other object is gone.
  struct Event {
    std::string kind;
    std::string other;  // the other collider's object name
    Collision2D collision;
  };
  std::vector<Event> events;
  int fixedUpdates = 0;

  void FixedUpdate() override { ++fixedUpdates; }
  void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Add("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", *c.collider, c); }
  void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", *c.collider, c); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", *c.collider, c); }

  int Count(const std::string& kind) const {
    int n = 0;
    for (auto& e : events) n += e.kind == kind;
    return n;
  }
  // Null when no such event came. The pointer goes into events, so a later step that records
  // something may invalidate it.
  const Event* First(const std::string& kind) const {
    for (auto& e : events)
      if (e.kind == kind) return &e;
    return nullptr;
  }
  // Kinds in order, with repeated stays folded: "TriggerEnter TriggerStay TriggerExit".
  std::string Sequence() const {
    std::string out;
    std::string last;
    for (auto& e : events) {
      // Only a stay that directly follows the same stay is dropped. Two enters in a row are both
      // written, so a doubled enter or exit fails the comparison.
      if (e.kind == last && e.kind.find("Stay") != std::string::npos) continue;
      if (!out.empty()) out += ' ';
      out += e.kind;
      last = e.kind;
    }
    return out;
  }

 private:
  void Add(const char* kind, Collider2D& other, const Collision2D& c = {}) {
    events.push_back({kind, other.object().name(), c});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    // The objects go while the physics world they belong to still stands. References to objects
    // made earlier must not be used after this.
    SceneManager::UnloadAll();
    Sequences::Clear();
    Physics2D::Reset();
    PointerPicker2D::Reset();
    VisibilityTracker::Reset();
    Time::Reset();
  }

  // One fixed step as the frame loop runs it.
  static void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      // The active behaviours are listed before the first FixedUpdate runs, so an object created
      // by one of them joins from the next step and does not disturb the walk.
      std::vector<Behaviour*> behaviours;
      SceneManager::ForEachObject([&](SceneObject& o) {
        for (Behaviour* b : o.GetComponents<Behaviour>())
          if (b->isActiveAndEnabled()) behaviours.push_back(b);
      });
      for (Behaviour* b : behaviours) b->FixedUpdate();
      Physics2D::Simulate(Time::fixedDeltaTime());
    }
  }
  // Steps and then runs the end of the frame (deferred destroys).
  static void Frame(int steps = 1) {
    Step(steps);
    // Runs once, after all the steps: with Frame(3), an object destroyed in the first step is
    // still there for the other two.
    SceneManager::ProcessEndOfFrame();
  }

  static SceneObject& Body(const std::string& name, Vec2 at, RigidbodyType2D type = RigidbodyType2D::Dynamic,
                           SceneObject* parent = nullptr) {
    SceneObject& o = parent ? SceneObject::Create(name, *parent) : SceneObject::Create(name);
    // Placed before the rigidbody is added, so the body does not start at the origin and move.
    o.transform().SetPosition({at.x, at.y, 0});
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetBodyType(type);
    return o;
  }
  // Adds no rigidbody, which is what makes the object's colliders static.
  static SceneObject& Static(const std::string& name, Vec2 at, SceneObject* parent = nullptr) {
    SceneObject& o = parent ? SceneObject::Create(name, *parent) : SceneObject::Create(name);
    o.transform().SetPosition({at.x, at.y, 0});
    return o;
  }
  // The size is the full width and height around the object's position: {0.5, 4} at x = 2 spans
  // 1.75 to 2.25.
  static BoxCollider2D& Box(SceneObject& o, Vec2 size, bool trigger = false) {
    auto& c = o.AddComponent<BoxCollider2D>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    return c;
  }
  static CircleCollider2D& Circle(SceneObject& o, float radius, bool trigger = false) {
    auto& c = o.AddComponent<CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
  }
  static Vec2 Pos(const SceneObject& o) {
    Vec3 p = o.transform().position();
    return {p.x, p.y};
  }
};

}  // namespace physicstest
