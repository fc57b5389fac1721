#pragma once
// Components hang on scene objects. Behaviours add the lifecycle that the frame loop drives.
#include <functional>
#include <string>

#include "engine/core/Ref.hpp"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;
class Sequence;
class SequenceHandle;

class Component : public Lifetime {
 public:
  Component() = default;
  virtual ~Component() = default;

  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  bool destroyed() const { return destroyed_; }
  // A readable type name for logs and dumps.
  virtual std::string TypeName() const;

 protected:
  // Called by the owner when it becomes part of a live, active hierarchy, and when it leaves one.
  virtual void OnAttach() {}
  // Called once, right after the component is added to its object (live or not).
  virtual void OnAdded() {}

 private:
  friend class SceneObject;
  friend class Behaviour;
  friend class SceneManager;
  friend void Destroy(Component&);
  SceneObject* owner_ = nullptr;
  bool destroyed_ = false;
};

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Starts a timed sequence owned by this behaviour: it stops when the behaviour's object is
  // deactivated or the behaviour is destroyed (SetEnabled(false) alone does not stop it).
  SequenceHandle Run(Sequence sequence);
  void Stop(const SequenceHandle& handle);
  void StopAllSequences();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Physics events, delivered after the physics step.
  // The versions here only note that the behaviour does not answer that event, so that the physics
  // layer stops gathering it for this behaviour's bodies.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) { NotHeard(0); }
  virtual void OnTriggerStay2D(Collider2D& /*other*/) { NotHeard(1); }
  virtual void OnTriggerExit2D(Collider2D& /*other*/) { NotHeard(2); }
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) { NotHeard(3); }
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) { NotHeard(4); }
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) { NotHeard(5); }
  // The physics events (bit i: the i-th of the six above) found not to be answered.
  unsigned unheardPhysics() const { return unheard_; }
  // Grows whenever some behaviour is found not to answer an event: caches of who listens compare it.
  static unsigned unheardGeneration() { return unheardGeneration_; }
  virtual void OnBecameInvisible() {}
  virtual void OnBecameVisible() {}
  // Whether the behaviour's type answers either of the two above (noted as it is added to its object):
  // the visibility tracker follows only objects with such a behaviour. How many of them exist now.
  bool hearsVisibility() const { return hearsVisibility_; }
  static unsigned visibilityListeners() { return visibilityListeners_; }
  // Animation events call a method by name; a behaviour answers the names it knows.
  virtual bool OnAnimationEvent(const std::string& /*method*/, const std::string& /*argument*/) { return false; }

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend struct StartAccess;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  unsigned char unheard_ = 0;
  bool hearsVisibility_ = false;
  static inline unsigned unheardGeneration_ = 0;
  static inline unsigned visibilityListeners_ = 0;
  // Ends the behaviour's run as its object goes away or off: what it runs is stopped, OnDisable called
  // when OnEnable was, and OnDestroy too when `destroyed` and it had woken.
  void EndRun(bool destroyed);
  void NoteHearsVisibility() {
    if (hearsVisibility_) return;
    hearsVisibility_ = true;
    ++visibilityListeners_;
  }
  void NotHeard(int event) {
    const auto bit = static_cast<unsigned char>(1u << event);
    if (unheard_ & bit) return;
    unheard_ |= bit;
    ++unheardGeneration_;
  }
};

}  // namespace engine
