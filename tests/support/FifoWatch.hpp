#pragma once
// A FIFO with no writer, watched: should anything open it for reading (which blocks for ever when
// done without O_NONBLOCK), the watch opens the writing end at once, so that the reader goes on and
// the test fails instead of hanging. readerSeen() tells whether that happened.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace hubtest {

class FifoWatch {
 public:
  explicit FifoWatch(std::filesystem::path path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path_.string());
    thread_ = std::thread([this] {
      while (!stop_.load()) {
        // Succeeds only while a reader holds the FIFO open.
        int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          seen_.store(true);
          ::close(fd);  // the reader sees the end of the file
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  }
  ~FifoWatch() {
    stop_.store(true);
    thread_.join();
  }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  const std::filesystem::path& path() const { return path_; }
  bool readerSeen() const { return seen_.load(); }

 private:
  std::filesystem::path path_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> seen_{false};
  std::thread thread_;
};

}  // namespace hubtest
