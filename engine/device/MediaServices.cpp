/*
 * Stands in for a device's permissions, gallery and sharing with flags in memory and plain file
 * copies. Saving a picture and both kinds of sharing go through CopyInto, and what was done is
 * then appended to lists that tests read back. Where gMutex is taken it is held for the state
 * alone, not while files are copied; it is not recursive, so code holding it must not call another
 * function that locks. The resets clear the lists but leave copied files on disk.
 */
#include "engine/device/MediaServices.hpp"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/SpecText.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::mutex gMutex;
// Indexed by the numeric value of Permissions::Kind (Camera 0, Storage 1, Photos 2), so a new kind
// needs another entry here and in Reset.
bool gGranted[3] = {true, true, true};
std::vector<Permissions::Kind> gAsked;
std::string gGalleryFolder;
std::vector<std::string> gSaved;
bool gAllInstalled = true;
std::set<std::string> gInstalled;
std::vector<std::string> gSent;
std::vector<std::string> gFileShares;

// Changes A to Z alone, byte by byte, so the result does not depend on the locale and UTF-8 text
// passes through intact.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// A copy into a folder, created when missing; false on any failure.
bool CopyInto(const fs::path& from, const fs::path& folder, const std::string& name, fs::path& written) {
  // The error_code overloads turn a file system failure into a false result instead of an
  // exception. `written` is filled before the copy, so it means something only when the answer is
  // true.
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) return false;
  fs::create_directories(folder, ec);
  if (ec) return false;
  written = folder / name;
  // An existing file of that name is replaced: SaveImage looks for a free name first, while the
  // shares let a second copy take the first one's place.
  fs::copy_file(from, written, fs::copy_options::overwrite_existing, ec);
  return !ec;
}
}  // namespace

bool Permissions::Has(Kind kind) {
  std::lock_guard lock(gMutex);
  gAsked.push_back(kind);
  return gGranted[static_cast<int>(kind)];
}

void Permissions::Set(Kind kind, bool granted) {
  std::lock_guard lock(gMutex);
  gGranted[static_cast<int>(kind)] = granted;
}

std::string Permissions::Parse(const std::string& spec) {
  if (spec.empty()) return "takes kind=0|1 entries, e.g. camera=0,storage=0";
  // Read whole before anything is set: a refused text changes nothing.
  std::string why;
  const auto entries = SpecText::Settings(spec, why);
  if (!entries) return why;
  std::vector<std::pair<Kind, bool>> settings;
  for (const auto& [name, value] : *entries) {
    Kind kind;
    if (name == "camera")
      kind = Kind::Camera;
    else if (name == "storage")
      kind = Kind::Storage;
    else if (name == "photos")
      kind = Kind::Photos;
    else
      return "unknown permission \"" + name + "\" (camera, storage, photos)";
    // For "camera=0,storage=2" the loop returns here with a reason, and camera, though already
    // collected, keeps its old value.
    if (value != "0" && value != "1") return name + " takes 0 or 1, not \"" + value + "\"";
    settings.emplace_back(kind, value == "1");
  }
  for (const auto& [kind, granted] : settings) Set(kind, granted);
  return {};
}

const std::vector<Permissions::Kind>& Permissions::asked() { return gAsked; }

void Permissions::Reset() {
  std::lock_guard lock(gMutex);
  gGranted[0] = gGranted[1] = gGranted[2] = true;
  gAsked.clear();
}

std::string Gallery::Folder() {
  if (!gGalleryFolder.empty()) return gGalleryFolder;
  return (Paths::DataDir() / "gallery").string();
}

void Gallery::SetFolder(const std::string& folder) { gGalleryFolder = folder; }

bool Gallery::SaveImage(const std::string& imagePath, const std::string& title, const std::string& description) {
  std::string name = title.empty() ? fs::path(imagePath).stem().string() : title;
  // The title serves as a file name, not a path: "a/b" becomes "a_b" and stays in the gallery
  // folder.
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  // A new name each time: the gallery keeps every saved picture.
  fs::path written;
  std::error_code ec;
  std::string file;
  // Title "cat" for a .png tries "cat.png", then "cat (2).png", "cat (3).png" until one is free.
  // An error while looking counts as free and ends the loop; CopyInto then decides the outcome.
  for (int n = 1;; ++n) {
    file = name + (n > 1 ? " (" + std::to_string(n) + ")" : "") + fs::path(imagePath).extension().string();
    if (!fs::exists(fs::path(Folder()) / file, ec)) break;
  }
  if (!CopyInto(imagePath, Folder(), file, written)) {
    Log::Error("Gallery: could not save " + imagePath + " to " + Folder());
    return false;
  }
  Log::Info("Gallery: saved " + written.string() + (description.empty() ? "" : " (" + description + ")"));
  std::lock_guard lock(gMutex);
  gSaved.push_back(written.string());
  return true;
}

const std::vector<std::string>& Gallery::saved() { return gSaved; }

void Gallery::Reset() {
  std::lock_guard lock(gMutex);
  gSaved.clear();
  gGalleryFolder.clear();
}

bool ShareTargets::Installed(const std::string& target) {
  std::lock_guard lock(gMutex);
  return gAllInstalled || gInstalled.count(Lower(target)) > 0;
}

const std::vector<std::string>& ShareTargets::Known() {
  static const std::vector<std::string> known = {"twitter", "instagram"};
  return known;
}

std::string ShareTargets::SetInstalled(const std::string& spec) {
  // Read whole before anything is set: a refused list changes nothing.
  std::set<std::string> names;
  // Compared before lowering: "All" is not the word all, so it is read as a name, matches no known
  // target and is refused.
  if (spec != "all" && spec != "none") {
    std::string known, why;
    for (const std::string& k : Known()) known += (known.empty() ? "" : ", ") + k;
    // Names are matched without case, as Share matches them; the two words are not names.
    const auto parts = SpecText::Parts(Lower(spec), '+', why);
    if (!parts) return why + " (all or none alone, or names joined by +)";
    for (const std::string& name : *parts) {
      if (std::find(Known().begin(), Known().end(), name) == Known().end())
        return "\"" + name + "\" is not a share target (" + known + "; all or none alone, in lower case)";
      names.insert(name);
    }
  }
  std::lock_guard lock(gMutex);
  // For all and none the set is empty, and the flag alone decides what Installed answers.
  gAllInstalled = spec == "all";
  gInstalled = std::move(names);
  return {};
}

bool ShareTargets::Share(const std::string& target, const std::string& message, const std::string& imagePath) {
  if (!Installed(target)) {
    Log::Info("Share to " + target + ": not installed");
    return false;
  }
  fs::path written;
  if (!CopyInto(imagePath, Paths::DataDir() / "outbox" / Lower(target), fs::path(imagePath).filename().string(),
                written)) {
    Log::Error("Share to " + target + ": could not copy " + imagePath);
    return false;
  }
  Log::Info("Share to " + target + ": " + written.string() + (message.empty() ? "" : " | " + message));
  std::lock_guard lock(gMutex);
  gSent.push_back(Lower(target) + ":" + written.string());
  return true;
}

const std::vector<std::string>& ShareTargets::sent() { return gSent; }

void ShareTargets::Reset() {
  std::lock_guard lock(gMutex);
  gAllInstalled = true;
  gInstalled.clear();
  gSent.clear();
}

void ShareSheet::ShareFile(const std::string& path, const std::string& subject, const std::string& text,
                           Bound<void(const ShareResult&)> onResult) {
  fs::path written;
  ShareResult r;
  r.shared = CopyInto(path, Paths::DataDir() / "outbox" / "share", fs::path(path).filename().string(), written);
  r.result = r.shared ? "shared" : "failed";
  r.chosenTarget = r.shared ? "outbox" : "";
  Log::Info("Share file: " + subject + " | " + text + " | " + path);
  // SDL's clipboard belongs to its video subsystem, so a run without video skips it.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
  {
    std::lock_guard lock(gMutex);
    // The path asked for is listed even when the copy failed; the callback's result tells the two
    // apart.
    gFileShares.push_back(path);
  }
  // Posted after the lock's scope has closed, with copies of callback and result, so the callback
  // can itself share or reset without meeting a mutex held here.
  if (onResult) MainThread::Post([onResult, r]() mutable { onResult(r); });
}

const std::vector<std::string>& ShareSheet::sharedFiles() { return gFileShares; }

void ShareSheet::ResetFiles() {
  std::lock_guard lock(gMutex);
  gFileShares.clear();
}

}  // namespace engine
