#pragma once
// Timed sequences written as C++20 coroutines:
//   Sequence Blink() { for (;;) { co_await Wait{0.5f}; Toggle(); } }
// Started on a behaviour with Run(); stopped when the behaviour's object is deactivated or destroyed.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

class Behaviour;

// What a suspended sequence waits for.
struct WaitState {
  enum class Kind { NextFrame, Seconds, RealSeconds, Frames, EndOfFrame, Until, FixedStep, Child };
  Kind kind = Kind::NextFrame;
  double until = 0;          // Seconds / RealSeconds: the clock value to reach
  long long frames = 0;      // Frames: frames left
  long long frameStamp = 0;  // the frame it suspended in
  std::function<bool()> predicate;
  unsigned long long child = 0;  // Child: the runner id of the awaited sequence
};

class Sequence {
 public:
  struct promise_type {
    WaitState wait;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on another sequence runs it to its end first (owned by the same behaviour).
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Awaitables.
struct Wait {  // seconds of game time (scaled)
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitRealtime {  // seconds of unscaled time
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitFrames {
  int frames;
  bool await_ready() const noexcept { return frames <= 0; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct FixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

// A running sequence; tests false once it has ended or was stopped.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(unsigned long long id) : id_(id) {}
  bool running() const;
  explicit operator bool() const { return running(); }
  unsigned long long id() const { return id_; }

 private:
  unsigned long long id_ = 0;
};

// The scheduler the frame loop drives.
class Sequences {
 public:
  enum class Phase { Update, EndOfFrame, FixedStep };
  // Runs until the first suspension at once, as a started sequence does.
  static SequenceHandle Start(Behaviour* owner, Sequence sequence);
  static void Stop(unsigned long long id);
  static void StopOwner(const Behaviour* owner);
  static void Tick(Phase phase);
  static bool Running(unsigned long long id);
  static std::size_t Count();
  static void Clear();
};

}  // namespace engine
