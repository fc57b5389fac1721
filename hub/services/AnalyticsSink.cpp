#include "hub/services/AnalyticsSink.hpp"

#include <algorithm>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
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

void AppendLine(const std::filesystem::path& file, const std::string& line) {
  std::lock_guard lock(fileMutex);
  std::error_code ec;
  // Opening a FIFO in the log's place to append would wait for a reader for ever.
  const auto status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size + line.size() + 1 > AnalyticsSink::kMaxFileBytes) {
    // One older generation is kept; the one before it goes.
    std::filesystem::path older = file;
    older += ".1";
    std::filesystem::rename(file, older, ec);
  }
  std::ofstream out(file, std::ios::app);
  if (!out) return;  // a full or unwritable disk loses the line, never the game
  out << line << '\n';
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
  AppendLine(EventsFile(), CleanLine(engine::DumpJson(line, -1, engine::InvalidUtf8::Replace)));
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
  AppendLine(CrashLogFile(), CleanLine(Clock::ToIso8601(Clock::Now()) + " " + text));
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
