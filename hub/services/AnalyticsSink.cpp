#include "hub/services/AnalyticsSink.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/RegularFile.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/json/JsonText.hpp"

namespace Quorvale {
using namespace engine;

namespace {
std::mutex fileMutex;
std::mutex checkMutex;
// Joined at exit, so that a check still running when the app ends does not abort it.
struct CheckThread {
  std::thread thread;
  ~CheckThread() {
    if (thread.joinable()) thread.join();
  }
};
CheckThread checkWorker;
std::thread& checkThread = checkWorker.thread;
DependencyStatus checkResult = DependencyStatus::Available;

// Appends to a regular file only, as the reader takes only one: not a FIFO (opening it would wait for a
// reader for ever), a device, or a symbolic link, through which the line would land in whatever file it
// points at (the player's store, say). Answers why a line was refused, "" when it was written or lost
// to a full or unwritable disk (which loses the line, never the game).
std::string AppendLine(const std::filesystem::path& file, const std::string& line) {
  std::lock_guard lock(fileMutex);
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return "is a symbolic link";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (static_cast<std::uintmax_t>(st.st_size) + line.size() + 1 > AnalyticsSink::kMaxFileBytes) {
      // One older generation is kept; the one before it goes.
      std::filesystem::path older = file;
      older += ".1";
      std::error_code ec;
      std::filesystem::rename(file, older, ec);
    }
  }
  // O_NOFOLLOW and O_NONBLOCK: what was put in its place since is refused without waiting on it.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return errno == ELOOP ? "is a symbolic link" : "";
  std::string why;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "is not a regular file";
  } else {
    const std::string text = line + '\n';
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  ::close(fd);
  return why;
}

// Once a run for each file: the app goes on without it.
void WarnRefused(const std::filesystem::path& file, const std::string& why) {
  static std::mutex warnedMutex;
  static std::set<std::string> warned;
  {
    std::lock_guard lock(warnedMutex);
    if (!warned.insert(file.string()).second) return;
  }
  // A warning, not an error: errors go to the crash log, which may be the file refused.
  Log::Warning("Analytics: '" + file.string() + "' " + why + "; nothing is written to it");
}

void Append(const std::filesystem::path& file, const std::string& line) {
  if (std::string why = AppendLine(file, line); !why.empty()) WarnRefused(file, why);
}
}  // namespace

void AnalyticsSink::SetCheckResult(DependencyStatus status) {
  std::lock_guard lock(checkMutex);
  checkResult = status;
}

void AnalyticsSink::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  WaitForPendingCheck();
  std::lock_guard lock(checkMutex);
  DependencyStatus result = checkResult;
  checkThread = std::thread([done = std::move(done), result] {
    if (done) done(result);
  });
}

void AnalyticsSink::WaitForPendingCheck() {
  std::thread t;
  {
    std::lock_guard lock(checkMutex);
    t.swap(checkThread);
  }
  if (t.joinable()) t.join();
}

void AnalyticsSink::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  nlohmann::ordered_json line;
  line["name"] = name;
  line["params"] = params;
  line["time"] = Clock::ToIso8601(Clock::Now());
  // Text that is not UTF-8 is replaced rather than thrown on: an event must never end the game.
  Append(EventsFile(), CleanLine(engine::DumpJson(line, -1, engine::InvalidUtf8::Replace)));
}

std::string AnalyticsSink::CleanLine(std::string_view text) {
  std::string out;
  out.reserve(std::min(text.size(), kMaxLineBytes) + 32);
  std::size_t i = 0;
  while (i < text.size() && out.size() < kMaxLineBytes) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = Utf8SequenceLength(text, i);
    if (n == 0) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xF];
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      out += ' ';  // one record, one line
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  if (i < text.size()) out += " ... (" + std::to_string(text.size() - i) + " more bytes cut)";
  return out;
}

void AnalyticsSink::RecordException(const std::string& text) {
  Append(CrashLogFile(), CleanLine(Clock::ToIso8601(Clock::Now()) + " " + text));
}

void AnalyticsSink::InstallCrashLog() {
  Log::SetSink([](const LogLine& line) {
    // Writing the line may itself log (an unusable data folder); that must not come back here.
    static thread_local bool inSink = false;
    if (line.level != LogLevel::Error || inSink) return;
    // A failed test script is the tester's business, not a fault of the player's game.
    if (line.text.rfind("script line ", 0) == 0) return;
    inSink = true;
    RecordException(line.text);
    inSink = false;
  });
}

std::filesystem::path AnalyticsSink::EventsFile() { return Paths::DataDir() / "analytics.jsonl"; }
std::filesystem::path AnalyticsSink::CrashLogFile() { return Paths::DataDir() / "crash.log"; }

std::vector<nlohmann::ordered_json> AnalyticsSink::ReadEvents() {
  std::vector<nlohmann::ordered_json> out;
  const std::filesystem::path file = EventsFile();
  std::string text, why;
  FileRead read;
  {
    std::lock_guard lock(fileMutex);
    read = ReadRegularFile(file, FileCaps::kPlayer, text, why);
  }
  // Logged without the lock: the crash log, which the line goes to, takes it.
  if (read == FileRead::Refused) Log::Error("Analytics: cannot read '" + file.string() + "': it " + why);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    auto j = engine::ParseJsonOrDiscarded<nlohmann::ordered_json>(line);
    if (!j.is_discarded()) out.push_back(std::move(j));
  }
  return out;
}

void AnalyticsSink::Reset() {
  WaitForPendingCheck();
  SetCheckResult(DependencyStatus::Available);
}

}  // namespace Quorvale
