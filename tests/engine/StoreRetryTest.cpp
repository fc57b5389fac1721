// Writes the disk refuses: kept in memory, written again at the next write and at the close that
// ends a session, with one error while they fail. Each case runs in a child process, since a full
// disk (a file size limit, a small folder of its own) is the whole process's.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/SaveStatus.hpp"
#include "engine/core/Store.hpp"
#include "tests/support/FullDisk.hpp"
#include "tests/support/ReportingChild.hpp"
#include "tests/support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::SaveStatus;
using engine::Store;

constexpr int kSkipped = 77;

// What another process finds in the file: the value of `key` as text, "<none>" when absent.
std::string InFile(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::string value = "<unreadable>";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      const int rc = sqlite3_step(st);
      value = rc == SQLITE_ROW    ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
              : rc == SQLITE_DONE ? "<none>"
                                  : "<unreadable>";
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return value;
}

int Count(const std::vector<engine::LogLine>& lines, LogLevel level, const std::string& fragment) {
  int n = 0;
  for (const auto& line : lines) n += line.level == level && line.text.find(fragment) != std::string::npos;
  return n;
}

// The checks of a child, gathered as text for the parent to report.
struct Checks {
  std::string failures;
  void That(bool ok, const std::string& what) {
    if (!ok) failures += what + "\n";
  }
  void Equal(const std::string& got, const std::string& want, const std::string& what) {
    That(got == want, what + ": got " + got + ", want " + want);
  }
};

// A session that earns coins while the disk is full, then again once it has room, then fills it
// once more and ends after room came back but before any further write.
void Session(const fs::path& folder, hubtest::FullDisk& disk, Checks& check) {
  const fs::path file = folder / "store.db";
  check.That(Store::Open(file), "the store opens");
  Store::SetInt("GM COIN", 1000);
  Store::SetInt("gone", 1);
  Store::SetString("note", "before");

  disk.Fill();
  Log::StartCapture();
  for (int coins = 1010; coins <= 1050; coins += 10) Store::SetInt("GM COIN", coins);
  Store::SetString("note", "while full");
  Store::DeleteKey("gone");
  auto lines = Log::StopCapture();
  check.That(SaveStatus::Store() == SaveStatus::State::DiskFull,
             "the status says progress is not saved, the disk being full");
  check.That(Count(lines, LogLevel::Error, "could not write") == 1,
             "one error for the writes that failed, got " + std::to_string(Count(lines, LogLevel::Error, "")));
  check.That(Store::GetInt("GM COIN") == 1050, "the session reads what it earned");
  check.Equal(InFile(file, "GM COIN"), "1000", "the file while full");

  disk.Free();
  Log::StartCapture();
  Store::SetInt("level", 3);
  lines = Log::StopCapture();
  check.That(SaveStatus::Store() == SaveStatus::State::Saving, "the status says saving again");
  check.That(Count(lines, LogLevel::Warning, "saved again") == 1, "the recovery is logged");
  check.Equal(InFile(file, "GM COIN"), "1050", "the coins earned while full");
  check.Equal(InFile(file, "note"), "while full", "a text written while full");
  check.Equal(InFile(file, "gone"), "<none>", "a key deleted while full");
  check.Equal(InFile(file, "level"), "3", "the write that found room");

  disk.Fill();
  Store::SetInt("GM COIN", 2000);
  Store::DeleteAll();
  Store::SetInt("GM COIN", 2100);
  disk.Free();
  Store::Close();  // as the app does at exit
  check.Equal(InFile(file, "GM COIN"), "2100", "the coins of a session that ended while its writes were kept");
  check.Equal(InFile(file, "level"), "<none>", "a clear made while full");
}

using MakeDisk = std::function<std::unique_ptr<hubtest::FullDisk>(const fs::path& folder, std::string& whyNot)>;

struct DiskCase {
  const char* name;
  MakeDisk make;
};
void PrintTo(const DiskCase& c, std::ostream* os) { *os << c.name; }

// A hub started on a full disk: the player's store is read all the same, the status names the full
// disk, and what the session earns reaches the file once there is room; a new player's store, which
// cannot even be made while the disk is full, is made then.
void StartedOnAFullDisk(const fs::path& folder, hubtest::FullDisk& disk, Checks& check) {
  const fs::path file = folder / "store.db";
  check.That(Store::Open(file), "the store opens");
  Store::SetInt("GM COIN", 4242);
  Store::SetString("note", "earlier");
  Store::Close();

  disk.Fill();
  Log::StartCapture();
  Store::Open(file);
  Store::SetInt("GM COIN", Store::GetInt("GM COIN") + 300);
  auto lines = Log::StopCapture();
  check.That(SaveStatus::Store() == SaveStatus::State::DiskFull, "the status names the full disk");
  check.That(Count(lines, LogLevel::Error, "the disk is full") == 1, "one error names the full disk");
  check.Equal(std::to_string(Store::GetInt("GM COIN", -1)), "4542", "the wallet read and earned on");
  check.Equal(Store::GetString("note"), "earlier", "a text read");
  disk.Free();
  check.Equal(InFile(file, "GM COIN"), "4242", "the file before the next write");
  check.That(Store::Save(), "the kept change is saved once there is room");
  check.That(SaveStatus::Store() == SaveStatus::State::Saving, "the status says saving again");
  check.Equal(InFile(file, "GM COIN"), "4542", "the coins earned while full");
  check.Equal(InFile(file, "note"), "earlier", "a text left as it was");
  Store::Close();
  check.That(Store::SetAsidePath().empty(), "nothing was set aside");

  for (const char* suffix : {"", "-wal", "-shm", ".lock"}) fs::remove(folder / ("store.db" + std::string(suffix)));
  disk.Fill();
  Store::Open(file);
  Store::SetInt("GM COIN", 1300);
  check.That(SaveStatus::Store() == SaveStatus::State::DiskFull, "a new player's status names the full disk");
  disk.Free();
  check.That(Store::Save(), "a new player's store is made once there is room");
  check.Equal(InFile(file, "GM COIN"), "1300", "a new player's coins earned while full");
  Store::Close();
}

using SessionFn = void (*)(const fs::path& folder, hubtest::FullDisk& disk, Checks& check);

class StoreRetryTest : public ::testing::TestWithParam<DiskCase> {
 protected:
  // Runs the session in a child on the disk of this case; the child's failed checks fail the test.
  void InChild(SessionFn session) {
    const hubtest::ReportingChild child = hubtest::ForkReporting();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
      Log::SetPrintLevel(LogLevel::Error);
      std::string whyNot;
      auto disk = GetParam().make(folder_, whyNot);
      Checks check;
      if (disk) session(folder_, *disk, check);
      const std::string& report = disk ? check.failures : whyNot;
      if (write(child.fd, report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(2);
      _exit(disk ? 0 : kSkipped);
    }
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(child.fd, buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(child.fd);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the session ended with status " << status;
    if (WEXITSTATUS(status) == kSkipped) GTEST_SKIP() << "no small folder here: " << report;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(report, "");
  }

  hubtest::TempDir tmp_{"store-retry"};
  const fs::path folder_ = tmp_.path();
};

TEST_P(StoreRetryTest, WritesRefusedByTheDiskAreKeptAndWrittenOnceThereIsRoom) { InChild(Session); }

TEST_P(StoreRetryTest, AStoreOpenedOnAFullDiskIsReadAndWrittenOnceThereIsRoom) { InChild(StartedOnAFullDisk); }

INSTANTIATE_TEST_SUITE_P(
    Disks, StoreRetryTest,
    ::testing::Values(DiskCase{"FileSizeLimit",
                               [](const fs::path&, std::string&) -> std::unique_ptr<hubtest::FullDisk> {
                                 return std::make_unique<hubtest::FileSizeLimit>();
                               }},
                      DiskCase{"SmallFolder",
                               [](const fs::path& folder, std::string& whyNot) -> std::unique_ptr<hubtest::FullDisk> {
                                 auto disk = std::make_unique<hubtest::SmallFolder>(folder);
                                 whyNot = disk->Mount();
                                 if (!whyNot.empty()) return nullptr;
                                 return disk;
                               }}),
    [](const ::testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.name); });

}  // namespace
