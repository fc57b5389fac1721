#include "hub/services/AnalyticsSink.hpp"

#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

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
  AppendLine(EventsFile(), line.dump());
}

void AnalyticsSink::RecordException(const std::string& text) {
  AppendLine(CrashLogFile(), Clock::ToIso8601(Clock::Now()) + " " + text);
}

void AnalyticsSink::InstallCrashLog() {
  Log::SetSink([](const LogLine& line) {
    if (line.level == LogLevel::Error) RecordException(line.text);
  });
}

std::filesystem::path AnalyticsSink::EventsFile() { return Paths::DataDir() / "analytics.jsonl"; }
std::filesystem::path AnalyticsSink::CrashLogFile() { return Paths::DataDir() / "crash.log"; }

std::vector<nlohmann::ordered_json> AnalyticsSink::ReadEvents() {
  std::vector<nlohmann::ordered_json> out;
  std::lock_guard lock(fileMutex);
  std::ifstream in(EventsFile());
  std::string line;
  while (std::getline(in, line)) {
    auto j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (!j.is_discarded()) out.push_back(std::move(j));
  }
  return out;
}

void AnalyticsSink::Reset() {
  WaitForPendingCheck();
  SetCheckResult(DependencyStatus::Available);
}

}  // namespace Quorvale
