#pragma once
// The player's persistent key-value store: integers, floats and strings under text keys, kept in an
// SQLite file in the data folder. Reads come from an in-memory copy; every write goes straight to
// the file and is durable when the call returns, so a killed process loses nothing it was told was
// written. A write the file refuses (a full disk, an I/O error, a read-only file) is kept in memory
// and written again with the next write, at Save and at Close; SaveStatus says meanwhile that
// progress is not being saved. A store file that cannot be read is logged and moved aside, never
// emptied in place. While another process holds the folder the file is only read: changes are kept
// and written once that process has closed it.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Store {
 public:
  // Opens or creates the store file (closing any store open before). A corrupt or unreadable file
  // is renamed to "<file>.corrupt-<UTC time>" and a fresh store takes its place. Answers false when
  // the file cannot be written now: another process holds it, or the disk is full, and the values
  // are read from it all the same; or no file store could be made at all. The values are then kept
  // in memory so the app runs on, and written when the file can be.
  static bool Open(const std::filesystem::path& file);
  // Writes what earlier writes could not, a last time, then closes the file and forgets every value;
  // tests use it as the reset between cases.
  static void Close();
  // True from Open (even when it fell back to memory) until Close.
  static bool IsOpen();
  // The usual file for the store: "store.db" in the data folder.
  static std::filesystem::path DefaultFile();

  static bool HasKey(std::string_view key);
  // A missing key, or a key holding a value of another type, answers the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  // A write replaces whatever the key held, whatever its type.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  // Every key that starts with `prefix` (the store holds all its keys in memory, so they can be listed).
  static void DeleteKeysWithPrefix(std::string_view prefix);
  static void DeleteAll();
  // Writes again what earlier writes could not; true when nothing is left unwritten. Every write
  // tries this already; callers at checkpoints may too. While another process holds the file it
  // tries to take it, and answers false until it has.
  static bool Save();

  // Where the last Open moved a corrupt store; empty when it found none.
  static std::filesystem::path SetAsidePath();
};

}  // namespace engine
