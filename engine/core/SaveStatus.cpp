/*
 * Keeps one process-wide record of how saving stands: the state the store last reported, and the
 * bytes of each file whose write failed. A failure adds an entry and a later successful write
 * removes it, while Current combines both halves into one answer. Each function holds the mutex
 * while it touches the record, and the getters return copies that stay valid after the lock is
 * gone.
 */
#include "engine/core/SaveStatus.hpp"

#include <mutex>

namespace engine {
namespace {

struct Status {
  std::mutex mutex;
  SaveStatus::State store = SaveStatus::State::Saving;
  std::map<std::filesystem::path, std::string> failedFiles;  // by the file's normal form
};

Status& S() {
  static Status status;
  return status;
}

}  // namespace

SaveStatus::State SaveStatus::Current() {
  Status& s = S();
  std::lock_guard lock(s.mutex);
  // The store's own trouble wins: DiskFull with two failed files answers DiskFull, Saving with one
  // answers Retrying.
  if (s.store != State::Saving) return s.store;
  return s.failedFiles.empty() ? State::Saving : State::Retrying;
}

void SaveStatus::SetStore(State state) {
  Status& s = S();
  std::lock_guard lock(s.mutex);
  s.store = state;
}

SaveStatus::State SaveStatus::Store() {
  Status& s = S();
  std::lock_guard lock(s.mutex);
  return s.store;
}

bool SaveStatus::FolderHeldElsewhere() { return Store() == State::OtherOwner; }

void SaveStatus::FileFailed(const std::filesystem::path& file, std::string_view bytes) {
  Status& s = S();
  std::lock_guard lock(s.mutex);
  // A second failure of the same file replaces the bytes kept; "a/./b" and "a/b" share one entry.
  s.failedFiles[file.lexically_normal()] = std::string(bytes);
}

std::optional<std::string> SaveStatus::KeptBytes(const std::filesystem::path& file) {
  Status& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.failedFiles.find(file.lexically_normal());
  if (it == s.failedFiles.end()) return std::nullopt;
  return it->second;
}

std::map<std::filesystem::path, std::string> SaveStatus::KeptFiles() {
  Status& s = S();
  std::lock_guard lock(s.mutex);
  return s.failedFiles;
}

void SaveStatus::ForgetFiles() {
  Status& s = S();
  std::lock_guard lock(s.mutex);
  s.failedFiles.clear();
}

void SaveStatus::FileWritten(const std::filesystem::path& file) {
  Status& s = S();
  std::lock_guard lock(s.mutex);
  s.failedFiles.erase(file.lexically_normal());
}

void SaveStatus::Reset() {
  Status& s = S();
  std::lock_guard lock(s.mutex);
  s.store = State::Saving;
  s.failedFiles.clear();
}

}  // namespace engine
