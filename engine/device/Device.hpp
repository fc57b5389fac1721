#pragma once
// The device services the games reach, each a small static interface with a desktop stand-in.
// Every request is also recorded, so that tests can read what was asked of the device.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Bound.hpp"

namespace engine {

class AppInfo {
 public:
  static std::string identifier();  // the application identifier, e.g. "com.quorvale.hub"
  static std::string version();
  // The public store page of an application, as a web address.
  static std::string StorePageUrl(const std::string& appId);
  static std::string StorePageUrl() { return StorePageUrl(identifier()); }
  // The device's language as a lower-case ISO 639 code ("vi", "en"): the one set by --lang or a
  // test, else the first of LC_ALL, LC_MESSAGES and LANG that names one; "en" when none does.
  static std::string systemLanguage();
  // Overrides the environment; an empty code goes back to it.
  static void SetSystemLanguage(const std::string& code);
  // The language of a locale name: "vi_VN.UTF-8" gives "vi"; "C", "POSIX" and "" give "".
  static std::string LanguageOfLocale(const std::string& locale);
};

// Opening addresses: a browser when there is a window; logged, not opened, when headless.
class Url {
 public:
  static void Open(const std::string& url);
  static void SetHeadless(bool headless);
  static const std::vector<std::string>& opened();
  static void Reset();
};

// What the share sheet answered for a file.
struct ShareResult {
  bool shared = false;
  std::string result;        // "shared" or "failed"
  std::string chosenTarget;  // the app the player chose
};

// The share sheet: the text goes to the clipboard (when there is a window) and the log.
class ShareSheet {
 public:
  // A file: copied to outbox/share/ of the data folder, its text on the clipboard and in the log; the
  // answer comes on the main thread at the next frame, while the component it is bound to lives.
  static void ShareFile(const std::string& path, const std::string& subject, const std::string& text,
                        Bound<void(const ShareResult&)> onResult);
  static const std::vector<std::string>& sharedFiles();
  static void ResetFiles();
  static void ShareText(const std::string& subject, const std::string& text);
  static const std::vector<std::string>& shared();
  static void Reset();
};

// Whether the device reports any internet connection. The stand-in is reachable unless the app runs
// with --offline (or a test says otherwise); every question is counted, so tests can see it was asked.
class Network {
 public:
  static bool IsReachable();
  static void SetReachable(bool reachable);
  static int queries();
  static void Reset();  // reachable again, nothing asked
};

}  // namespace engine
