#include "engine/core/Store.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SaveStatus.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Values of the "type" column. Stored files carry them: never renumber.
enum class Tag : int { Int = 1, Float = 2, String = 3 };
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct DbClose {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalize {
  void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Db = std::unique_ptr<sqlite3, DbClose>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

struct Connection {
  Db db;  // declared first so the statements are finalized before it closes
  Stmt upsert;
  Stmt remove;
  Stmt removeAll;
};

// Lines are gathered under the lock and logged after it, so a log sink may itself use the store.
using Messages = std::vector<std::pair<LogLevel, std::string>>;

void Emit(const Messages& messages) {
  for (const auto& [level, text] : messages) Log::Write(level, text);
}

std::string Quoted(const fs::path& file) { return "'" + file.string() + "'"; }

enum class Outcome { Ok, Corrupt, Failed };

// Only damage to the file itself sets it aside; a busy lock or a full disk must not.
Outcome Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Outcome::Corrupt;
    default:
      return Outcome::Failed;
  }
}

// Whether SQLite's answer, or the system's under it, says the disk has no room.
bool DiskFull(sqlite3* db, int rc) {
  if ((rc & 0xff) == SQLITE_FULL) return true;
  const int system = db ? sqlite3_system_errno(db) : 0;
  return system == ENOSPC || system == EDQUOT || system == EFBIG;
}

// Whether the store's folder is out of room: (nearly) no free space there, or a file size limit on
// this process that its files have reached. A failed write says so itself only now and then.
bool NoRoom(const fs::path& file) {
  constexpr unsigned long long kRoom = 1 << 20;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  struct statvfs disk {};
  if (::statvfs(folder.c_str(), &disk) == 0 && static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < kRoom)
    return true;
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
  unsigned long long largest = 0;
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const auto size = fs::file_size(fs::path(file.string() + suffix), ec);
    if (!ec) largest = std::max<unsigned long long>(largest, size);
  }
  return limit.rlim_cur < largest + kRoom;
}

struct Opened {
  Outcome outcome = Outcome::Ok;
  std::string reason;
  bool full = false;  // it failed for want of room
  Connection connection;
  Values values;
  bool readOnly = false;
};

// How a file is opened: for the store's writes, or only to read what it holds while the store cannot
// be written: shared with a hub that holds the folder, or, when this process holds it and the disk
// is full, alone, so that SQLite keeps its WAL index in memory instead of a file it cannot grow.
enum class Access { Write, ReadShared, ReadAlone };

std::string Text(sqlite3_stmt* st, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Runs sql and hands each result row to onRow; answers the SQLite result code.
template <class OnRow>
int Each(sqlite3* db, const char* sql, OnRow&& onRow) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Stmt st(raw);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) onRow(st.get());
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) {
  return Each(db, sql, [](sqlite3_stmt*) {});
}

int Prepare(sqlite3* db, const char* sql, Stmt& out) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return rc;
}

std::optional<Value> Decode(sqlite3_stmt* st) {
  if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) return std::nullopt;
  const int storage = sqlite3_column_type(st, 2);
  switch (static_cast<Tag>(sqlite3_column_int64(st, 1))) {
    case Tag::Int:
      if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_column_int64(st, 2);
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
      }
      break;
    case Tag::Float:
      if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) {
        // The app stores floats; a finite number past a float's range is no value it wrote.
        const double d = sqlite3_column_double(st, 2);
        if (!std::isfinite(d) || std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
          return static_cast<float>(d);
      }
      if (storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
      break;
    case Tag::String:
      if (storage == SQLITE_TEXT) return Text(st, 2);
      break;
  }
  return std::nullopt;
}

bool SameName(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Checks that an existing "entries" table is the one this store writes.
bool SchemaMatches(sqlite3* db, int& rc) {
  struct Column {
    std::string name, type;
    int pk;
  };
  std::vector<Column> columns;
  rc = Each(db, "PRAGMA table_info(entries)", [&](sqlite3_stmt* st) {
    columns.push_back({Text(st, 1), Text(st, 2), sqlite3_column_int(st, 5)});
  });
  if (rc != SQLITE_OK || columns.size() != 3) return false;
  return SameName(columns[0].name, "key") && SameName(columns[0].type, "TEXT") && columns[0].pk == 1 &&
         SameName(columns[1].name, "type") && SameName(columns[1].type, "INTEGER") &&
         SameName(columns[2].name, "value");
}

// Why SQLite would not open `file` (its answer `rc`), and whether that leaves it the player's store.
std::pair<Outcome, std::string> WhyNotOpened(const fs::path& file, sqlite3* db, int rc) {
  std::error_code ec;
  // A file we may not read is the player's, intact as far as anyone knows: report it, touch nothing.
  if (errno = 0; ::access(file.c_str(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    return {Outcome::Failed, std::string("cannot be opened: ") + std::strerror(errno)};
  // Something else is at the path that SQLite cannot open (a folder, a dangling link). A regular
  // file it cannot open is the player's store and the cause passing (no file handle left, no
  // memory): reported, never set aside.
  if ((rc & 0xff) == SQLITE_CANTOPEN && fs::exists(fs::symlink_status(file, ec)) &&
      !fs::is_regular_file(fs::status(file, ec)))
    return {Outcome::Corrupt, std::string("cannot be opened: ") + sqlite3_errmsg(db)};
  std::string reason = std::string("cannot be opened: ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  if (const int system = db ? sqlite3_system_errno(db) : 0) reason += std::string(" (") + std::strerror(system) + ")";
  return {Outcome::Failed, std::move(reason)};
}

// Every entry into `values`; one whose value does not match its type is left out with a warning.
int ReadEntries(sqlite3* db, const fs::path& file, Messages& messages, Values& values) {
  return Each(db, "SELECT key, type, value FROM entries", [&](sqlite3_stmt* st) {
    const bool textKey = sqlite3_column_type(st, 0) == SQLITE_TEXT;
    std::string key = Text(st, 0);
    std::optional<Value> value = Decode(st);
    if (!textKey || !value) {
      messages.push_back({LogLevel::Warning, "Store: ignoring entry '" + key + "' in " + Quoted(file) +
                                                 ": its value does not match its type"});
      return;
    }
    values.insert_or_assign(std::move(key), std::move(*value));
  });
}

int OpenFlags(Access access) {
  switch (access) {
    case Access::Write:
      return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    case Access::ReadShared:
      return SQLITE_OPEN_READONLY;
    case Access::ReadAlone:
      break;
  }
  return SQLITE_OPEN_READWRITE;
}

// SQLite's message for a failure, with the system's reason under an I/O error.
std::string Detail(sqlite3* db, int rc) {
  std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  if (const int system = db ? sqlite3_system_errno(db) : 0; system != 0 && (rc & 0xff) == SQLITE_IOERR)
    detail += std::string(" (") + std::strerror(system) + ")";
  return detail;
}

// Every write of a connection that writes reaches the disk before it returns: the write-ahead log with
// full sync. SQLITE_OK, or the failing code with `what` saying which step failed.
int MakeDurable(sqlite3* db, const fs::path& file, Messages& messages, const char*& what) {
  std::string mode;
  int rc = Each(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* st) { mode = Text(st, 0); });
  if (rc != SQLITE_OK) {
    what = "cannot set the journal";
    return rc;
  }
  // Without WAL the rollback journal with full sync is just as durable, only slower.
  if (mode != "wal") messages.push_back({LogLevel::Warning, "Store: " + Quoted(file) + " uses journal mode " + mode});
  rc = Exec(db, "PRAGMA synchronous=FULL");
  if (rc != SQLITE_OK) what = "cannot set full sync";
  return rc;
}

Opened TryOpen(const fs::path& file, Messages& messages, Access access = Access::Write) {
  Opened r;
  auto fail = [&r](Outcome outcome, std::string reason) {
    r.outcome = outcome;
    r.reason = std::move(reason);
    r.connection = {};
    return std::move(r);
  };
  auto sqlFail = [&](int rc, const char* what) {
    r.full = DiskFull(r.connection.db.get(), rc) || NoRoom(file);
    return fail(Classify(rc), std::string(what) + ": " + Detail(r.connection.db.get(), rc));
  };

  // An empty file reads as a new store; it is said so, as it may be what a lost store left.
  std::error_code sizeError;
  const bool emptyFile = fs::is_regular_file(file, sizeError) && fs::file_size(file, sizeError) == 0 && !sizeError;
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &raw, OpenFlags(access), nullptr);
  r.connection.db.reset(raw);
  sqlite3* db = raw;
  if (rc != SQLITE_OK) {
    auto [outcome, reason] = WhyNotOpened(file, db, rc);
    r.full = DiskFull(db, rc) || NoRoom(file);
    return fail(outcome, std::move(reason));
  }
  sqlite3_busy_timeout(db, 2000);
  if (access == Access::ReadAlone && (rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK)
    return sqlFail(rc, "cannot be read");

  std::vector<std::string> problems;
  // The full check, not the quick one: a damaged index reads fine and then fails every write.
  rc = Each(db, "PRAGMA integrity_check", [&](sqlite3_stmt* st) { problems.push_back(Text(st, 0)); });
  if (rc != SQLITE_OK) return sqlFail(rc, "cannot be read");
  if (problems.size() != 1 || problems[0] != "ok")
    return fail(Outcome::Corrupt, "integrity check failed: " + (problems.empty() ? "no answer" : problems[0]));

  // Nothing may change the file before it is known to be ours: a foreign file is set aside as it was.
  std::vector<std::string> tables;
  rc = Each(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite^_%' ESCAPE '^'",
            [&](sqlite3_stmt* st) { tables.push_back(Text(st, 0)); });
  if (rc != SQLITE_OK) return sqlFail(rc, "cannot read the schema");
  if (!tables.empty()) {
    bool found = false;
    for (const auto& t : tables) found = found || t == "entries";
    if (!found) return fail(Outcome::Corrupt, "wrong schema: it has no table 'entries'");
    if (!SchemaMatches(db, rc))
      return rc == SQLITE_OK ? fail(Outcome::Corrupt, "wrong schema: table 'entries' has other columns")
                             : sqlFail(rc, "cannot read the schema");
  }

  r.readOnly = access != Access::Write || sqlite3_db_readonly(db, "main") == 1;
  if (!r.readOnly) {
    const char* what = nullptr;
    if ((rc = MakeDurable(db, file, messages, what)) != SQLITE_OK) return sqlFail(rc, what);
  }

  if (tables.empty()) {
    if (emptyFile)
      messages.push_back(
          {LogLevel::Warning, "Store: " + Quoted(file) + " is empty (0 bytes); it starts as a new store"});
    if (r.readOnly) return r;
    rc = Exec(db, "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) return sqlFail(rc, "cannot create the table");
  }

  rc = ReadEntries(db, file, messages, r.values);
  if (rc != SQLITE_OK) return sqlFail(rc, "cannot read the entries");
  if (r.readOnly) return r;

  Connection& c = r.connection;
  if ((rc = Prepare(db,
                    "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                    c.upsert)) != SQLITE_OK ||
      (rc = Prepare(db, "DELETE FROM entries WHERE key = ?1", c.remove)) != SQLITE_OK ||
      (rc = Prepare(db, "DELETE FROM entries", c.removeAll)) != SQLITE_OK)
    return sqlFail(rc, "cannot prepare the writes");
  return r;
}

fs::path WithSuffix(fs::path p, std::string_view suffix) {
  p += std::string(suffix);
  return p;
}

// Renames the file (and SQLite's files beside it, so a stale journal is never replayed into the
// fresh store) to a name that no earlier set-aside holds.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
  static constexpr std::string_view kSidecars[] = {"-wal", "-shm", "-journal"};
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const fs::path base = WithSuffix(file, std::string(".corrupt-") + stamp);

  std::error_code ec;
  auto taken = [&](const fs::path& p) {
    if (fs::exists(fs::symlink_status(p, ec))) return true;
    for (auto s : kSidecars)
      if (fs::exists(fs::symlink_status(WithSuffix(p, s), ec))) return true;
    return false;
  };
  fs::path aside = base;
  for (int n = 2; taken(aside); ++n) aside = WithSuffix(base, "-" + std::to_string(n));

  fs::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (auto s : kSidecars) {
    const fs::path side = WithSuffix(file, s);
    if (!fs::exists(fs::symlink_status(side, ec))) continue;
    fs::rename(side, WithSuffix(aside, s), ec);
    if (ec) {
      error = "moved the file but not " + side.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

// An advisory lock on "<file>.lock" held while the store is open: two hubs on one folder would each
// keep their own copy of the values and the last writer would silently win. The kernel drops the
// lock when the process ends, however it ends.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() { Release(); }
  enum class Result { Held, Busy, Unavailable };
  Result Take(const fs::path& file, std::string& why) {
    Release();
    const fs::path lockFile = WithSuffix(file, ".lock");
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
      why = std::strerror(errno);
      return Result::Unavailable;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::Held;
    why = std::strerror(errno);
    const bool busy = errno == EWOULDBLOCK;
    Release();
    return busy ? Result::Busy : Result::Unavailable;
  }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct State {
  std::mutex mutex;
  FolderLock lock;
  Connection connection;
  Values values;
  fs::path file;
  fs::path setAside;
  bool open = false;
  bool warnedUnopened = false;
  // Changes held in memory that have not reached the file yet: the keys whose value (or absence)
  // is to be written, and a DeleteAll that is still to be applied before them.
  std::set<std::string, std::less<>> pending;
  bool pendingClear = false;
  // The file was read but could only be opened read-only: a retry opens it again.
  bool reopen = false;
  // A write has failed and the player was told; cleared when the kept changes are written.
  bool failing = false;
  // The last failure was for want of room.
  bool full = false;
  // Another hub holds the folder: what it held when this one started is in `base`, and the changes
  // kept here go to the file once that hub has closed.
  bool waiting = false;
  Values base;
};

State& S() {
  static State state;
  return state;
}

constexpr auto kLockRetry = std::chrono::milliseconds(50);
constexpr int kLockTries = 20;  // one second in all

// Another hub holds the folder: the player's data as it last saved it is what this one shows, and
// the file stays that hub's until it closes.
void WaitForOtherHub(State& s, const fs::path& file, Messages& messages) {
  Opened r = TryOpen(file, messages, Access::ReadShared);
  std::error_code ec;
  std::string read = "this one shows what it holds";
  if (r.outcome == Outcome::Ok)
    s.base = std::move(r.values);
  else if (fs::exists(file, ec))
    read = "this one cannot read it (" + r.reason + ")";
  else
    read = "it holds nothing yet";
  s.values = s.base;
  s.waiting = true;
  messages.push_back({LogLevel::Error, "Store: another hub is using this player's data (it holds the lock on " +
                                           Quoted(file) + "); " + read +
                                           " and saves its changes once that hub has closed"});
  SaveStatus::SetStore(SaveStatus::State::OtherOwner);
}

// A full disk leaves the file as it was (`opened` says why it cannot be written): read it, and write
// the session's changes once there is room. A file that is not there yet holds nothing to read.
// False, with the reason added to `opened`, when it cannot be read either.
bool ReadOnAFullDisk(State& s, const fs::path& file, Opened& opened, Messages& messages) {
  std::error_code ec;
  const bool absent = !fs::exists(fs::symlink_status(file, ec)) || fs::file_size(file, ec) == 0;
  Opened read = absent ? Opened{} : TryOpen(file, messages, Access::ReadAlone);
  if (read.outcome != Outcome::Ok) {
    opened.reason += "; nor can it be read: " + read.reason;
    return false;
  }
  messages.push_back({LogLevel::Error, "Store: cannot open " + Quoted(file) + " for writing (" + opened.reason +
                                           "): the disk is full; " + (absent ? "it holds nothing yet" : "read it") +
                                           ", and changes are kept in memory and written once there is room"});
  s.values = std::move(read.values);
  s.reopen = true;
  s.failing = true;
  s.full = true;
  SaveStatus::SetStore(SaveStatus::State::DiskFull);
  return true;
}

bool OpenLocked(State& s, const fs::path& file, Messages& messages) {
  const std::string memoryOnly = "; values are kept in memory only";
  s.file = file;
  // Until the file is open nothing of this session reaches it.
  SaveStatus::SetStore(SaveStatus::State::NotSaving);
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    messages.push_back(
        {LogLevel::Error, "Store: cannot make the folder for " + Quoted(file) + ": " + ec.message() + memoryOnly});
    return false;
  }

  std::string why;
  FolderLock::Result taken = s.lock.Take(file, why);
  // A hub that is still ending (closed or killed a moment ago) holds the lock until the kernel has
  // closed its files: give it a moment before taking it for a second hub on the folder.
  for (int tries = 0; taken == FolderLock::Result::Busy && tries < kLockTries; ++tries) {
    std::this_thread::sleep_for(kLockRetry);
    taken = s.lock.Take(file, why);
  }
  switch (taken) {
    case FolderLock::Result::Held:
      // Nobody else writes here now, so temporary files left in the folder are from a killed run.
      for (const fs::path& stale : Paths::RemoveStaleTemporaries(file.has_parent_path() ? file.parent_path() : "."))
        messages.push_back({LogLevel::Info, "Store: removed the stale temporary file " + Quoted(stale)});
      break;
    case FolderLock::Result::Busy:
      WaitForOtherHub(s, file, messages);
      return false;
    case FolderLock::Result::Unavailable:
      messages.push_back(
          {LogLevel::Warning, "Store: cannot lock " + Quoted(file) + " (" + why + "); another hub could share it"});
      break;
  }

  Opened r = TryOpen(file, messages);
  if (r.outcome == Outcome::Corrupt) {
    std::string error;
    std::optional<fs::path> aside = SetAside(file, error);
    if (!aside) {
      messages.push_back({LogLevel::Error, "Store: " + Quoted(file) + " is corrupt or unreadable (" + r.reason +
                                               ") and could not be moved aside (" + error + "); it is left as it is" +
                                               memoryOnly});
      return false;
    }
    messages.push_back({LogLevel::Error, "Store: " + Quoted(file) + " is corrupt or unreadable (" + r.reason +
                                             "); moved it to " + Quoted(*aside) + " and started a fresh store"});
    s.setAside = *aside;
    r = TryOpen(file, messages);
  }
  if (r.outcome == Outcome::Failed && r.full && ReadOnAFullDisk(s, file, r, messages)) return false;
  if (r.outcome != Outcome::Ok) {
    messages.push_back({LogLevel::Error, "Store: cannot open " + Quoted(file) + " (" + r.reason + ")" + memoryOnly});
    return false;
  }
  s.values = std::move(r.values);
  if (r.readOnly) {
    messages.push_back({LogLevel::Error, "Store: " + Quoted(file) +
                                             " is read-only; changes are kept in memory and written when it can be"});
    s.reopen = true;
    s.failing = true;
    SaveStatus::SetStore(SaveStatus::State::Retrying);
    return false;
  }
  s.connection = std::move(r.connection);
  SaveStatus::SetStore(SaveStatus::State::Saving);
  return true;
}

void BindText(sqlite3_stmt* st, int index, std::string_view text) {
  // A null data pointer would bind SQL NULL instead of an empty text.
  sqlite3_bind_text64(st, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Steps a prepared write and leaves it ready for the next; answers SQLite's error, if any.
std::optional<std::string> Run(State& s, sqlite3_stmt* st) {
  std::optional<std::string> error;
  if (sqlite3_step(st) != SQLITE_DONE) error = sqlite3_errmsg(s.connection.db.get());
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return error;
}

std::optional<std::string> Upsert(State& s, std::string_view key, const Value& value) {
  sqlite3_stmt* st = s.connection.upsert.get();
  BindText(st, 1, key);
  static constexpr Tag kTagOf[] = {Tag::Int, Tag::Float, Tag::String};  // in Value's order
  sqlite3_bind_int(st, 2, static_cast<int>(kTagOf[value.index()]));
  if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(st, 3, *i);
  if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(st, 3, *f);
  if (const std::string* t = std::get_if<std::string>(&value)) BindText(st, 3, *t);
  return Run(s, st);
}

std::optional<std::string> Remove(State& s, std::string_view key) {
  sqlite3_stmt* st = s.connection.remove.get();
  BindText(st, 1, key);
  return Run(s, st);
}

// A store that could only be read: opened again, in case it can be written now. The values read
// then are not taken: this process holds the folder, so the file still holds what it read at start.
bool Reconnect(State& s, std::string& error) {
  Messages ignored;
  Opened r = TryOpen(s.file, ignored);
  if (r.outcome != Outcome::Ok) {
    error = r.reason;
    s.full = r.full;
    return false;
  }
  if (r.readOnly) {
    error = "the file is read-only";
    return false;
  }
  s.connection = std::move(r.connection);
  s.reopen = false;
  return true;
}

bool SameValue(const Values& a, const Values& b, const std::string& key) {
  auto x = a.find(key);
  auto y = b.find(key);
  return x == a.end() || y == b.end() ? (x == a.end()) == (y == b.end()) : x->second == y->second;
}

// The hub that held the folder has closed: this one takes it, and with it what that hub saved. A
// change kept here goes to the file where that hub left the key as this one read it; where both
// changed a key, what that hub saved stays, and the change here is logged and dropped.
bool TakeOver(State& s, std::string& error, Messages& messages) {
  std::string why;
  if (s.lock.Take(s.file, why) != FolderLock::Result::Held) {
    error = "another hub is still using this player's data";
    return false;
  }
  Opened r = TryOpen(s.file, messages);
  if (r.outcome != Outcome::Ok || r.readOnly) {
    // Left for the next try, the lock with it; a damaged file is set aside by the next start, which
    // finds it first.
    error = r.outcome != Outcome::Ok ? r.reason : "the file is read-only";
    s.full = r.full;
    s.lock.Release();
    return false;
  }
  if (!s.pendingClear) {
    std::string dropped;
    for (auto key = s.pending.begin(); key != s.pending.end();) {
      if (SameValue(s.base, r.values, *key)) {
        ++key;
        continue;
      }
      dropped += (dropped.empty() ? "'" : ", '") + *key + "'";
      key = s.pending.erase(key);
    }
    Values now = std::move(r.values);
    for (const std::string& key : s.pending) {
      auto mine = s.values.find(key);
      if (mine != s.values.end())
        now.insert_or_assign(key, mine->second);
      else
        now.erase(key);
    }
    s.values = std::move(now);
    if (!dropped.empty())
      messages.push_back({LogLevel::Warning, "Store: the other hub changed " + dropped +
                                                 " too while this one waited; what it saved is kept"});
  }
  for (const fs::path& stale : Paths::RemoveStaleTemporaries(s.file.has_parent_path() ? s.file.parent_path() : "."))
    messages.push_back({LogLevel::Info, "Store: removed the stale temporary file " + Quoted(stale)});
  messages.push_back({LogLevel::Warning, "Store: the other hub has closed; this one saves to " + Quoted(s.file)});
  s.connection = std::move(r.connection);
  s.waiting = false;
  s.base.clear();
  return true;
}

// Writes every kept change in one transaction, so the file holds all of them or none.
bool WritePending(State& s, std::string& error, Messages& messages) {
  if (s.waiting && !TakeOver(s, error, messages)) return false;
  if (!s.connection.db && !(s.reopen && Reconnect(s, error))) return false;
  if (s.pending.empty() && !s.pendingClear) return true;
  sqlite3* db = s.connection.db.get();
  const bool batch = s.pendingClear || s.pending.size() > 1;
  std::optional<std::string> failed;
  if (batch && Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK) failed = sqlite3_errmsg(db);
  if (!failed && s.pendingClear) failed = Run(s, s.connection.removeAll.get());
  for (auto key = s.pending.begin(); !failed && key != s.pending.end(); ++key) {
    auto it = s.values.find(*key);
    failed = it != s.values.end() ? Upsert(s, *key, it->second) : Remove(s, *key);
  }
  if (batch && !failed && Exec(db, "COMMIT") != SQLITE_OK) failed = sqlite3_errmsg(db);
  if (failed) s.full = DiskFull(db, sqlite3_extended_errcode(db)) || NoRoom(s.file);
  // Some failures end the transaction by themselves; whatever is left of it goes.
  if (failed && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  if (failed) {
    error = *failed;
    return false;
  }
  s.pending.clear();
  s.pendingClear = false;
  return true;
}

// Writes what is kept; the player is told once when writes start failing and once when they reach
// the file again.
bool Flush(State& s, std::string_view key, Messages& messages) {
  if (s.pending.empty() && !s.pendingClear && !s.waiting) return true;
  std::string error;
  s.full = false;
  if (WritePending(s, error, messages)) {
    if (s.failing)
      messages.push_back({LogLevel::Warning,
                          "Store: the changes kept in memory reached " + Quoted(s.file) + "; progress is saved again"});
    s.failing = false;
    SaveStatus::SetStore(SaveStatus::State::Saving);
    return true;
  }
  // While another hub holds the folder the notice says so already; each write tries to take it.
  if (s.waiting) return false;
  if (!s.failing)
    messages.push_back({LogLevel::Error, "Store: could not write '" + std::string(key) + "' to " + Quoted(s.file) +
                                             ": " + error +
                                             "; the changes are kept in memory and written at the next write "
                                             "and at exit"});
  s.failing = true;
  SaveStatus::SetStore(s.full ? SaveStatus::State::DiskFull : SaveStatus::State::Retrying);
  return false;
}

// True when there is a file for changes to reach (now or at a retry).
bool HasFile(State& s, Messages& messages) {
  if (s.connection.db || s.reopen || s.waiting) return true;
  if (!s.open && !s.warnedUnopened) {
    s.warnedUnopened = true;
    messages.push_back({LogLevel::Warning, "Store: written before the store was opened; kept in memory only"});
  }
  return false;
}

void Keep(State& s, std::string_view key, Messages& messages) {
  if (HasFile(s, messages)) s.pending.emplace(key);
}

void Write(std::string_view key, Value value) {
  State& s = S();
  Messages messages;
  {
    std::lock_guard lock(s.mutex);
    if (auto it = s.values.find(key); it != s.values.end())
      it->second = std::move(value);
    else
      s.values.emplace(std::string(key), std::move(value));
    Keep(s, key, messages);
    Flush(s, key, messages);
  }
  Emit(messages);
}

template <class T>
T Read(std::string_view key, T defaultValue) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

// Writes what is kept a last time, then lets the file and the values go.
void CloseLocked(State& s, Messages& messages) {
  const bool saved = Flush(s, "(kept changes)", messages);
  const size_t unsaved = s.pending.size() + (s.pendingClear ? 1 : 0);
  const std::string count = std::to_string(unsaved);
  if (!saved && unsaved > 0)
    messages.push_back({LogLevel::Error, s.waiting ? "Store: another hub still holds " + Quoted(s.file) + "; the " +
                                                         count + " changes of this session are not saved"
                                                   : "Store: " + count + " changes could not be written to " +
                                                         Quoted(s.file) + " before closing; they are lost"});
  s.connection = {};
  s.lock.Release();
  s.values.clear();
  s.pending.clear();
  s.pendingClear = false;
  s.reopen = false;
  s.failing = false;
  s.full = false;
  s.waiting = false;
  s.base.clear();
  SaveStatus::SetStore(SaveStatus::State::Saving);
}

}  // namespace

bool Store::Open(const std::filesystem::path& file) {
  State& s = S();
  Messages messages;
  bool ok;
  {
    std::lock_guard lock(s.mutex);
    CloseLocked(s, messages);
    s.setAside.clear();
    ok = OpenLocked(s, file, messages);
    s.open = true;
  }
  Emit(messages);
  return ok;
}

void Store::Close() {
  State& s = S();
  Messages messages;
  {
    std::lock_guard lock(s.mutex);
    CloseLocked(s, messages);
    s.file.clear();
    s.open = false;
    s.warnedUnopened = false;
  }
  Emit(messages);
}

bool Store::IsOpen() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.open;
}

std::filesystem::path Store::DefaultFile() { return Paths::DataDir() / "store.db"; }

bool Store::HasKey(std::string_view key) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.values.find(key) != s.values.end();
}

int Store::GetInt(std::string_view key, int defaultValue) { return Read<int>(key, defaultValue); }
float Store::GetFloat(std::string_view key, float defaultValue) { return Read<float>(key, defaultValue); }
std::string Store::GetString(std::string_view key, std::string_view defaultValue) {
  return Read<std::string>(key, std::string(defaultValue));
}

void Store::SetInt(std::string_view key, int value) { Write(key, value); }
void Store::SetFloat(std::string_view key, float value) { Write(key, value); }
void Store::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

void Store::DeleteKey(std::string_view key) {
  State& s = S();
  Messages messages;
  {
    std::lock_guard lock(s.mutex);
    if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
    Keep(s, key, messages);
    Flush(s, key, messages);
  }
  Emit(messages);
}

void Store::DeleteKeysWithPrefix(std::string_view prefix) {
  std::vector<std::string> keys;
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    for (const auto& [key, value] : s.values)
      if (std::string_view(key).substr(0, prefix.size()) == prefix) keys.push_back(key);
  }
  for (const std::string& key : keys) DeleteKey(key);
}

void Store::DeleteAll() {
  State& s = S();
  Messages messages;
  {
    std::lock_guard lock(s.mutex);
    s.values.clear();
    if (HasFile(s, messages)) {
      // The clear covers every change kept before it.
      s.pending.clear();
      s.pendingClear = true;
    }
    Flush(s, "(all keys)", messages);
  }
  Emit(messages);
}

bool Store::Save() {
  State& s = S();
  Messages messages;
  bool saved;
  {
    std::lock_guard lock(s.mutex);
    saved = Flush(s, "(kept changes)", messages);
  }
  Emit(messages);
  return saved;
}

std::filesystem::path Store::SetAsidePath() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.setAside;
}

}  // namespace engine
