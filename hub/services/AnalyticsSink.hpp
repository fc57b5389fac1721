#pragma once
// The analytics and crash-report service of this desktop build: each event is one JSON line in
// DataDir()/"analytics.jsonl" ({"name":...,"params":{...},"time":"...Z"}), exceptions and error log
// lines go to DataDir()/"crash.log". The availability check completes on a worker thread, as the
// real service's does.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Quorvale {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

struct AnalyticsParameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

class AnalyticsSink {
 public:
  // Both files are capped: past this size the file becomes "<file>.1" (replacing the one before).
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
  // A longer line is cut there.
  static constexpr std::size_t kMaxLineBytes = 4096;

  // What the next check reports (Available unless set).
  static void SetCheckResult(DependencyStatus status);
  // Runs `done` on a worker thread with the check's result.
  static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
  // Waits for a check started above to complete.
  static void WaitForPendingCheck();

  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});
  static void RecordException(const std::string& text);
  // Sends the engine's error log lines to the crash log as well.
  static void InstallCrashLog();

  // One valid UTF-8 line of at most about kMaxLineBytes: bytes that are not UTF-8 become "\xNN",
  // control characters spaces.
  static std::string CleanLine(std::string_view text);

  static std::filesystem::path EventsFile();
  static std::filesystem::path CrashLogFile();
  // The events written so far, read back from the file (malformed lines are skipped).
  static std::vector<nlohmann::ordered_json> ReadEvents();

  // Joins a pending check and restores the default result; for tests.
  static void Reset();
};

}  // namespace Quorvale
