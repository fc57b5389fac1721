#pragma once
// The device services the games reach, each a small static interface with a desktop stand-in.
// Every request is also recorded, so that tests can read what was asked of the device.
#include <string>
#include <vector>

namespace engine {

class AppInfo {
 public:
  static std::string identifier();  // the application identifier, e.g. "com.quorvale.hub"
  static std::string version();
  // The public store page of an application, as a web address.
  static std::string StorePageUrl(const std::string& appId);
  static std::string StorePageUrl() { return StorePageUrl(identifier()); }
  // The device's language as a two-letter code ("vi", "en"), from LC_ALL, LC_MESSAGES or LANG, in that
  // order; "en" when none is set (or it is "C"/"POSIX"). SetLanguage overrides it, "" goes back.
  static std::string language();
  static void SetLanguage(const std::string& code);
  // The code of a locale name such as "vi_VN.UTF-8"; "" for none, "C" or "POSIX".
  static std::string LanguageOf(const std::string& locale);
};

// Opening addresses: a browser when there is a window; logged, not opened, when headless.
class Url {
 public:
  static void Open(const std::string& url);
  static void SetHeadless(bool headless);
  static const std::vector<std::string>& opened();
  static void Reset();
};

// The share sheet: the text goes to the clipboard (when there is a window) and the log.
class ShareSheet {
 public:
  static void ShareText(const std::string& subject, const std::string& text);
  static const std::vector<std::string>& shared();
  static void Reset();
};

}  // namespace engine
