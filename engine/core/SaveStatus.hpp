#pragma once
// Whether what the player earns reaches the data folder. The store and the files written beside it
// report here; the app shows a notice while something is not being saved, so a loss is never seen
// only in the log.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SaveStatus {
 public:
  enum class State {
    Saving,      // every change has reached the data folder
    Retrying,    // a write failed; what it held is kept in memory and written again
    DiskFull,    // as Retrying, the disk having no room
    NotSaving,   // no file store could be opened: this session runs from memory
    OtherOwner,  // another process holds this player's data: this one writes nothing there until it ends
  };

  // The worst of the store's state and the files' writes.
  static State Current();

  // Set by the store as it opens, writes and closes.
  static void SetStore(State state);
  static State Store();
  // True while another process holds the data folder; writers of files there leave them alone.
  static bool FolderHeldElsewhere();

  // Files written beside the store: a failed write keeps its bytes and counts until the same file
  // is written.
  static void FileFailed(const std::filesystem::path& file, std::string_view bytes);
  static void FileWritten(const std::filesystem::path& file);
  static std::optional<std::string> KeptBytes(const std::filesystem::path& file);
  static std::map<std::filesystem::path, std::string> KeptFiles();

  // Forgets the files' failures and what they kept; for tests.
  static void ForgetFiles();
  // Back to Saving with no failed file; for tests.
  static void Reset();
};

}  // namespace engine
