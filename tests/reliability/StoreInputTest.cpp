// The player's folder under hostile conditions: a data folder that cannot be made, a store that may
// not be read, a second hub on the same folder, and temporary files left by a killed write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Store.hpp"
#include "hub/services/AnalyticsSink.hpp"
#include "hub/services/GM_Utils.hpp"

namespace {

namespace fs = std::filesystem;
using namespace engine;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CountErrors(const std::vector<LogLine>& lines, const std::string& fragment) {
  int n = 0;
  for (const auto& l : lines) n += l.level == LogLevel::Error && l.text.find(fragment) != std::string::npos;
  return n;
}

class StoreInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "store-input-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    Store::Close();
    Paths::Reset();
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    Log::StopCapture();
    Store::Close();
    Paths::Reset();
    std::error_code ec;
    fs::permissions(dir_, fs::perms::all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

// The crash log lives in the data folder; its error about the folder used to ask for the folder
// again, without end. Now: said once, and the session runs from memory.
TEST_F(StoreInputTest, DataFolderThatCannotBeMadeIsReportedOnceAndTheAppRunsFromMemory) {
  const fs::path blocker = dir_ / "f";
  std::ofstream(blocker) << "a file where the data folder should be";
  Paths::SetDataDir(blocker);
  Quorvale::AnalyticsSink::InstallCrashLog();
  Log::StartCapture();
  EXPECT_FALSE(Store::Open(Store::DefaultFile()));
  Quorvale::GM_Utils::ResetStatics();
  Quorvale::GM_Utils::COIN(75);
  Quorvale::AnalyticsSink::LogEvent("level_start");
  Quorvale::AnalyticsSink::RecordException("late error");
  (void)Paths::DataDir();
  (void)Paths::CacheDir();
  const auto lines = Log::StopCapture();
  EXPECT_EQ(CountErrors(lines, "cannot create the folder '" + blocker.string() + "'"), 1);
  EXPECT_EQ(Store::GetInt(Quorvale::GM_Utils::COIN_KEY), 75);
  EXPECT_EQ(ReadBytes(blocker), "a file where the data folder should be");
}

// A store file this user may not read is the player's, not damage: reported, left as it is.
TEST_F(StoreInputTest, StoreThatMayNotBeReadIsLeftUntouched) {
  const fs::path file = dir_ / "store.db";
  ASSERT_TRUE(Store::Open(file));
  Store::SetInt("GM COIN", 4321);
  Store::Close();
  const std::string before = ReadBytes(file);

  // Permission is checked in a child that is not root, as a player is not.
  fs::permissions(dir_, fs::perms::all);
  fs::permissions(file, fs::perms::none);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
    Log::StartCapture();
    const bool opened = Store::Open(file);
    const auto lines = Log::StopCapture();
    if (opened) _exit(12);
    if (!Store::SetAsidePath().empty()) _exit(13);
    if (CountErrors(lines, "Permission denied") == 0) _exit(14);
    Store::SetInt("GM COIN", 1000);  // the session runs on in memory
    if (Store::GetInt("GM COIN") != 1000) _exit(15);
    Store::Close();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 cannot drop root, 12 opened, 13 set aside, 14 no error, 15 memory";
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  int files = 0;
  for (auto& e : fs::directory_iterator(dir_)) files += e.path().filename().string().rfind("store.db.corrupt", 0) == 0;
  EXPECT_EQ(files, 0) << "an unreadable store was set aside";
  EXPECT_EQ(ReadBytes(file), before);
  ASSERT_TRUE(Store::Open(file));
  EXPECT_EQ(Store::GetInt("GM COIN"), 4321);
}

// Two hubs on one folder each kept their own copy and the last writer won. The second refuses.
TEST_F(StoreInputTest, SecondHubOnTheSameFolderStoresNothing) {
  const fs::path file = dir_ / "store.db";
  ASSERT_TRUE(Store::Open(file));
  Store::SetInt("GM COIN", 500);
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The second hub: the first still has the folder.
    Store::Close();
    Log::StartCapture();
    const bool opened = Store::Open(file);
    const auto lines = Log::StopCapture();
    Store::SetInt("GM COIN", 9999);
    Store::Close();
    char c = opened ? 'o' : CountErrors(lines, "another hub is using") == 1 ? 'r' : 'x';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(answer, 'r') << "'o': the second hub opened the store; 'x': it said nothing about the first";
  Store::SetInt("GM COIN", 600);
  Store::Close();
  ASSERT_TRUE(Store::Open(file));
  EXPECT_EQ(Store::GetInt("GM COIN"), 600);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

// The lock goes with the process, however it ends.
TEST_F(StoreInputTest, KilledHubLeavesNoLockBehind) {
  const fs::path file = dir_ / "store.db";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!Store::Open(file)) _exit(3);
    Store::SetInt("GM COIN", 77);
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(Store::Open(file));
  EXPECT_EQ(Store::GetInt("GM COIN"), 77);
}

// A hub started while the one before it is still ending found the lock held, took the old hub for
// a second one and kept the whole session in memory only. Now it waits for the lock a moment.
TEST_F(StoreInputTest, HubStartedWhileThePreviousOneEndsWaitsForItsLock) {
  const fs::path file = dir_ / "store.db";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    if (!Store::Open(file)) _exit(3);
    Store::SetInt("GM COIN", 321);
    char c = 'w';
    if (write(ready[1], &c, 1) != 1) _exit(2);
    usleep(300'000);  // still ending: the lock goes only when the process does
    _exit(0);
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  Log::StartCapture();
  const bool opened = Store::Open(file);
  const auto lines = Log::StopCapture();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(opened);
  EXPECT_EQ(CountErrors(lines, "another hub is using"), 0);
  EXPECT_EQ(Store::GetInt("GM COIN"), 321);
  Store::SetInt("GM COIN", 322);
  Store::Close();
  ASSERT_TRUE(Store::Open(file));
  EXPECT_EQ(Store::GetInt("GM COIN"), 322);
}

// A write killed between its temporary file and the rename left the temporary for ever.
TEST_F(StoreInputTest, StaleTemporaryFilesAreRemovedAtStart) {
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string tag = ".tmp-" + std::to_string(dead) + "-0";
  fs::create_directories(dir_ / "cache");
  const fs::path stale[] = {dir_ / ("notifications.json" + tag), dir_ / "cache" / ("thumb.png" + tag)};
  for (const auto& p : stale) std::ofstream(p) << "half";
  const fs::path live = dir_ / ("notifications.json.tmp-" + std::to_string(getpid()) + "-3");
  const fs::path others[] = {live, dir_ / "notes.tmp-x", dir_ / "store.db.corrupt-20260101T000000Z"};
  for (const auto& p : others) std::ofstream(p) << "keep";

  ASSERT_TRUE(Store::Open(dir_ / "store.db"));
  for (const auto& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  for (const auto& p : others) EXPECT_TRUE(fs::exists(p)) << p;
}

// Found by the fuzzer: the table reads, the quick check passes, and every write then fails on the
// damaged index, so nothing the player earned was ever kept.
TEST_F(StoreInputTest, StoreWithADamagedIndexIsSetAsideAndWritesAreKept) {
  const fs::path file = dir_ / "store.db";
  fs::copy_file(fs::path(HUB_TEST_RESOURCES) / ".." / "fuzz" / "seeds" / "store" / "damaged-index.db", file);
  Log::StartCapture();
  ASSERT_TRUE(Store::Open(file));
  Store::SetInt("GM COIN", 5);
  const auto lines = Log::StopCapture();
  EXPECT_EQ(CountErrors(lines, "could not write"), 0);
  EXPECT_FALSE(Store::SetAsidePath().empty());
  Store::Close();
  ASSERT_TRUE(Store::Open(file));
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 5);
}

}  // namespace
