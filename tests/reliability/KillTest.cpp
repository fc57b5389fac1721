// SIGKILL at random moments of a session that writes progress, then a restart on the same folder:
// the store opens, the wallet holds a value that was written and no temporary file is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/app/FrameLoop.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Store.hpp"
#include "engine/device/LocalNotifications.hpp"
#include "hub/services/GM_Utils.hpp"
#include "tests/support/ReportingChild.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/exerciser/ExerciserContent.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Store;

constexpr int kRoundsPerShard = 25;
constexpr const char* kLevelKey = "Sortball level";

// What the child tells the parent: a value it is about to write, and one whose write returned.
struct Note {
  char kind;  // 'R' ready, 'I' intent, 'D' done
  int value;
};

[[noreturn]] void Session(const fs::path& dir, int fd, unsigned seed) {
  engine::Log::SetPrintLevel(engine::LogLevel::Error);
  engine::Paths::SetResourceDir(HUB_TEST_RESOURCES);
  engine::Paths::SetDataDir(dir);
  engine::Screen::SetSize(540, 960);
  if (!Store::Open(Store::DefaultFile())) _exit(3);
  Quorvale::Exercise::RegisterContent("fill=1,delay=0.2,close=auto,duration=1,skip=0");
  engine::SceneManager::LoadSceneNow(Quorvale::Exercise::FirstScene());
  // The first frame starts the loading screen, which loads the player's settings and on a first run
  // writes the starting wallet. The session writes only after that, as the hub's own code does: a
  // wallet written before it would be overwritten by a later first run, a value no one reported.
  engine::FrameLoop::Frame(1.f / 60.f, false);
  auto send = [fd](char kind, int value) {
    Note n{kind, value};
    if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
  };
  send('R', 0);
  std::mt19937 rng(seed);
  for (int i = 0;; ++i) {
    const int wallet = std::uniform_int_distribution<int>(0, 1'000'000)(rng);
    send('I', wallet);
    Quorvale::GM_Utils::COIN(wallet);
    send('D', wallet);
    Store::SetInt(kLevelKey, 1 + i % 200);
    Store::SetString("Kill/Note", std::string(static_cast<std::size_t>(i % 500), 'n'));
    // The reminder is written to its own file atomically: a kill may land inside that write too.
    engine::LocalNotifications::Schedule({"Come back", "Coins wait", "icon", engine::Clock::Now()}, "kill");
    engine::FrameLoop::Frame(1.f / 60.f, false);
  }
}

class KillTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    Store::Close();
    engine::Paths::Reset();
  }
  hubtest::TempDir tmp_{"kill-test"};
  const fs::path dir_ = tmp_.path();
};

TEST_P(KillTest, EveryRestartFindsAWrittenWalletAndNoTemporaries) {
  std::mt19937 rng(static_cast<unsigned>(1000 + GetParam()));
  std::set<int> accepted = {1000};  // what the first run stores before the session is ready
  for (int round = 0; round < kRoundsPerShard; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const hubtest::ReportingChild child = hubtest::ForkReporting();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
      Session(dir_, child.fd, static_cast<unsigned>(rng()));
    }
    Note n{};
    ASSERT_EQ(read(child.fd, &n, sizeof n), static_cast<ssize_t>(sizeof n));
    ASSERT_EQ(n.kind, 'R');
    // Anywhere from the first writes to some hundreds of them.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 150'000)(rng)));
    kill(child.pid, SIGKILL);
    std::optional<int> intent;
    std::set<int> done;
    while (read(child.fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
      if (n.kind == 'I') intent = n.value;
      if (n.kind == 'D') done.insert(n.value);
    }
    close(child.fd);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the session ended by itself: " << status;
    if (intent) accepted.insert(*intent);
    accepted.insert(done.begin(), done.end());

    engine::Paths::SetDataDir(dir_);
    ASSERT_TRUE(Store::Open(Store::DefaultFile()));
    EXPECT_TRUE(Store::SetAsidePath().empty());
    const int wallet = Store::GetInt(Quorvale::GM_Utils::COIN_KEY, -1);
    EXPECT_TRUE(accepted.count(wallet)) << "the wallet holds " << wallet << ", never written";
    const int level = Store::GetInt(kLevelKey, 1);
    EXPECT_TRUE(level >= 1 && level <= 200) << level;
    // The player's start-up ran before every kill, so a store without it was replaced by someone.
    EXPECT_TRUE(Store::HasKey(Quorvale::GM_Utils::PLAYER));
    for (auto& e : fs::recursive_directory_iterator(dir_)) {
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
      // A session that set the store aside would have started afresh unseen by this process.
      EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
    }
    Store::Close();
    // From here on only what this round left can be found.
    accepted = {wallet};
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, KillTest, ::testing::Range(0, 4));

}  // namespace
