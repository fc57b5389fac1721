/*
 * Sends each log line to stderr, to an in-memory capture and to an installed sink. The shared
 * state sits in file-level variables, which Write reads under one mutex. The print level filters
 * stderr alone, so the capture and the sink also get the quieter lines.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <mutex>

#include "engine/core/Utf8.hpp"

namespace engine {
namespace {
std::mutex gMutex;
LogLevel gPrintLevel = LogLevel::Info;
bool gCapturing = false;
std::vector<LogLine> gCaptured;
std::function<void(const LogLine&)> gSink;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  // A copy of the sink, taken under the lock and called after its release: the mutex is not
  // recursive, so a sink that logs or calls SetSink would otherwise deadlock.
  std::function<void(const LogLine&)> sink;
  LogLine line{level, std::string(text)};
  // Lines quote file names and file content; the terminal, the captured lines and the crash log
  // get valid UTF-8.
  MakeValidUtf8(line.text);
  {
    std::lock_guard lock(gMutex);
    if (level >= gPrintLevel) std::fprintf(stderr, "[%s] %s\n", Prefix(level), line.text.c_str());
    if (gCapturing) gCaptured.push_back(line);
    sink = gSink;
  }
  if (sink) sink(line);
}

void Log::SetPrintLevel(LogLevel level) {
  std::lock_guard lock(gMutex);
  gPrintLevel = level;
}

LogLevel Log::PrintLevel() {
  std::lock_guard lock(gMutex);
  return gPrintLevel;
}

void Log::StartCapture() {
  std::lock_guard lock(gMutex);
  gCapturing = true;
  gCaptured.clear();
}

std::vector<LogLine> Log::StopCapture() {
  std::lock_guard lock(gMutex);
  gCapturing = false;
  return std::move(gCaptured);
}

const std::vector<LogLine>& Log::Captured() { return gCaptured; }

bool Log::Contains(std::string_view fragment) {
  std::lock_guard lock(gMutex);
  for (const auto& l : gCaptured)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

// An empty function removes the sink. A Write that has copied the old one may still call it after
// this returns.
void Log::SetSink(std::function<void(const LogLine&)> sink) {
  std::lock_guard lock(gMutex);
  gSink = std::move(sink);
}

}  // namespace engine
