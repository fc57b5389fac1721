#pragma once
// Device services for pictures: runtime permissions, the photo gallery, the share targets (named apps
// an image can be sent to) and the share sheet's file share. Desktop stand-ins that do something
// visible: the gallery copies into a folder, a share target into outbox/<target>/ of the data folder.
// Each request is recorded so tests can read what was asked.
#include <functional>
#include <string>
#include <vector>

#include "engine/device/Device.hpp"

namespace engine {

class Permissions {
 public:
  enum class Kind { Camera, Storage, Photos };
  // Granted unless a test or --permissions says not.
  static bool Has(Kind kind);
  static void Set(Kind kind, bool granted);
  // "camera=0,storage=1,photos=0": each named kind set; an empty text, a bad entry or a kind named
  // twice gives a reason.
  static std::string Parse(const std::string& spec);
  static const std::vector<Kind>& asked();
  static void Reset();
};

class Gallery {
 public:
  // Copies the image into the gallery folder under the given title; false when it cannot be read
  // or written.
  static bool SaveImage(const std::string& imagePath, const std::string& title, const std::string& description);
  // Default: the data folder's gallery/ (the Pictures folder when a window is open).
  static std::string Folder();
  static void SetFolder(const std::string& folder);
  static const std::vector<std::string>& saved();  // paths written
  static void Reset();
};

class ShareTargets {
 public:
  // Sends an image to a named app: false when that app is not installed. Installed apps get a copy
  // in outbox/<target>/ of the data folder.
  static bool Share(const std::string& target, const std::string& message, const std::string& imagePath);
  static bool Installed(const std::string& target);
  // "all", "none" or a list "twitter+instagram" of known targets, each once: which are installed
  // (default all). Anything else gives a reason.
  static std::string SetInstalled(const std::string& spec);
  // The targets the stand-in knows, in lower case.
  static const std::vector<std::string>& Known();
  static const std::vector<std::string>& sent();  // "<target>:<path written>"
  static void Reset();
};

}  // namespace engine
