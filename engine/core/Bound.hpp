#pragma once
// A callback a longer-lived service keeps for the component that asked for it. It runs only while that
// component lives (destroyed with its object or its scene, or marked for destruction, it does not), and
// the function with everything it holds is let go as soon as it is found dead. Services take their
// deferred callbacks only in this form, so a caller cannot leave one that outlives what it reaches.
//   ADSManager::Instance()->OpenRewardedAd({*this, [this] { NextLevel(); }}, false, false);
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

template <class Sig>
class Bound;

template <class... Args>
class Bound<void(Args...)> {
 public:
  Bound() = default;
  Bound(std::nullptr_t) {}  // NOLINT: "nothing to do", as a service's callers say it
  template <class F>
  Bound(const Component& owner, F&& fn) : owner_(&owner), fn_(std::forward<F>(fn)) {}

  // Whether it would run now.
  bool live() const {
    const Component* c = owner_.get();
    return fn_ && c && !c->destroyed();
  }
  explicit operator bool() const { return live(); }
  // Runs it while its owner lives, and lets it go otherwise; true when it ran. A copy runs, so the
  // call may replace or drop this one.
  bool operator()(Args... args) {
    if (!live()) {
      Reset();
      return false;
    }
    auto fn = fn_;
    fn(std::forward<Args>(args)...);
    return true;
  }
  // Lets the function go once its owner is gone; true when it is still held.
  bool Prune() {
    if (fn_ && !live()) Reset();
    return static_cast<bool>(fn_);
  }
  void Reset() {
    fn_ = nullptr;
    owner_ = nullptr;
  }
  // Whether a function is held at all (live or not yet pruned).
  bool holds() const { return static_cast<bool>(fn_); }
  // The component it is held for; none once that is gone or for "nothing to do".
  const Component* owner() const { return owner_.get(); }

 private:
  Ref<const Component> owner_;
  std::function<void(Args...)> fn_;
};

}  // namespace engine
