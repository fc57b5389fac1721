// The data, cache and resource folders, resource lookup by path, and atomic file writes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Paths;

// Exercises the static Paths class inside a fresh temporary folder for each test: where data and
// cache go, how a resource path becomes a file, and how whole files are replaced. Paths keeps its
// chosen folders in process-wide state, so the fixture resets it before and after each test.
// ReadBytes and WriteBytes bypass Paths, which keeps the set-up and the checks independent of the
// code under test, and captured log lines show whether a failure was reported.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller goes on.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool LoggedError(const std::vector<engine::LogLine>& lines, const std::string& fragment) {
  for (const auto& line : lines)
    if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Restores an environment variable when the test ends.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    // Copied, because a later setenv may invalidate the pointer from getenv. A variable that was
    // not set leaves old_ empty, which differs from one set to an empty text.
    if (const char* v = getenv(name)) old_ = v;
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  ~EnvGuard() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
 protected:
  PathsTest() {
    std::string pattern = (fs::temp_directory_path() / "paths-test-XXXXXX").string();
    // A constructor cannot use ASSERT macros, so a failed mkdtemp leaves root_ empty for SetUp to
    // report.
    if (mkdtemp(pattern.data())) root_ = pattern;
  }
  ~PathsTest() override {
    Paths::Reset();
    Log::StopCapture();
    std::error_code ec;
    // The error_code overload does not throw on a file system error, which matters in a
    // destructor.
    fs::remove_all(root_, ec);
  }
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    Paths::Reset();
  }
  // Only directory entries, to check that no temporary file is left behind.
  std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting allows comparison with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
};

TEST_F(PathsTest, DefaultDataDirFollowsXdgThenHome) {
  // Taken before the first setenv, so both variables get their old values back even when a check
  // fails.
  EnvGuard xdgGuard("XDG_DATA_HOME"), homeGuard("HOME");
  const fs::path home = root_ / "home";
  const fs::path fromHome = home / ".local" / "share" / "quorvale-hub";
  setenv("HOME", home.c_str(), 1);
  struct Case {
    std::optional<std::string> xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {(root_ / "xdg").string(), root_ / "xdg" / "quorvale-hub"},
      {std::nullopt, fromHome},
      {std::string(), fromHome},
      {std::string("relative/share"), fromHome},  // only absolute values count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg ? "XDG_DATA_HOME=" + *c.xdg : "XDG_DATA_HOME unset");
    // Keeps the answer of the previous case from carrying over into this one.
    Paths::Reset();
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Paths::DataDir(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
    EXPECT_EQ(Paths::CacheDir(), c.expected / "cache");
    EXPECT_TRUE(fs::is_directory(c.expected / "cache"));
  }
}

TEST_F(PathsTest, ChosenFoldersWinAndAreCreated) {
  Paths::SetDataDir(root_ / "data");
  EXPECT_EQ(Paths::DataDir(), root_ / "data");
  EXPECT_EQ(Paths::CacheDir(), root_ / "data" / "cache");
  EXPECT_TRUE(fs::is_directory(root_ / "data" / "cache"));

  // The cache follows a data folder chosen after it was first used.
  Paths::SetDataDir(root_ / "other");
  EXPECT_EQ(Paths::CacheDir(), root_ / "other" / "cache");
  EXPECT_TRUE(fs::is_directory(root_ / "other" / "cache"));

  Paths::SetCacheDir(root_ / "elsewhere" / "cache");
  EXPECT_EQ(Paths::CacheDir(), root_ / "elsewhere" / "cache");
  EXPECT_TRUE(fs::is_directory(root_ / "elsewhere" / "cache"));
  // Choosing a cache folder of its own must not move the data folder.
  EXPECT_EQ(Paths::DataDir(), root_ / "other");

  Paths::SetResourceDir(root_ / "res");
  EXPECT_EQ(Paths::ResourceDir(), root_ / "res");
}

TEST_F(PathsTest, ResourcesAreFoundAsGivenThenAsJsonThenAsText) {
  const fs::path res = root_ / "resources";
  WriteBytes(res / "sortball" / "lvl1.json", "json level");
  WriteBytes(res / "notes.txt", "text notes");
  WriteBytes(res / "both.json", "json wins");
  WriteBytes(res / "both.txt", "text loses");
  // The length is explicit because the text holds a nul, where a plain C string would end: 3 + 1 +
  // 5 = 9 bytes.
  WriteBytes(res / "exact.bin", std::string("raw\0bytes", 9));
  // A folder and a JSON file share this name, so a lookup of "folder" has to pass over the
  // directory and go on to the extension.
  WriteBytes(res / "folder.json", "not the folder");
  fs::create_directories(res / "folder");
  Paths::SetResourceDir(res);

  struct Case {
    const char* path;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"sortball/lvl1", "json level"},
      {"sortball/lvl1.json", "json level"},
      {"./sortball/lvl1", "json level"},
      {"notes", "text notes"},
      {"both", "json wins"},
      {"exact.bin", std::string("raw\0bytes", 9)},
      {"folder", "not the folder"},
      {"sortball/lvl2", std::nullopt},
      {"sortball", std::nullopt},
  };
  Log::StartCapture();
  for (const auto& c : cases) EXPECT_EQ(Paths::ReadResourceText(c.path), c.text) << c.path;
  // A resource that does not exist is an ordinary answer: the two nullopt cases must not log an
  // error.
  for (const auto& line : Log::StopCapture()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(PathsTest, ResourcePathsLeavingTheFolderAreRefused) {
  // This file really exists outside the resource folder, so a nullopt for it means refusal and not
  // just a missing file.
  WriteBytes(root_ / "secret.json", "outside");
  WriteBytes(root_ / "resources" / "sortball" / "lvl1.json", "inside");
  Paths::SetResourceDir(root_ / "resources");
  const std::string absolute = (root_ / "secret").string();
  // The third path would end up inside the folder again, yet any ".." step is expected to be
  // refused; so are an absolute path and an empty one.
  for (const std::string& path : {std::string("../secret"), std::string("sortball/../../secret"),
                                  std::string("sortball/../sortball/lvl1"), absolute, std::string("")}) {
    Log::StartCapture();
    EXPECT_EQ(Paths::ReadResourceText(path), std::nullopt) << path;
    EXPECT_EQ(Paths::FindResource(path, {".json"}), std::nullopt) << path;
    // The quotes matter for the empty path: the log must contain '', whereas an empty fragment
    // would match any error line.
    EXPECT_TRUE(LoggedError(Log::StopCapture(), "'" + path + "'")) << path;
  }
}

TEST_F(PathsTest, FindResourceTriesExtensionsInTheOrderGiven) {
  const fs::path res = root_ / "resources";
  WriteBytes(res / "img" / "coin.png", "png");
  WriteBytes(res / "img" / "coin.svg", "svg");
  WriteBytes(res / "img.svg", "folder twin");
  Paths::SetResourceDir(res);
  EXPECT_EQ(Paths::FindResource("img/coin", {".png", ".svg"}), res / "img" / "coin.png");
  EXPECT_EQ(Paths::FindResource("img/coin", {".svg", ".png"}), res / "img" / "coin.svg");
  // A path that already names a file is taken as it is, even though .svg is not among the
  // extensions given.
  EXPECT_EQ(Paths::FindResource("img/coin.svg", {".png"}), res / "img" / "coin.svg");
  // "img" is a directory and img.png does not exist, so the second extension gives the answer.
  EXPECT_EQ(Paths::FindResource("img", {".png", ".svg"}), res / "img.svg");
  EXPECT_EQ(Paths::FindResource("img/gem", {".png", ".svg"}), std::nullopt);
}

TEST_F(PathsTest, WriteFileAtomicReplacesWholeFilesAndLeavesNoTemporaries) {
  const fs::path dir = root_ / "new" / "folder";
  const fs::path file = dir / "save.json";
  const std::string bytes("first\0version", 13);
  ASSERT_TRUE(Paths::WriteFileAtomic(file, bytes));
  EXPECT_EQ(ReadBytes(file), bytes);
  ASSERT_TRUE(Paths::WriteFileAtomic(file, "second"));
  EXPECT_EQ(ReadBytes(file), "second");
  ASSERT_TRUE(Paths::WriteFileAtomic(file, ""));
  EXPECT_EQ(ReadBytes(file), "");
  // Also proves that the file exists after the empty write, since ReadBytes gives "" for a missing
  // file too.
  EXPECT_EQ(Names(dir), std::vector<std::string>{"save.json"});
}

TEST_F(PathsTest, WriteFileAtomicFailureIsLoggedAndLeavesTheTargetAlone) {
  const fs::path folderInTheWay = root_ / "taken";
  WriteBytes(folderInTheWay / "inside.txt", "kept");
  const fs::path fileInTheWay = root_ / "plain";
  WriteBytes(fileInTheWay, "kept too");
  // Two ways to fail: the target is itself a folder with content, or its parent is a regular file,
  // so no folder can be made there.
  for (const fs::path& target : {folderInTheWay, fileInTheWay / "below.json"}) {
    Log::StartCapture();
    EXPECT_FALSE(Paths::WriteFileAtomic(target, "new bytes")) << target;
    EXPECT_TRUE(LoggedError(Log::StopCapture(), target.string())) << target;
  }
  EXPECT_EQ(ReadBytes(folderInTheWay / "inside.txt"), "kept");
  EXPECT_EQ(ReadBytes(fileInTheWay), "kept too");
  // Only the two original entries remain, so the failed writes left no temporary file here.
  EXPECT_EQ(Names(root_), (std::vector<std::string>{"plain", "taken"}));
}

}  // namespace
