#pragma once
// Disks that refuse writes for a while and then take them again, for the store's and the files'
// retries. Two kinds: the process's own file size limit (writes fail with EFBIG; always there), and a
// small folder of its own filled to the last byte (ENOSPC), where the kernel lets a test mount one.
// Both change the whole process: use them in a child process.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hubtest {

class FullDisk {
 public:
  virtual ~FullDisk() = default;
  virtual void Fill() = 0;
  virtual void Free() = 0;
};

// Every write to a regular file fails while full, in this process only.
class FileSizeLimit : public FullDisk {
 public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_IGN);  // the write answers EFBIG instead of ending the process
  }
  ~FileSizeLimit() override { Free(); }
  void Fill() override {
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  void Free() override { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_{};
};

// A 1 MiB folder mounted over `dir` in a mount namespace of this process alone, filled by one file.
// Mount() answers why not where the kernel refuses (no namespaces in a sandbox, for one).
class SmallFolder : public FullDisk {
 public:
  explicit SmallFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}
  ~SmallFolder() override { Free(); }

  std::string Mount() {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
      if (unshare(CLONE_NEWNS) != 0) return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    } else {
      if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return std::string("unshare(CLONE_NEWUSER | CLONE_NEWNS): ") + std::strerror(errno);
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << uid << ' ' << uid << " 1";
      std::ofstream("/proc/self/gid_map") << gid << ' ' << gid << " 1";
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("making the mounts private: ") + std::strerror(errno);
    if (mount("hub-test", dir_.c_str(), "tmpfs", 0, "size=1m,mode=0700") != 0)
      return std::string("mounting a tmpfs: ") + std::strerror(errno);
    return {};
  }

  void Fill() override {
    const int fd = ::open((dir_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    std::vector<char> block(4096, 'f');
    for (std::size_t size = block.size(); size > 0; size /= 2)
      while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
      }
    ::close(fd);
  }
  void Free() override {
    std::error_code ec;
    std::filesystem::remove(dir_ / "filler", ec);
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace hubtest
