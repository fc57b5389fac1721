/*
 * Settles where the app keeps its data, cache and resources, and reads and writes files. Folder
 * choices live in one mutex-guarded state; defaults are worked out when a folder is asked for, and
 * the data and cache folders are created then. Resource reads check the path, search the resources
 * folder and read the file found. Writes go to a temporary file that is renamed over the target,
 * while SaveStatus holds the bytes of failed writes for a later attempt.
 */
#include "engine/core/Paths.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/SaveStatus.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "quorvale-hub";

struct Folder {
  std::optional<fs::path> set;  // chosen by the app; otherwise the default answers
  fs::path made;                // the last answer known to exist
  fs::path failed;              // the last answer that could not be made, reported once
};

struct State {
  std::mutex mutex;
  Folder data, cache;
  std::optional<fs::path> resources;
};

State& S() {
  static State state;
  return state;
}

fs::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return {};
}

fs::path DefaultDataDir() {
  // The base-directory rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / kAppFolder;
  fs::path home = HomeDir();
  if (home.empty()) {
    Log::Warning("Paths: no home folder; the data folder goes to the temporary folder");
    return fs::temp_directory_path() / kAppFolder;
  }
  return home / ".local" / "share" / kAppFolder;
}

// Answers the folder, creating it on first use; error tells why it could not be made, once per
// answer: the error goes to log sinks that may ask for the folder again (the crash log lives there).
fs::path Use(Folder& folder, const fs::path& answer, std::string& error) {
  // The file system is touched only when the answer differs from the last folder made. After a
  // failure each call tries again, but only a new answer sets error; the path is returned either
  // way.
  if (folder.made != answer) {
    std::error_code ec;
    fs::create_directories(answer, ec);
    if (ec) {
      if (folder.failed != answer)
        error =
            "Paths: cannot create the folder '" + answer.string() + "': " + ec.message() + "; nothing is stored there";
      folder.failed = answer;
    } else {
      folder.made = answer;
      folder.failed.clear();
    }
  }
  return answer;
}

// Resource paths come from level data and game code; none may leave the resources folder.
std::optional<fs::path> CheckedResourcePath(std::string_view resourcePath) {
  // The test looks at whole path parts: "a/../b" is refused though it would stay inside, while
  // "a..b" is an ordinary name.
  fs::path p{std::string(resourcePath)};
  bool ok = !resourcePath.empty() && !p.has_root_path();
  for (const auto& part : p) ok = ok && part != "..";
  if (!ok) {
    Log::Error("Paths: refused the resource path '" + std::string(resourcePath) +
               "': it must be relative and stay inside the resources folder");
    return std::nullopt;
  }
  return p;
}

// Owns a file descriptor; a negative value means none. Copying is off because two owners would
// close the same number twice, by then perhaps another file's.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now, answering whether the close succeeded (it can report a late write error).
  bool Close() {
    int fd = fd_;
    // Cleared before closing, so the destructor does not close the number again even when close
    // reports an error.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// write may take only part of the bytes, so each pass drops what was taken: of 10 bytes with 4
// taken, 6 go next. An interrupted call is repeated; a result of 0 counts as failure, so the loop
// cannot spin on it.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

void Paths::SetDataDir(std::filesystem::path dir) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.data.set = std::move(dir);
}

std::filesystem::path Paths::DataDir() {
  State& s = S();
  std::string error;
  fs::path dir;
  {
    std::lock_guard lock(s.mutex);
    dir = Use(s.data, s.data.set ? *s.data.set : DefaultDataDir(), error);
  }
  // Logged with the lock released, because a sink may call DataDir and the mutex is not recursive.
  if (!error.empty()) Log::Error(error);
  return dir;
}

std::filesystem::path Paths::CacheDir() {
  State& s = S();
  std::optional<fs::path> chosen;
  {
    // The lock is let go before DataDir, which takes the same mutex. With no cache folder set, the
    // default is worked out on each call and so follows a changed data folder.
    std::lock_guard lock(s.mutex);
    chosen = s.cache.set;
  }
  if (!chosen) chosen = DataDir() / "cache";
  std::string error;
  fs::path dir;
  {
    std::lock_guard lock(s.mutex);
    dir = Use(s.cache, *chosen, error);
  }
  if (!error.empty()) Log::Error(error);
  return dir;
}

void Paths::SetCacheDir(std::filesystem::path dir) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.cache.set = std::move(dir);
}

void Paths::SetResourceDir(std::filesystem::path dir) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.resources = std::move(dir);
}

std::filesystem::path Paths::ResourceDir() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // The working folder is read once and the answer kept, so a later change of working folder does
  // not move the resources.
  if (!s.resources) {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    s.resources = (ec ? fs::path(".") : cwd) / "resources";
  }
  return *s.resources;
}

void Paths::Reset() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Also clears made and failed, so the next use creates the folders and reports failures afresh.
  // Nothing on disk is removed.
  s.data = {};
  s.cache = {};
  s.resources.reset();
}

std::optional<std::filesystem::path> Paths::FindResource(std::string_view resourcePath,
                                                         std::initializer_list<std::string_view> extensions) {
  std::optional<fs::path> relative = CheckedResourcePath(resourcePath);
  if (!relative) return std::nullopt;
  const fs::path base = ResourceDir() / *relative;
  std::error_code ec;
  // A folder does not match, so "sortball" may be a folder beside "sortball.json". Extensions are
  // appended, not swapped: "lvl.1" is tried as "lvl.1.json".
  if (fs::is_regular_file(base, ec)) return base;
  for (std::string_view ext : extensions) {
    fs::path candidate = base;
    candidate += std::string(ext);
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Paths::ReadResourceText(std::string_view resourcePath) {
  std::optional<fs::path> file = FindResource(resourcePath, {".json", ".txt"});
  if (!file) return std::nullopt;
  std::string text, error;
  if (ReadRegularFile(*file, FileCaps::kText, text, error) != FileRead::Ok) {
    Log::Error("Paths: cannot read the resource '" + file->string() + "': it " + error);
    return std::nullopt;
  }
  return text;
}

namespace {
bool InDataFolder(const fs::path& file) {
  std::error_code ec;
  const fs::path data = fs::absolute(Paths::DataDir(), ec).lexically_normal();
  const fs::path target = fs::absolute(file, ec).lexically_normal();
  // Compares whole path parts, so with the data folder /d/hub the file /d/hub/a.json is inside and
  // /d/hub2/a.json is not.
  auto [d, t] = std::mismatch(data.begin(), data.end(), target.begin(), target.end());
  return d == data.end() || (std::next(d) == data.end() && d->empty());  // "dir/" ends in an empty part
}
}  // namespace

bool Paths::WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes) {
  // The player's files belong to the process that holds the data folder; another one writing them
  // would overwrite what that one saved.
  if (SaveStatus::FolderHeldElsewhere() && InDataFolder(file)) {
    // These bytes are not handed to SaveStatus, so unlike a failed write this one is not tried
    // again later.
    Log::Debug("Paths: not writing '" + file.string() + "': another hub is using this player's data");
    return false;
  }
  static std::mutex writing;  // one retry at a time
  std::lock_guard lock(writing);
  // What failed before goes first: the disk may have room again.
  for (const auto& [kept, keptBytes] : SaveStatus::KeptFiles())
    if (kept != file.lexically_normal() && WriteFileAtomicOnce(kept, keptBytes)) SaveStatus::FileWritten(kept);
  // An older kept copy of this same file was passed over above, since these bytes replace it; on
  // failure they become the kept copy.
  if (!WriteFileAtomicOnce(file, bytes)) {
    SaveStatus::FileFailed(file, bytes);
    return false;
  }
  SaveStatus::FileWritten(file);
  return true;
}

bool Paths::WriteKeptFiles() {
  bool all = true;
  // One failure does not stop the rest; with nothing kept the answer is true.
  for (const auto& [kept, keptBytes] : SaveStatus::KeptFiles()) {
    if (WriteFileAtomicOnce(kept, keptBytes))
      SaveStatus::FileWritten(kept);
    else
      all = false;
  }
  return all;
}

std::optional<std::string> Paths::KeptBytes(const std::filesystem::path& file) { return SaveStatus::KeptBytes(file); }

bool Paths::WriteFileAtomicOnce(const std::filesystem::path& file, std::string_view bytes) {
  auto fail = [&](const std::string& why) {
    Log::Error("Paths: cannot write '" + file.string() + "': " + why);
    return false;
  };
  if (!file.has_filename()) return fail("no file name");
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return fail(ec.message());

  static std::atomic<unsigned> counter{0};
  // Beside the target, because rename cannot cross file systems. Process id and counter keep names
  // apart between processes and threads, as in save.json.tmp-4242-0; RemoveStaleTemporaries
  // depends on this pattern.
  fs::path temp = dir / (file.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                         std::to_string(counter.fetch_add(1)));
  UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return fail(std::strerror(errno));
  auto failAndRemove = [&](const std::string& why) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return fail(why);
  };
  // Synced before the rename: otherwise a power cut could leave the target's name on incomplete
  // bytes. The error text is copied before the temporary file is removed, since the removal may
  // change errno.
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return failAndRemove(std::strerror(errno));
  if (!fd.Close()) return failAndRemove(std::strerror(errno));
  if (::rename(temp.c_str(), file.c_str()) != 0) return failAndRemove(std::strerror(errno));

  // The rename itself is durable only once the folder is synced.
  UniqueFd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The target already has its new bytes here, so a failed folder sync does not turn the answer to
  // false.
  if (folder.get() >= 0) ::fsync(folder.get());
  return true;
}

std::vector<std::filesystem::path> Paths::RemoveStaleTemporaries(const std::filesystem::path& dir) {
  std::vector<fs::path> removed;
  for (const fs::path& folder : {dir, dir / "cache"}) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      // "<name>.tmp-<pid>-<n>", as WriteFileAtomic names them.
      const std::string name = it->path().filename().string();
      const auto mark = name.rfind(".tmp-");
      if (mark == std::string::npos || mark == 0) continue;
      const std::string tail = name.substr(mark + 5);
      // For save.json.tmp-4242-7 the tail is 4242-7: digits, one dash, digits. Names with tails
      // such as 4242, -7, 4242- or 4242-7-1 do not fit the pattern and are left alone.
      const auto dash = tail.find('-');
      if (dash == std::string::npos || dash == 0 || dash + 1 == tail.size() ||
          tail.find_first_not_of("0123456789-") != std::string::npos || tail.find('-', dash + 1) != std::string::npos)
        continue;
      const long pid = std::strtol(tail.substr(0, dash).c_str(), nullptr, 10);
      // Signal 0 sends nothing and only tests whether the process exists; EPERM means it does,
      // under another user. If the id has since been reused, the file stays.
      if (pid == ::getpid() || (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM))) continue;
      std::error_code removeError;
      if (it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) removed.push_back(it->path());
    }
  }
  return removed;
}

}  // namespace engine
