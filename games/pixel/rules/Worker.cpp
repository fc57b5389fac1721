/*
 * Runs one job on its own thread: Start clears the flags and launches Run, which steps until asked
 * to stop and then wakes the waiters.
 */
#include "games/pixel/rules/Worker.hpp"

namespace Quorvale::PixelArt {

// A subclass's members are gone by now, so a subclass whose steps use them has to join in its own
// destructor.
Worker::~Worker() { StopAndJoin(); }

void Worker::Run() {
  try {
    Begin();
    while (!Stopping()) DoWork();
  } catch (...) {
    // A failed job still ends: the poller sees Stopped with no result.
  }
  SetStopped();
}

void Worker::Stop() {
  std::lock_guard lock(stopLock_);
  stopping_ = true;
}

bool Worker::Stopping() const {
  std::lock_guard lock(stopLock_);
  return stopping_;
}

bool Worker::Stopped() const {
  std::lock_guard lock(stopLock_);
  return stopped_;
}

bool Worker::WaitStopped(std::chrono::milliseconds most) const {
  std::unique_lock lock(stopLock_);
  return stoppedChanged_.wait_for(lock, most, [this] { return stopped_; });
}

float Worker::Progress() const {
  std::lock_guard lock(progressLock_);
  return progress_;
}

void Worker::SetProgress(float p) {
  std::lock_guard lock(progressLock_);
  progress_ = p;
}

void Worker::SetStopped() {
  {
    std::lock_guard lock(stopLock_);
    stopped_ = true;
  }
  stoppedChanged_.notify_all();
  // Called on the job's thread with the lock released, so it may ask Stopped.
  if (OnStopped) OnStopped();
}

void Worker::Start() {
  // The old thread has to end before the flags are cleared, or it could miss its stop.
  StopAndJoin();
  {
    std::lock_guard lock(stopLock_);
    stopping_ = stopped_ = false;
  }
  thread_ = std::thread([this] { Run(); });
}

void Worker::Join() {
  if (thread_.joinable()) thread_.join();
}

void Worker::StopAndJoin() {
  Stop();
  Join();
}

}  // namespace Quorvale::PixelArt
