#pragma once
// Callbacks that device services raise on other threads run here, on the main thread, once a frame.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThread {
 public:
  static void Post(std::function<void()> fn) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(fn));
  }
  // Runs what was posted before this call; what those callbacks post waits for the next frame.
  static void RunPending() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard lock(Mutex());
      batch.swap(Queue());
    }
    for (auto& fn : batch) fn();
  }
  static void Clear() {
    std::lock_guard lock(Mutex());
    Queue().clear();
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
  }
};

}  // namespace engine
