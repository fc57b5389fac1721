#pragma once
// The folders the app works in: the player's data folder, a cache below it, and the read-only
// resources folder; plus reading resources by their path and writing files atomically.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Paths {
 public:
  // --data-dir. Without it: $XDG_DATA_HOME/quorvale-hub, else ~/.local/share/quorvale-hub.
  static void SetDataDir(std::filesystem::path dir);
  // Created on first use.
  static std::filesystem::path DataDir();
  // DataDir()/cache unless set; created on first use.
  static std::filesystem::path CacheDir();
  static void SetCacheDir(std::filesystem::path dir);
  // The app's resources/ folder; "resources" in the working folder unless set.
  static void SetResourceDir(std::filesystem::path dir);
  static std::filesystem::path ResourceDir();
  // Forgets every folder set, so the next use answers the defaults again; for tests.
  static void Reset();

  // A resource by its path, e.g. "sortball/lvl1": tried as given, then with ".json", then ".txt".
  // Absolute paths and paths with ".." are refused with a logged error. Missing answers none.
  static std::optional<std::string> ReadResourceText(std::string_view resourcePath);
  // The first existing file of the resource path as given, then with each extension (".png").
  static std::optional<std::filesystem::path> FindResource(std::string_view resourcePath,
                                                           std::initializer_list<std::string_view> extensions);

  // Writes a temporary file beside the target, syncs it and renames it over the target, so readers
  // and crashes see either the old bytes or the new, never a part. Logs and answers false on failure;
  // the bytes are then kept in memory, written again before the next write and by WriteKeptFiles,
  // and SaveStatus counts them as unsaved until then. A file in the data folder is not written while
  // another process holds that folder.
  static bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);
  // Writes again every file whose last write failed; true when none is left. The app calls it at exit.
  static bool WriteKeptFiles();
  // The bytes last given for `file` that have not reached it yet; none when it holds them. A reader
  // of a file it writes takes these first, so it never reads back an older copy.
  static std::optional<std::string> KeptBytes(const std::filesystem::path& file);
  // Removes the temporary files that WriteFileAtomic left in dir (and its "cache" folder) when its
  // process was killed mid-write; those of live processes stay. Answers what it removed.
  static std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& dir);

 private:
  static bool WriteFileAtomicOnce(const std::filesystem::path& file, std::string_view bytes);
};

}  // namespace engine
