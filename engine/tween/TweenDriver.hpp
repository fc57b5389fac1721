#pragma once
// What a tween animates. The timing core calls a driver with the eased progress; the driver
// owns the getter, the setter and the captured start and end values. A delayed call has none.
#include <functional>
#include <utility>

#include "engine/tween/TweenValue.hpp"

namespace engine {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Reads the start value; called once, when the tween starts (after its delay).
  virtual void Capture() = 0;
  // Writes the value at eased progress t of loop `increments` steps beyond the first
  // (non-zero only for incremental loops).
  virtual void Apply(float t, int increments) = 0;
  // The end is start + given instead of the given value.
  virtual void SetRelative(bool relative) = 0;
  // Reverses the tween: the current value becomes the end and the given value the start.
  virtual void MakeFrom(bool relative, bool applyNow) = 0;
};

template <class T>
class ValueDriver final : public TweenDriver {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  // Turns (start, end) into the end to interpolate toward, e.g. the shorter arc of a rotation.
  using Resolver = std::function<T(const T& start, const T& end)>;

  ValueDriver(Getter get, Setter set, T given, Resolver resolve = {})
      : get_(std::move(get)), set_(std::move(set)), given_(given), resolve_(std::move(resolve)) {}

  void Capture() override {
    if (from_) return;  // both ends were fixed by MakeFrom
    start_ = get_();
    end_ = relative_ ? Traits::Add(start_, given_) : given_;
    if (resolve_) end_ = resolve_(start_, end_);
  }

  void Apply(float t, int increments) override {
    if (increments == 0) {
      set_(Traits::Lerp(start_, end_, t));
      return;
    }
    const T step = Traits::Scale(Traits::Sub(end_, start_), static_cast<float>(increments));
    set_(Traits::Lerp(Traits::Add(start_, step), Traits::Add(end_, step), t));
  }

  void SetRelative(bool relative) override { relative_ = relative; }

  void MakeFrom(bool relative, bool applyNow) override {
    end_ = get_();
    start_ = relative ? Traits::Add(end_, given_) : given_;
    if (resolve_) start_ = resolve_(end_, start_);
    from_ = true;
    if (applyNow) set_(start_);
  }

 private:
  using Traits = TweenValue<T>;
  Getter get_;
  Setter set_;
  T given_;
  Resolver resolve_;
  T start_{};
  T end_{};
  bool relative_ = false;
  bool from_ = false;
};

}  // namespace engine
