// The key-value store against real SQLite files in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/SaveStatus.hpp"
#include "engine/core/Store.hpp"
#include "tests/support/ReportingChild.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Store;

// Runs the static Store against real SQLite files, covering typed values, deletion, damage, locks
// held by others, lack of file handles, threads and a killed process. Store is process-wide, so
// the fixture closes it around each test, and Reopen makes later reads come from the file instead
// of the running session. RawDb and OtherHub play the outside parties: separate connections that
// look at the file, change it or lock it. The damage cases feed one parameterized test, and
// captured log lines show what was reported.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "store-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as empty, so a caller that relies on the content checks for
// that first.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A second, independent connection: sees only what reached the file.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    // SQLite normally hands back a handle even when opening fails, so the message can be read here
    // and the destructor still closes it.
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
  }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const char* sql) {
    char* error = nullptr;
    // sqlite3_exec runs several statements separated by semicolons and stops at the first that
    // fails; the tests pass whole scripts.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    // The message is allocated by SQLite and has to be released by it; with no error this is a
    // call on null, which does nothing.
    sqlite3_free(error);
  }
  // Every row as text cells.
  std::vector<std::vector<std::string>> Rows(const char* sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int c = 0; c < sqlite3_column_count(st); ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        // The byte count is asked for after the text, so it measures the text form, and building
        // from it keeps embedded nuls. SQL NULL becomes "<null>" to stay apart from an empty text.
        row.emplace_back(text ? std::string(text, sqlite3_column_bytes(st, c)) : "<null>");
      }
      rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    return rows;
  }

 private:
  sqlite3* db_ = nullptr;
};

bool LoggedError(const std::vector<engine::LogLine>& lines, const std::string& fragment) {
  for (const auto& line : lines)
    if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

class StoreTest : public ::testing::Test {
 protected:
  // A store left open by an earlier test would otherwise be shared with this one.
  void SetUp() override { Store::Close(); }
  void TearDown() override {
    Store::Close();
    Log::StopCapture();
  }
  // Drops the running session, so that what is read next has come from the file. It also expects
  // that nothing was set aside, so use it only where the file should be sound.
  void Reopen() {
    Store::Close();
    ASSERT_TRUE(Store::Open(file_));
    EXPECT_TRUE(Store::SetAsidePath().empty());
  }

  // Declared before file_, whose initializer uses it. Some tests point file_ elsewhere before the
  // first Open, and Reopen follows it.
  TempFolder folder_;
  fs::path file_ = folder_.path() / "store.db";
};

using Value = std::variant<int, float, std::string>;

struct Entry {
  std::string key;
  Value value;
};

// get_if gives a pointer only for the type the variant holds, so exactly one of the three setters
// runs.
void Set(const Entry& e) {
  if (auto* i = std::get_if<int>(&e.value)) Store::SetInt(e.key, *i);
  if (auto* f = std::get_if<float>(&e.value)) Store::SetFloat(e.key, *f);
  if (auto* s = std::get_if<std::string>(&e.value)) Store::SetString(e.key, *s);
}

// The defaults passed here, -7 and "default", are not among the sample values, so a missing key or
// a value of another type cannot pass by chance.
void ExpectHeld(const Entry& e) {
  SCOPED_TRACE("key \"" + e.key + "\"");
  EXPECT_TRUE(Store::HasKey(e.key));
  if (auto* i = std::get_if<int>(&e.value)) {
    EXPECT_EQ(Store::GetInt(e.key, -7), *i);
  } else if (auto* f = std::get_if<float>(&e.value)) {
    EXPECT_EQ(Store::GetFloat(e.key, -7.f), *f);
  } else {
    EXPECT_EQ(Store::GetString(e.key, "default"), std::get<std::string>(e.value));
  }
}

const std::vector<Entry>& SampleEntries() {
  // Keys must stay unique, because the list's size is later compared with the number of rows in
  // the file. NaN is left out: it is not equal to itself and would fail the equality checks.
  static const std::vector<Entry> entries = {
      {"GM COIN", 1000},
      {"zero", 0},
      {"lowest", std::numeric_limits<int>::min()},
      {"highest", std::numeric_limits<int>::max()},
      {"speed", 0.1f},
      {"whole float", 3.0f},
      {"negative float", -2.5e-30f},
      {"infinite", std::numeric_limits<float>::infinity()},
      {"last reward", std::string("2024-05-01 10:00:00")},
      {"empty text", std::string()},
      {"unicode", std::string("Tiếng Việt ✓")},
      {"embedded nul", std::string("a\0b", 3)},
      {"", std::string("the empty key")},
      {"it's \"quoted\"", std::string("'; DROP TABLE entries; --")},
      {"x' OR '1'='1", std::string("Robert'); DELETE FROM entries; --")},
      {"%_ LIKE *", std::string("?1 ?2 :name @x $y")},
  };
  return entries;
}

TEST_F(StoreTest, FirstRunCreatesTheFileAndAnswersDefaults) {
  // None of these parent folders exists, so Open has to create them along with the file.
  file_ = folder_.path() / "not" / "yet" / "there" / "store.db";
  ASSERT_TRUE(Store::Open(file_));
  EXPECT_TRUE(Store::IsOpen());
  EXPECT_TRUE(fs::is_regular_file(file_));
  EXPECT_TRUE(Store::SetAsidePath().empty());
  EXPECT_FALSE(Store::HasKey("PLAYER GM"));
  EXPECT_EQ(Store::GetInt("GM COIN"), 0);
  EXPECT_EQ(Store::GetInt("GM COIN", 1000), 1000);
  EXPECT_EQ(Store::GetFloat("volume"), 0.f);
  EXPECT_EQ(Store::GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(Store::GetString("last reward"), "");
  EXPECT_EQ(Store::GetString("last reward", "never"), "never");
}

TEST_F(StoreTest, EveryValueAndTypeSurvivesReopening) {
  ASSERT_TRUE(Store::Open(file_));
  for (const auto& e : SampleEntries()) Set(e);
  Store::SetFloat("not a number", std::numeric_limits<float>::quiet_NaN());
  Store::SetInt("changes type", 5);
  // The second write replaces the type as well as the value: after reopening, GetInt must give its
  // default and not the earlier 5.
  Store::SetString("changes type", "five");
  for (const auto& e : SampleEntries()) ExpectHeld(e);

  Reopen();
  for (const auto& e : SampleEntries()) ExpectHeld(e);
  EXPECT_TRUE(std::isnan(Store::GetFloat("not a number", 1.f)));
  EXPECT_EQ(Store::GetString("changes type"), "five");
  EXPECT_EQ(Store::GetInt("changes type", -1), -1);
}

TEST_F(StoreTest, GettingAnotherTypeAnswersTheDefault) {
  ASSERT_TRUE(Store::Open(file_));
  Store::SetInt("int", 7);
  Store::SetFloat("float", 1.5f);
  // A text that looks like a number must still not be readable as one.
  Store::SetString("string", "7");
  // The first pass reads the running session; the Reopen at the end of the loop makes the second
  // read what the file kept, types included.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "while open" : "after reopening");
    EXPECT_EQ(Store::GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(Store::GetString("int", "d"), "d");
    EXPECT_EQ(Store::GetInt("float", -1), -1);
    EXPECT_EQ(Store::GetString("float", "d"), "d");
    EXPECT_EQ(Store::GetInt("string", -1), -1);
    EXPECT_EQ(Store::GetFloat("string", -1.f), -1.f);
    // A get of the wrong type must leave the entry in place.
    for (const char* key : {"int", "float", "string"}) EXPECT_TRUE(Store::HasKey(key)) << key;
    Reopen();
  }
}

TEST_F(StoreTest, DeletionsAreKept) {
  ASSERT_TRUE(Store::Open(file_));
  Store::SetInt("a", 1);
  Store::SetString("b", "2");
  Store::SetFloat("c", 3.f);
  Store::DeleteKey("b");
  // Deleting an absent key must do no harm to the others.
  Store::DeleteKey("never set");
  Reopen();
  EXPECT_EQ(Store::GetInt("a"), 1);
  EXPECT_FALSE(Store::HasKey("b"));
  EXPECT_EQ(Store::GetString("b", "gone"), "gone");
  EXPECT_EQ(Store::GetFloat("c"), 3.f);

  Store::DeleteAll();
  EXPECT_FALSE(Store::HasKey("a"));
  EXPECT_FALSE(Store::HasKey("c"));
  // Written after the clear, so reopening has to keep this key while the cleared ones stay gone.
  Store::SetInt("after reset", 9);
  Reopen();
  EXPECT_FALSE(Store::HasKey("a"));
  EXPECT_FALSE(Store::HasKey("c"));
  EXPECT_EQ(Store::GetInt("after reset"), 9);
}

// Keys and values come from outside; they must land in the file verbatim and typed, before Close.
TEST_F(StoreTest, WritesReachTheFileVerbatimAtOnce) {
  ASSERT_TRUE(Store::Open(file_));
  for (const auto& e : SampleEntries()) Set(e);
  // Neither this key nor "%" is stored, so no row may go. Pasted into the SQL, the first would
  // match every row, and "%" would do the same as a LIKE pattern; the row count below would reveal
  // either.
  Store::DeleteKey("' OR '1'='1");
  Store::DeleteKey("%");

  // Opened while the store is still open, so the rows seen here did not depend on Close.
  RawDb raw(file_);
  auto rows = raw.Rows("SELECT key, typeof(key), type, typeof(value), value FROM entries");
  ASSERT_EQ(rows.size(), SampleEntries().size());
  for (const auto& e : SampleEntries()) {
    SCOPED_TRACE("key \"" + e.key + "\"");
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r[0] == e.key; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ((*row)[1], "text");
    // typeof gives SQLite's storage class, which shows that numbers were bound as numbers and not
    // turned into text.
    const char* storage = std::holds_alternative<int>(e.value)     ? "integer"
                          : std::holds_alternative<float>(e.value) ? "real"
                                                                   : "text";
    EXPECT_EQ((*row)[3], storage);
    // Only texts are compared cell by cell; for numbers the storage class is checked here, and
    // their values are covered by the reopening test.
    if (auto* s = std::get_if<std::string>(&e.value)) {
      EXPECT_EQ((*row)[4], *s);
    }
  }
}

// One way to spoil a store: make leaves a damaged file at the given path, and name labels the test
// and its printed parameter.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
  friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

// A sound SQLite file without the entries table, so the damage lies in the schema and not in the
// bytes.
void ForeignDatabase(const fs::path& file) {
  RawDb raw(file);
  raw.Exec("CREATE TABLE scores (id INTEGER, name TEXT); INSERT INTO scores VALUES (1, 'ann');");
}

// The table has the right name but lacks the type column.
void WrongColumns(const fs::path& file) {
  RawDb raw(file);
  raw.Exec("CREATE TABLE entries (key TEXT PRIMARY KEY, value TEXT); INSERT INTO entries VALUES ('GM COIN', '5');");
}

// A real store of several pages, so the damage hits b-tree pages and not just the header.
void FullStore(const fs::path& file) {
  ASSERT_TRUE(Store::Open(file));
  // 400 values of 100 bytes make at least 40000 bytes, above the 8 * 4096 = 32768 checked below.
  for (int i = 0; i < 400; ++i) Store::SetString("key " + std::to_string(i), std::string(100, 'a' + i % 26));
  Store::Close();
  // The callers damage only the main file, so the data must not still sit in a write-ahead log
  // beside it.
  ASSERT_FALSE(fs::exists(fs::path(file.string() + "-wal"))) << "closing should fold the log into the file";
  ASSERT_GT(fs::file_size(file), 8u * 4096u);
}

void DamagedPages(const fs::path& file) {
  FullStore(file);
  std::string bytes = ReadBytes(file);
  // With 4096-byte pages the second page starts at this offset, so the file header in the first
  // page stays intact and the file still looks like a database.
  for (size_t i = 4096; i < 4096 + 64; ++i) bytes[i] = '\xAB';
  WriteBytes(file, bytes);
}

void Truncated(const fs::path& file) {
  FullStore(file);
  // The start of the file survives, but half of its pages are gone.
  fs::resize_file(file, fs::file_size(file) / 2);
}

class CorruptStoreTest : public StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(CorruptStoreTest, IsLoggedSetAsideAndReplaced) {
  GetParam().make(file_);
  // Read before Open, which moves the damaged file away; the copy is what the set-aside file is
  // compared with.
  const std::string oldBytes = ReadBytes(file_);
  ASSERT_FALSE(oldBytes.empty());

  Log::StartCapture();
  // Damage does not make Open fail: a fresh store takes the file's place and the session is saved
  // as usual.
  EXPECT_TRUE(Store::Open(file_));
  const auto lines = Log::StopCapture();
  EXPECT_TRUE(LoggedError(lines, file_.string())) << "no error line names the store file";

  const fs::path aside = Store::SetAsidePath();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(aside.parent_path(), file_.parent_path());
  // rfind with position 0 tests only the start of the name, so this is a prefix check.
  EXPECT_EQ(aside.filename().string().rfind("store.db.corrupt-", 0), 0u) << aside;
  EXPECT_TRUE(LoggedError(lines, aside.string())) << "no error line says where the store went";
  // Compared inside EXPECT_TRUE, so that a failure prints the message and not the whole content of
  // both files.
  EXPECT_TRUE(ReadBytes(aside) == oldBytes) << "the set-aside file does not hold the old bytes";

  // "GM COIN" was in the file with the wrong columns and "key 1" in the page-damaged ones; neither
  // may leak into the new store.
  EXPECT_FALSE(Store::HasKey("GM COIN"));
  EXPECT_FALSE(Store::HasKey("key 1"));
  Store::SetInt("GM COIN", 250);
  Reopen();
  EXPECT_EQ(Store::GetInt("GM COIN"), 250);
  // Checked again after writing and reopening, since the new store must not touch the old file.
  EXPECT_TRUE(ReadBytes(aside) == oldBytes) << "the set-aside file does not hold the old bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Damages, CorruptStoreTest,
    ::testing::Values(Damage{"GarbageBytes",
                             [](const fs::path& f) { WriteBytes(f, std::string(3000, '\x5A') + "not a store"); }},
                      Damage{"ForeignDatabase", ForeignDatabase}, Damage{"WrongColumns", WrongColumns},
                      Damage{"DamagedPages", DamagedPages}, Damage{"Truncated", Truncated}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, EachSetAsideKeepsItsOwnFile) {
  WriteBytes(file_, "first garbage, long enough to be taken for a database header......................");
  ASSERT_TRUE(Store::Open(file_));
  const fs::path first = Store::SetAsidePath();
  Store::Close();
  WriteBytes(file_, "second garbage, just as long as the first one was, to fill a header..............");
  ASSERT_TRUE(Store::Open(file_));
  const fs::path second = Store::SetAsidePath();
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  // Two stores set aside in quick succession need different names, or the second would overwrite
  // the first.
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadBytes(first).substr(0, 5), "first");
  EXPECT_EQ(ReadBytes(second).substr(0, 6), "second");
}

// Taken as a new store with a line in the log (it may be what a lost store left), and not set aside.
TEST_F(StoreTest, EmptyFileIsTakenAsANewStoreAndSaidSo) {
  // Counts the lines instead of just finding one, so a repeated warning fails the test as well.
  auto saidEmpty = [this](const std::vector<engine::LogLine>& lines) {
    int n = 0;
    for (const auto& line : lines)
      n += line.level == LogLevel::Warning && line.text.find(file_.string()) != std::string::npos &&
           line.text.find("empty (0 bytes)") != std::string::npos;
    return n;
  };
  WriteBytes(file_, "");
  Log::StartCapture();
  ASSERT_TRUE(Store::Open(file_));
  auto lines = Log::StopCapture();
  EXPECT_FALSE(LoggedError(lines, file_.string()));
  EXPECT_EQ(saidEmpty(lines), 1);
  EXPECT_TRUE(Store::SetAsidePath().empty());
  Store::SetString("k", "v");
  Store::Close();
  Log::StartCapture();
  // Reopens inside the capture, so the lines logged by this second Open are the ones counted.
  Reopen();
  EXPECT_EQ(saidEmpty(Log::StopCapture()), 0) << "a store with entries";
  EXPECT_EQ(Store::GetString("k"), "v");
}

// A store locked by another process is healthy: it must be left alone, not set aside.
TEST_F(StoreTest, LockedStoreIsNotSetAside) {
  ASSERT_TRUE(Store::Open(file_));
  Store::SetInt("GM COIN", 42);
  Store::Close();
  {
    RawDb holder(file_);
    // In exclusive locking mode SQLite keeps its file locks after COMMIT until the connection
    // closes. The UPDATE changes no value, but it is a write and so takes the lock.
    holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE entries SET value = value; COMMIT;");
    Log::StartCapture();
    EXPECT_FALSE(Store::Open(file_));
    EXPECT_TRUE(LoggedError(Log::StopCapture(), file_.string()));
    EXPECT_TRUE(Store::SetAsidePath().empty());
    Store::SetInt("in memory", 1);
    EXPECT_EQ(Store::GetInt("in memory"), 1);
    // Closed while the holder still has the lock, so the value set in memory cannot reach the
    // file; the last check relies on this.
    Store::Close();
  }
  Reopen();
  EXPECT_EQ(Store::GetInt("GM COIN"), 42);
  EXPECT_FALSE(Store::HasKey("in memory"));
}

// Another hub on the folder, as its store leaves it: the folder's lock taken and the file open in
// WAL mode, written now and then.
class OtherHub {
 public:
  explicit OtherHub(const fs::path& file) : fd_(::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644)) {
    // An flock belongs to the open file description, so it also conflicts with another open of the
    // same file in this process; that lets one test play both hubs. LOCK_NB makes a taken lock
    // fail at once instead of waiting.
    if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) ADD_FAILURE() << "cannot take the folder's lock";
    db_.emplace(file);
    db_->Exec("PRAGMA journal_mode=WAL;");
  }
  OtherHub(const OtherHub&) = delete;
  OtherHub& operator=(const OtherHub&) = delete;
  ~OtherHub() { End(); }
  void Exec(const char* sql) { db_->Exec(sql); }
  void End() {
    // The connection closes before the lock is dropped, so the folder does not look free while
    // this hub still has the database open.
    db_.reset();
    if (fd_ >= 0) ::close(fd_);
    // Marks the lock as released, so the destructor can call End again after a test already has.
    fd_ = -1;
  }

 private:
  int fd_;
  std::optional<RawDb> db_;
};

// A second hub started on a folder another hub is using shows the player's data, keeps what it
// changes and saves it once the other has closed; a key both changed keeps what the other saved.
TEST_F(StoreTest, ASecondStoreOnAFolderInUseReadsItAndSavesOnceTheOtherHasClosed) {
  ASSERT_TRUE(Store::Open(file_));
  Store::SetInt("GM COIN", 4242);
  Store::SetInt("Sortball level", 57);
  Store::SetString("both", "before");
  Store::SetInt("dropped here", 1);
  Store::Close();

  // Takes the folder after the store has closed, so the values above are on disk and the next Open
  // meets the lock.
  OtherHub first(file_);
  Log::StartCapture();
  EXPECT_FALSE(Store::Open(file_)) << "the folder is the other hub's for now";
  EXPECT_TRUE(LoggedError(Log::StopCapture(), "another hub is using this player's data"));
  EXPECT_EQ(engine::SaveStatus::Store(), engine::SaveStatus::State::OtherOwner);
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 4242) << "the player's wallet, not a new player's";
  EXPECT_EQ(Store::GetInt("Sortball level", -1), 57);

  // Changes made without the folder: one number, one text that the other hub will change too, one
  // deletion and one new key, so the later save has each kind to bring in.
  Store::SetInt("GM COIN", 4242 + 1500);
  Store::SetString("both", "the second hub");
  Store::DeleteKey("dropped here");
  Store::SetInt("new here", 9);
  EXPECT_FALSE(Store::Save()) << "nothing is written while the other hub holds the folder";
  // A third connection confirms that the file still holds 4242, while this session already has
  // 5742.
  RawDb look(file_);
  EXPECT_EQ(look.Rows("SELECT value FROM entries WHERE key = 'GM COIN'"),
            (std::vector<std::vector<std::string>>{{"4242"}}));
  first.Exec("UPDATE entries SET value = 'the first hub' WHERE key = 'both';");
  first.Exec("INSERT INTO entries VALUES ('the first hub added', 1, 5);");
  first.End();

  Log::StartCapture();
  // This save has to merge: keys changed only here go to the file, keys the other hub changed keep
  // its value, and its new keys become readable here.
  EXPECT_TRUE(Store::Save()) << "the other hub has closed";
  const auto lines = Log::StopCapture();
  EXPECT_EQ(engine::SaveStatus::Store(), engine::SaveStatus::State::Saving);
  bool namedTheKeyBothChanged = false;
  for (const auto& line : lines) namedTheKeyBothChanged |= line.text.find("'both'") != std::string::npos;
  EXPECT_TRUE(namedTheKeyBothChanged) << "the change that was not saved is logged";
  EXPECT_EQ(Store::GetInt("the first hub added", -1), 5) << "what the other hub saved meanwhile is read";
  EXPECT_EQ(Store::GetString("both"), "the first hub");

  // The checks before this read the running session; those after it prove that the merged result
  // is in the file.
  Reopen();
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 4242 + 1500);
  EXPECT_EQ(Store::GetInt("Sortball level", -1), 57);
  EXPECT_EQ(Store::GetString("both"), "the first hub");
  EXPECT_FALSE(Store::HasKey("dropped here"));
  EXPECT_EQ(Store::GetInt("new here", -1), 9);
  EXPECT_EQ(Store::GetInt("the first hub added", -1), 5);
}

// Another connection in the middle of a write holds the write lock: the store opens on what was
// committed, and is neither set aside nor read as empty.
TEST_F(StoreTest, StoreOpenedDuringAnotherWritersTransactionReadsWhatWasCommitted) {
  ASSERT_TRUE(Store::Open(file_));
  Store::SetInt("GM COIN", 42);
  Store::Close();
  RawDb holder(file_);
  // BEGIN IMMEDIATE takes the write lock at once. The 7 is not committed, so only this connection
  // may see it and the store must read 42.
  holder.Exec("BEGIN IMMEDIATE; UPDATE entries SET value = 7 WHERE key = 'GM COIN';");
  Log::StartCapture();
  EXPECT_TRUE(Store::Open(file_));
  EXPECT_FALSE(LoggedError(Log::StopCapture(), file_.string()));
  EXPECT_TRUE(Store::SetAsidePath().empty());
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 42);
  // Ends the other transaction before the store writes, so the write lock is free for the 43.
  holder.Exec("ROLLBACK;");
  Store::SetInt("GM COIN", 43);
  Reopen();
  EXPECT_EQ(Store::GetInt("GM COIN", -1), 43);
}

// A process out of file handles cannot open its store, which is sound: the session runs from
// memory and the next start finds the player's file where it was, not set aside as damaged.
TEST_F(StoreTest, StoreThatCannotBeOpenedForWantOfHandlesIsNotSetAside) {
  ASSERT_TRUE(Store::Open(file_));
  Store::SetInt("GM COIN", 42);
  Store::Close();
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // open returns the lowest unused descriptor, so this finds the first free number. With 0 to 4 in
  // use it is 5, and a limit of 5 then allows no descriptor above 4, while those already open keep
  // working.
  const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowestFree, 0);
  ::close(lowestFree);
  rlimit none = saved;
  none.rlim_cur = static_cast<rlim_t>(lowestFree);  // every further open fails with EMFILE
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  Log::StartCapture();
  const bool opened = Store::Open(file_);
  // Put back straight after the Open under test and before any check, so neither the checks nor
  // later tests run without file handles.
  setrlimit(RLIMIT_NOFILE, &saved);
  const auto lines = Log::StopCapture();
  EXPECT_FALSE(opened);
  EXPECT_TRUE(LoggedError(lines, "cannot open '" + file_.string() + "'"));
  EXPECT_TRUE(Store::SetAsidePath().empty());
  Store::SetInt("in memory", 1);
  EXPECT_EQ(Store::GetInt("in memory"), 1);
  Store::Close();
  // Looks at the folder itself as well, so a file renamed without SetAsidePath telling of it would
  // be found.
  for (const auto& e : fs::directory_iterator(folder_.path()))
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << e.path();
  Reopen();
  EXPECT_EQ(Store::GetInt("GM COIN"), 42);
  EXPECT_FALSE(Store::HasKey("in memory"));
}

TEST_F(StoreTest, UnusableLocationFallsBackToMemory) {
  const fs::path blocker = folder_.path() / "blocker";
  WriteBytes(blocker, "a file where the folder should be");
  // The parent of the store file is a regular file, so neither the folder nor the store can be
  // made.
  file_ = blocker / "store.db";
  Log::StartCapture();
  EXPECT_FALSE(Store::Open(file_));
  EXPECT_TRUE(LoggedError(Log::StopCapture(), file_.string()));
  // Open returned false, yet the store counts as open: false means that nothing is saved, not that
  // the store cannot be used.
  EXPECT_TRUE(Store::IsOpen());
  Store::SetInt("GM COIN", 5);
  EXPECT_EQ(Store::GetInt("GM COIN"), 5);
  EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

TEST_F(StoreTest, ConcurrentWritersLoseNothing) {
  ASSERT_TRUE(Store::Open(file_));
  constexpr int kThreads = 6, kKeys = 40;
  {
    // A jthread joins when destroyed, so the end of this block waits for all the writers before
    // anything is checked.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([t] {
        for (int k = 0; k < kKeys; ++k) {
          const std::string key = "t" + std::to_string(t) + " k" + std::to_string(k);
          // With only 40 keys a thread, t * 1000 + k differs for every key: thread 2, key 7 gives
          // 2007. A value stored under the wrong key would show.
          Store::SetInt(key, t * 1000 + k);
          Store::SetString("last of " + std::to_string(t), key);
          (void)Store::GetInt(key);
        }
      });
  }
  // The first pass checks the shared session, the second what reached the file.
  for (int pass = 0; pass < 2; ++pass) {
    for (int t = 0; t < kThreads; ++t)
      for (int k = 0; k < kKeys; ++k)
        ASSERT_EQ(Store::GetInt("t" + std::to_string(t) + " k" + std::to_string(k), -1), t * 1000 + k);
    Reopen();
  }
}

// What a child reports as written must be in the file even when it is killed right after.
TEST_F(StoreTest, KillBetweenWritesLosesNoReportedWrite) {
  constexpr size_t kKillAfter = 150;
  // Forks while the store is closed, since an SQLite connection must not be carried across a fork;
  // child and parent each open their own.
  const hubtest::ReportingChild child = hubtest::ForkReporting();
  ASSERT_GE(child.pid, 0);
  if (child.pid == 0) {
    // The child leaves through _exit, so it runs neither the fixture's clean-up nor the rest of
    // the test program. The separate codes tell a failed open from a failed report.
    if (!Store::Open(file_)) _exit(3);
    // The bound is far above the 150 reports the parent waits for, so the child should still be
    // writing when it is killed.
    for (int i = 0; i < 10'000'000; ++i) {
      const std::string key = "k" + std::to_string(i);
      if (i % 3 == 0) Store::SetInt(key, i);
      if (i % 3 == 1) Store::SetFloat(key, i + 0.5f);
      if (i % 3 == 2) Store::SetString(key, "v" + std::to_string(i));
      Store::SetInt("last", i);
      // Reported only after both writes for i have returned; that order is what makes each report
      // a promise the file must keep.
      if (write(child.fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
  }
  std::vector<int> reported;
  int index = 0;
  // Waits for 150 reports, so the kill lands in the middle of steady writing. A short read or a
  // closed pipe ends the loop early, and the checks below catch that.
  while (reported.size() < kKillAfter && read(child.fd, &index, sizeof index) == sizeof index)
    reported.push_back(index);
  kill(child.pid, SIGKILL);
  while (read(child.fd, &index, sizeof index) == sizeof index) reported.push_back(index);  // already in the pipe
  close(child.fd);
  int status = 0;
  ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
  // A child that left by itself, for example with code 3 or 4, has not tested a kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended with status " << status;
  ASSERT_GE(reported.size(), kKillAfter);

  ASSERT_TRUE(Store::Open(file_));
  EXPECT_TRUE(Store::SetAsidePath().empty());
  for (size_t n = 0; n < reported.size(); ++n) {
    const int i = reported[n];
    // Reports must run 0, 1, 2 and so on without a gap, so the key and type of each write can be
    // worked out again from its index.
    ASSERT_EQ(i, static_cast<int>(n));
    const std::string key = "k" + std::to_string(i);
    if (i % 3 == 0) {
      ASSERT_EQ(Store::GetInt(key, -1), i) << key;
    } else if (i % 3 == 1) {
      ASSERT_EQ(Store::GetFloat(key, -1.f), i + 0.5f) << key;
    } else {
      ASSERT_EQ(Store::GetString(key), "v" + std::to_string(i)) << key;
    }
  }
  // At least, not equal: the child may have written the next index and been killed before
  // reporting it.
  EXPECT_GE(Store::GetInt("last", -1), reported.back());
}

}  // namespace
