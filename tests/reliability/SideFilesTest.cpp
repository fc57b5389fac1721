// The files beside the store: the analytics events and the crash log stay bounded, valid UTF-8 and
// free of what a test script did wrong.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/app/ScriptRunner.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "hub/services/AnalyticsSink.hpp"

namespace {

namespace fs = std::filesystem;
using Quorvale::AnalyticsSink;

// A strict UTF-8 check, written apart from the code under test.
bool ValidUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80                 ? 1
                    : c >= 0xC2 && c <= 0xDF ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    const unsigned char d = static_cast<unsigned char>(s[i + 1 < s.size() ? i + 1 : i]);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d >= 0xA0) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d >= 0x90))
      return false;
    i += n;
  }
  return true;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SideFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "side-files-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    engine::Paths::SetDataDir(dir_);
    AnalyticsSink::InstallCrashLog();
  }
  void TearDown() override {
    engine::Log::SetSink(nullptr);
    engine::Paths::Reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

// Raw bytes of a broken level file once landed in the crash log as they were.
TEST_F(SideFilesTest, LinesAreValidUtf8AndOneLineEach) {
  const std::string hostile[] = {
      std::string("level \xff\xfe\x80 bytes"),
      std::string("cut \xe2\x82"),
      std::string("overlong \xc0\xaf and \xed\xa0\x80"),
      std::string("two\nlines\r\tand \x7f"),
      std::string("fine: caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2"),
  };
  for (const auto& h : hostile) {
    engine::Log::Error(h);
    AnalyticsSink::LogEvent(h, {{h, std::string(h)}});
  }
  for (const fs::path& file : {AnalyticsSink::CrashLogFile(), AnalyticsSink::EventsFile()}) {
    const std::string text = ReadAll(file);
    EXPECT_TRUE(ValidUtf8(text)) << file;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << file;
  }
  EXPECT_NE(ReadAll(AnalyticsSink::CrashLogFile()).find("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2"), std::string::npos)
      << "valid text must stay as it is";
  EXPECT_EQ(AnalyticsSink::ReadEvents().size(), 5u);
}

// One long name in a failed script tap wrote 20 MB; both files grew without end.
TEST_F(SideFilesTest, LongLinesAreCutAndTheFilesRotate) {
  engine::Log::Error("no active object named '" + std::string(20'000'000, 'x') + "'");
  EXPECT_LT(fs::file_size(AnalyticsSink::CrashLogFile()), AnalyticsSink::kMaxLineBytes + 200);

  const std::string line(1000, 'e');
  const int lines = static_cast<int>(3 * AnalyticsSink::kMaxFileBytes / line.size());
  for (int i = 0; i < lines; ++i) {
    AnalyticsSink::RecordException(line);
    AnalyticsSink::LogEvent("tick", {{"n", std::int64_t{i}}, {"pad", line}});
  }
  for (const fs::path& file : {AnalyticsSink::CrashLogFile(), AnalyticsSink::EventsFile()}) {
    fs::path older = file;
    older += ".1";
    EXPECT_LE(fs::file_size(file), AnalyticsSink::kMaxFileBytes) << file;
    ASSERT_TRUE(fs::exists(older)) << older;
    EXPECT_LE(fs::file_size(older), AnalyticsSink::kMaxFileBytes) << older;
    int files = 0;
    for (auto& e : fs::directory_iterator(dir_))
      files += e.path().filename().string().rfind(file.filename().string(), 0) == 0;
    EXPECT_EQ(files, 2) << "one older generation only";
  }
  // The newest events are the ones kept.
  const auto events = AnalyticsSink::ReadEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["params"]["n"].get<int>(), lines - 1);
}

// A symbolic link in either file's place would carry the lines into whatever it points at (here a
// stand-in for the player's store): nothing is written through it, the link stays, a warning names it
// once, and the app goes on.
TEST_F(SideFilesTest, NothingIsWrittenThroughASymbolicLinkInTheirPlace) {
  const fs::path target = dir_ / "store-standin.db";
  std::ofstream(target) << "the player's data";
  const fs::path files[] = {AnalyticsSink::EventsFile(), AnalyticsSink::CrashLogFile()};
  for (const fs::path& file : files) fs::create_symlink(target, file);
  engine::Log::StartCapture();
  for (int i = 0; i < 3; ++i) {
    AnalyticsSink::LogEvent("tick", {{"n", std::int64_t{i}}});
    engine::Log::Error("an error line");
  }
  const auto lines = engine::Log::StopCapture();
  EXPECT_EQ(ReadAll(target), "the player's data");
  for (const fs::path& file : files) {
    EXPECT_TRUE(fs::is_symlink(file)) << file;
    int warned = 0;
    for (const auto& l : lines)
      warned += l.level == engine::LogLevel::Warning && l.text.find(file.string()) != std::string::npos &&
                l.text.find("symbolic link") != std::string::npos;
    EXPECT_EQ(warned, 1) << file;
  }
}

// A script's failure is the tester's, not something that went wrong in the player's game.
TEST_F(SideFilesTest, ScriptFailuresStayOutOfTheCrashLog) {
  engine::ScriptRunner script;
  std::string error;
  ASSERT_TRUE(script.Load("tap " + std::string(5000, 'n'), error)) << error;
  script.BeforeFrame(1.f / 60.f);
  ASSERT_TRUE(script.failed());
  engine::Log::Error("a real error");
  const std::string text = ReadAll(AnalyticsSink::CrashLogFile());
  EXPECT_EQ(text.find("script line"), std::string::npos) << text.substr(0, 200);
  EXPECT_NE(text.find("a real error"), std::string::npos);
}

}  // namespace
