#include "engine/device/Device.hpp"

#include <SDL.h>

#include <cstdlib>
#include <mutex>

#include "engine/core/Log.hpp"

#ifndef HUB_APP_ID
#define HUB_APP_ID "com.quorvale.hub"
#endif
#ifndef HUB_APP_VERSION
#define HUB_APP_VERSION "1.0.0"
#endif

namespace engine {
namespace {
std::mutex gMutex;
bool gHeadless = true;
std::vector<std::string> gOpened;
std::vector<std::string> gShared;
}  // namespace

std::string AppInfo::identifier() { return HUB_APP_ID; }
std::string AppInfo::version() { return HUB_APP_VERSION; }

namespace {
std::string& LanguageOverride() {
  static std::string code;
  return code;
}
}  // namespace

std::string AppInfo::LanguageOf(const std::string& locale) {
  std::string code = locale.substr(0, locale.find_first_of("_.@"));
  if (code == "C" || code == "POSIX") return "";
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return code;
}

std::string AppInfo::language() {
  if (!LanguageOverride().empty()) return LanguageOverride();
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);  // NOLINT(concurrency-mt-unsafe): read-only use
    if (v && *v) {
      std::string code = LanguageOf(v);
      return code.empty() ? "en" : code;
    }
  }
  return "en";
}

void AppInfo::SetLanguage(const std::string& code) { LanguageOverride() = code; }
std::string AppInfo::StorePageUrl(const std::string& appId) {
  return "https://play.google.com/store/apps/details?id=" + appId;
}

void Url::SetHeadless(bool headless) { gHeadless = headless; }

void Url::Open(const std::string& url) {
  {
    std::lock_guard lock(gMutex);
    gOpened.push_back(url);
  }
  Log::Info("Open URL: " + url);
  // Only addresses of the web are handed to the desktop; SDL passes them to the browser, no shell involved.
  bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!gHeadless && web && SDL_WasInit(SDL_INIT_VIDEO)) SDL_OpenURL(url.c_str());
}

const std::vector<std::string>& Url::opened() { return gOpened; }
void Url::Reset() {
  std::lock_guard lock(gMutex);
  gOpened.clear();
}

void ShareSheet::ShareText(const std::string& subject, const std::string& text) {
  {
    std::lock_guard lock(gMutex);
    gShared.push_back(text);
  }
  Log::Info("Share: " + subject + " | " + text);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

const std::vector<std::string>& ShareSheet::shared() { return gShared; }
void ShareSheet::Reset() {
  std::lock_guard lock(gMutex);
  gShared.clear();
}

}  // namespace engine
