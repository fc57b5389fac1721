// Two hubs on one data folder, as two real processes: the second shows the player's data, says in its
// window and on its errors that another hub is using it, and nothing it does reaches the folder while
// the first runs; once the first has ended, what the second earned does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string StoredText(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value = "<none>";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

// True while some process holds the store's folder lock.
bool LockHeld(const fs::path& data) {
  const int fd = ::open((data / "store.db.lock").c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // a lock taken here goes with the descriptor
  return held;
}

// The hub with these arguments, its errors in `errors`; answers its process id.
pid_t StartHub(std::vector<std::string> args, const fs::path& errors) {
  args.insert(args.begin(), HUB_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

constexpr const char* kOtherHubNotice =
    "Another hub is using this player's data. What you do here is saved once it has closed.";

int WaitFor(pid_t pid) {
  int status = -1;
  waitpid(pid, &status, 0);
  return status;
}

TEST(SecondHubTest, ASecondHubSaysTheDataIsInUseAndLeavesTheFirstHubsDataAlone) {
  hubtest::TempDir work("hub-second");
  const fs::path data = work / "data";
  const fs::path store = data / "store.db";
  const fs::path save = data / "save.json";
  fs::create_directories(data);
  // The player's data from an earlier session: a wallet, and the colouring game's own file.
  std::ofstream(work / "earlier.txt") << "wait 6\nstore-set \"GM COIN\" 4242\n";
  ASSERT_EQ(WaitFor(StartHub({"--headless", "--data-dir", data, "--script", work / "earlier.txt"}, work / "e0")), 0)
      << ReadAll(work / "e0");
  const std::string saved = "{ \"picture_infos\": [], \"currency_amount\": 77 }\n";
  std::ofstream(save) << saved;
  ASSERT_EQ(StoredText(store, "GM COIN"), "4242");

  // The first hub runs until it is told to end.
  const pid_t first = StartHub({"--headless", "--data-dir", data}, work / "e1");
  ASSERT_GT(first, 0);
  // It has the folder once it holds the lock; a hub that ended already would never take it.
  while (!LockHeld(data) && waitpid(first, nullptr, WNOHANG) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(LockHeld(data)) << "the first hub ended: " << ReadAll(work / "e1");

  const int second = WaitFor(StartHub(
      {"--headless", "--data-dir", data, "--script", std::string(RUN_SCRIPTS) + "/second_hub.txt"}, work / "e2"));
  const std::string errors = ReadAll(work / "e2");
  kill(first, SIGTERM);
  const int firstStatus = WaitFor(first);

  EXPECT_EQ(second, 0) << "the second hub's script: " << errors;
  EXPECT_NE(errors.find("another hub is using this player's data"), std::string::npos) << errors;
  EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << firstStatus << ReadAll(work / "e1");
  EXPECT_EQ(StoredText(store, "GM COIN"), "4242") << "the second hub's wallet reached the file";
  EXPECT_EQ(ReadAll(save), saved) << "the second hub wrote the colouring game's file";
}

// The second of two hubs started together shows the player's wallet, not a new player's, and what it
// earns reaches the folder once the first has ended.
TEST(SecondHubTest, ASecondHubShowsThePlayersWalletAndSavesWhatItEarnsOnceTheFirstHasEnded) {
  hubtest::TempDir work("hub-second-saves");
  const fs::path data = work / "data";
  const fs::path store = data / "store.db";
  fs::create_directories(data);
  std::ofstream(work / "earlier.txt") << "wait 6\nstore-set \"GM COIN\" 4242\n";
  ASSERT_EQ(WaitFor(StartHub({"--headless", "--data-dir", data, "--script", work / "earlier.txt"}, work / "e0")), 0)
      << ReadAll(work / "e0");

  const pid_t first = StartHub({"--headless", "--data-dir", data}, work / "e1");
  ASSERT_GT(first, 0);
  while (!LockHeld(data) && waitpid(first, nullptr, WNOHANG) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(LockHeld(data)) << "the first hub ended: " << ReadAll(work / "e1");

  // The second earns 1500 on what it shows, says it has, and goes on until it is told to end.
  const fs::path earned = work / "earned.json";
  std::ofstream(work / "second.txt") << "wait 6\n"
                                     << "expect-text CoinText 4242\n"
                                     << "expect-store \"GM COIN\" 4242\n"
                                     << "expect-text SaveNotice/Panel/Text \"" << kOtherHubNotice << "\"\n"
                                     << "store-set \"GM COIN\" 5742\n"
                                     << "dump " << earned.string() << "\n"
                                     << "wait 3600\n";
  const pid_t second = StartHub({"--headless", "--data-dir", data, "--script", work / "second.txt"}, work / "e2");
  ASSERT_GT(second, 0);
  for (int i = 0; i < 6000 && !fs::exists(earned) && waitpid(second, nullptr, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool secondEarned = fs::exists(earned);
  EXPECT_EQ(StoredText(store, "GM COIN"), "4242") << "nothing of the second hub's while the first runs";
  kill(first, SIGTERM);
  const int firstStatus = WaitFor(first);
  kill(second, SIGTERM);
  const int secondStatus = WaitFor(second);

  ASSERT_TRUE(secondEarned) << "the second hub's script: " << ReadAll(work / "e2");
  EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << firstStatus << ReadAll(work / "e1");
  EXPECT_TRUE(WIFEXITED(secondStatus) && WEXITSTATUS(secondStatus) == 0) << secondStatus << ReadAll(work / "e2");
  EXPECT_EQ(StoredText(store, "GM COIN"), "5742") << ReadAll(work / "e2");
}

}  // namespace
