#pragma once
// A job run once on a thread of its own, with stop and done flags guarded by locks so that the main
// thread can poll them every frame.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Quorvale::PixelArt {

class Worker {
 public:
  virtual ~Worker();
  // The thread's entry: Begin, DoWork while not stopping; Stopped is set also when a step throws.
  void Run();
  void Stop();
  bool Stopping() const;
  bool Stopped() const;
  // Waits up to the time given for the job to end; whether it has.
  bool WaitStopped(std::chrono::milliseconds most) const;
  float Progress() const;
  void SetProgress(float p);
  // Runs Run on a new thread; Join waits for it; the destructor stops and joins it.
  void Start();
  void Join();
  void StopAndJoin();
  std::function<void()> OnStopped;

 protected:
  virtual void DoWork() = 0;
  virtual void Begin() = 0;
  virtual void SetStopped();

 private:
  mutable std::mutex stopLock_, progressLock_;
  mutable std::condition_variable stoppedChanged_;
  bool stopping_ = false, stopped_ = false;
  float progress_ = 0;
  std::thread thread_;
};

}  // namespace Quorvale::PixelArt
