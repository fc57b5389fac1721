#pragma once
// Logging with the exact texts the games give. Tests can capture what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Lines below this level are not printed (they are still captured).
  static void SetPrintLevel(LogLevel level);
  static LogLevel PrintLevel();
  // Keeps every line in memory until StopCapture; used by tests.
  static void StartCapture();
  static std::vector<LogLine> StopCapture();
  static const std::vector<LogLine>& Captured();
  static bool Contains(std::string_view fragment);
  // An extra sink, e.g. the crash-log file of the analytics stand-in.
  static void SetSink(std::function<void(const LogLine&)> sink);
};

}  // namespace engine
